// What coursebuild says of a source on its command line: the refusals of
// what would fail once the course runs, and the warnings of what builds but
// the author hardly means, each with its source line; exit code and standard
// error as an author sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/temp_folder.h"
#include "tests/tools/tool_runs.h"

namespace {

namespace fs = std::filesystem;

// A lesson of frames f1 (welcome) to fN, one picture each, led on by a click;
// line_end is the third field of each frame's leading line.
std::string FramesWithPictures(int n, const std::string& drop, const std::string& extra = "") {
  std::string s = "[script]\n";
  for (int k = 1; k <= n; ++k) {
    s += "frame " + (k == 1 ? std::string("welcome") : "f" + std::to_string(k)) + " desk\n" + extra;
    s += k < n ? "| readall | f" + std::to_string(k + 1) + " | " + drop + "\n" : "| readall | |\n| end | |\n";
  }
  return s;
}

// The line of the frame fN's header in FramesWithPictures (extra lines each).
int FrameLine(int n, int extra_lines) { return 2 + (n - 1) * (2 + extra_lines); }

struct Case {
  const char* name;
  std::string source;
  int code;
  std::string said;  // standard error after "coursebuild: SRC: "; empty: nothing
};

class CoursebuildMessagesTest : public testing::Test {
 protected:
  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const fs::path src = root_ / "mail.src", out = root_ / "ПОЧТА", err = root_ / "err.txt";
      fs::remove_all(out);
      std::ofstream(src, std::ios::binary) << c.source;
      const int code = tool_runs::Shell(tool_runs::Tool("coursebuild") + " '" + src.string() + "' '" + out.string() +
                                        "' 2>'" + err.string() + "'");
      EXPECT_EQ(code, c.code);
      std::string want;
      for (size_t at = 0; at < c.said.size();) {
        const size_t end = c.said.find('\n', at);
        want += "coursebuild: " + src.string() + ": " + c.said.substr(at, end - at) + "\n";
        at = end == std::string::npos ? c.said.size() : end + 1;
      }
      EXPECT_EQ(tool_runs::Slurp(err), want);
      EXPECT_EQ(fs::exists(out / "ПОЧТА.tps"), c.code == 0);
    }
  }
  velan_test::TempFolder temp_;
  const fs::path root_ = temp_.path();
};

const std::string kWait = "[script]\nframe welcome\n| readall | |\n";

// The parentheses of a condition: one missing or one too many is refused
// with its line; the forms the conditions allow build without a word.
TEST_F(CoursebuildMessagesTest, ConditionsWhoseParenthesesDoNotPairAreRefused) {
  Check({
      {"a missing \")\"", kWait + "| if(m_clicked(pismo,l) | 4 |\n| goto | 1 |\n| end | |\n", 1,
       "line 4: the condition if(m_clicked(pismo,l) lacks a \")\""},
      {"two missing", kWait + "| if((x>1)and(m_clicked(a,l) | 4 |\n| goto | 1 |\n| end | |\n", 1,
       "line 4: the condition if((x>1)and(m_clicked(a,l) lacks 2 \")\""},
      {"a predicate of its own", kWait + "| m_clicked((10,10,50,50,l) | 4 |\n| goto | 1 |\n| end | |\n", 1,
       "line 4: the condition m_clicked((10,10,50,50,l) lacks a \")\""},
      {"one too many", kWait + "| if(m_clicked(pismo,l))) | 4 |\n| goto | 1 |\n| end | |\n", 1,
       "line 4: the condition if(m_clicked(pismo,l))) has a \")\" that no \"(\" opens"},
      {"a block", kWait + "| if(x>1{ | |\n| x=2} | |\n| goto | 1 |\n", 1,
       "line 4: the condition if(x>1{ lacks a \")\""},
      {"an open literal", kWait + "| if(text=\"abc) | 4 |\n| goto | 1 |\n| end | |\n", 1,
       "line 4: the condition if(text=\"abc) has a double quote that no other closes"},
      {"a condition over two lines", kWait + "| if(m_clicked(a,l)or: | |\n| m_clicked(b,l) | 5 |\n| goto | 1 |\n"
       "| end | |\n",
       1, "line 4: the condition if(m_clicked(a,l)orm_clicked(b,l) lacks a \")\""},
      {"the forms that pair", kWait + "| if(m_clicked(pismo,l)) | 13 |\n| m_clicked((10,10,50,50),l) | 13 |\n"
       "| if((x>1)and((y=2)or(m_dblclk(a,l)))) | 13 |\n| if(text=\")\") | 13 |\n| find(text,\"(\") | 13 |\n"
       "| if(text=\"a\\\"(\") | 13 |\n| isprint() | 13 |\n| if(x>1){ | |\n| x=2} | |\n"
       "| if(m_clicked(a,l)or: | |\n| m_clicked(b,l)) | 13 |\n| end | |\n",
       0, ""},
  });
}

// A label with a blank after its colon, and a message without the <stop>
// that ends its text, build with a warning on the line.
TEST_F(CoursebuildMessagesTest, LabelsAndMessagesThatBuildWithAWarning) {
  const std::string lesson = "[script]\nframe welcome\n| message(second,10,10,1) | |\n| readall | |\n| end | |\n";
  Check({
      {"a blank after a label's colon", lesson + "[message.sit]\nsecond: \nтекст\n<stop>\n", 0,
       "line 7: warning: the label second: has a blank after its \":\", so no statement finds it; remove the blank"},
      {"a message without <stop>", lesson + "[message.sit]\nsecond:\nтекст\n[region.sit]\nok:\n4,1,1,2,1,2,2,1,2\n", 0,
       "line 7: warning: the message second has no <stop>, the line that ends its text"},
      {"the last message without <stop>", lesson + "[message.sit]\nfirst:\nраз\n<stop>\nsecond:\nдва\n", 0,
       "line 10: warning: the message second has no <stop>, the line that ends its text"},
      {"a message that takes in the next one", lesson + "[message.sit]\nfirst:\nраз\nsecond:\nдва\n<stop>\n", 0,
       "line 7: warning: the message first has no <stop> before the label second: on line 9, so its box shows that "
       "section too, and no statement finds second"},
      {"a label-like line of a text", lesson + "[message.sit]\nsecond:\nВнимание:\nтекст\n<stop>\n", 0, ""},
      {"a text line ending in a colon and a blank", lesson + "[message.sit]\nsecond:\nтекст\n<stop>\n[rubber.sit]\n"
       "sum:\n1,2,3\nИтого: \n<stop>\n", 0, ""},
  });
}

// Pictures that the 40 slots of the training screen cannot hold along a way
// through the frames: the frame (or the write( line) that would lay the 41st
// is named; drop, restore( and restoreall give slots back, and loops are
// counted once round.
TEST_F(CoursebuildMessagesTest, MoreThanFortyPicturesOnTheScreenBuildWithAWarning) {
  const std::string remedy =
      " can lay the 41st picture on the screen, which holds 40: the run would stop there with «Нет свободной "
      "матрицы». Leave the frames before it with drop (| readall | next | drop |), or take pictures off with "
      "restore( or restoreall";
  std::string writes = "[script]\nframe welcome\n";
  for (int k = 0; k < 41; ++k) writes += "| write(" + std::to_string(k) + ",0,_pic) | |\n";
  writes += "| readall | |\n";
  std::string hub = "[script]\nframe welcome desk\n| readall | |\n";
  for (int k = 1; k <= 45; ++k) hub += "| if(x=" + std::to_string(k) + ") | t" + std::to_string(k) + " |\n";
  hub += "| goto | 1 |\n";
  for (int k = 1; k <= 45; ++k) hub += "frame t" + std::to_string(k) + " desk\n| readall | welcome |\n";
  Check({
      {"41 frames without drop", FramesWithPictures(41, ""), 0,
       "line " + std::to_string(FrameLine(41, 0)) + ": warning: the frame f41" + remedy},
      {"40 frames without drop", FramesWithPictures(40, ""), 0, ""},
      {"60 frames with drop", FramesWithPictures(60, "drop"), 0, ""},
      {"60 frames, each taking the old pictures off",
       FramesWithPictures(60, "", "| restoreall | |\n| write(0,0,_desk) | |\n"), 0, ""},
      {"21 frames with a picture of their own and one more",
       FramesWithPictures(21, "", "| write(10,10,_pic) | |\n"), 0,
       "line " + std::to_string(FrameLine(21, 1)) + ": warning: the frame f21" + remedy},
      {"41 write( on one frame", writes, 0, "line 43: warning: this write(" + remedy},
      {"one taken off again", FramesWithPictures(41, "", "| restore(_pic) | |\n"), 0, ""},
      {"a frame come back to again and again",
       "[script]\nframe welcome desk\n| readall | |\n| if(m_clicked(ok,l)) | done |\n| goto | wrong |\n"
       "frame wrong desk\n| readall | welcome |\nframe done\n| end | |\n",
       0, ""},
      {"45 topics of a hub, each back to it", hub, 0, ""},
  });
}

// The demo course lays its pictures without a warning.
TEST_F(CoursebuildMessagesTest, TheDemoCourseBuildsWithoutAWord) {
  std::ifstream in(fs::path(VELAN_SOURCE_DIR) / "demo" / "demo.src", std::ios::binary);
  Check({{"demo.src", std::string(std::istreambuf_iterator<char>(in), {}), 0, ""}});
}

// The course folder's name: Cyrillic letters are taken (and the files named
// in UTF-8), what velan.cfg, flist.aux or the script's name cannot hold is
// refused, saying what a course folder may have.
TEST_F(CoursebuildMessagesTest, CourseFolderNames) {
  struct Name {
    const char* folder;
    int code;
    std::string said;
  } names[] = {
      {"ПОЧТА", 0, ""},
      {"Ёлка_2-я", 0, ""},
      {"ПОЧТАПОЧТА", 0, ""},
      {"ПОЧТАПОЧТА1", 1,
       "the course folder ПОЧТАПОЧТА1 has 11 characters; a course folder has 1 to 10 characters: Latin or Cyrillic "
       "letters, digits, \"_\" and \"-\""},
      {"MAIL,2", 1,
       "the course folder MAIL,2 has \",\"; a course folder has 1 to 10 characters: Latin or Cyrillic letters, digits, "
       "\"_\" and \"-\""},
      {"MAIL 2", 1,
       "the course folder MAIL 2 has \" \"; a course folder has 1 to 10 characters: Latin or Cyrillic letters, digits, "
       "\"_\" and \"-\""},
      {"ПОЧТА☺", 1,
       "the course folder ПОЧТА☺ has a character that code page 1251 does not have; a course folder has 1 to 10 "
       "characters: Latin or Cyrillic letters, digits, \"_\" and \"-\""},
  };
  for (const Name& n : names) {
    SCOPED_TRACE(n.folder);
    const fs::path src = root_ / "mail.src", out = root_ / n.folder, err = root_ / "err.txt";
    std::ofstream(src, std::ios::binary) << "[script]\nframe welcome\n| readall | |\n[attestation]\nframe welcome\n"
                                            "| readall | |\n";
    EXPECT_EQ(tool_runs::Shell(tool_runs::Tool("coursebuild") + " '" + src.string() + "' '" + out.string() + "' 2>'" +
                               err.string() + "'"),
              n.code);
    EXPECT_EQ(tool_runs::Slurp(err), n.said.empty() ? "" : "coursebuild: " + src.string() + ": " + n.said + "\n");
    if (n.code == 0) {
      // The script of the folder's name and the attestation's, "_" and the
      // name without its last letter.
      const std::string name = n.folder;
      size_t last = name.size() - 1;
      while ((static_cast<unsigned char>(name[last]) & 0xC0) == 0x80) --last;
      EXPECT_TRUE(fs::exists(out / (name + ".tps")));
      EXPECT_TRUE(fs::exists(out / (name + ".ips")));
      EXPECT_TRUE(fs::exists(out / ("_" + name.substr(0, last) + ".tps")));
    } else {
      EXPECT_FALSE(fs::exists(out));
    }
  }
}

}  // namespace
