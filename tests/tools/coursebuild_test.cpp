// The course builder: the bytes of what it writes, and the sources it refuses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/cadr_struct.h"
#include "common/tool_scramble.h"
#include "platform/text/cp1251.h"
#include "tools/coursebuild/course_builder.h"

namespace {

class CourseBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velan_coursebuild_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::string Read(const std::string& course, const std::string& file) {
    std::ifstream in(root_ / course / file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  std::filesystem::path root_;
};

TEST_F(CourseBuildTest, ScriptRecords) {
  const char* source =
      "# a comment\n"
      "[script]\n"
      "frame welcome scr1 10 -20\n"
      "| message(m1,10,10,a) |        |\n"
      "| readall             | second | drop\n"
      "frame gone unused\n"
      "frame second\n"
      "[message.sit]\nm1:\nПривет\n<stop>\n";
  ASSERT_EQ(coursebuild::BuildCourse(source, root_ / "KURS1"), "");
  std::string ips = Read("KURS1", "KURS1.ips");
  std::string tps = Read("KURS1", "KURS1.tps");
  ASSERT_EQ(ips.size(), 3u * 16);
  ASSERT_EQ(tps.size(), 5u * 80);
  const auto* b = reinterpret_cast<const uint8_t*>(tps.data());
  CadrIndexStruct index[3];
  for (int i = 0; i < 3; ++i) DecodeCadrIndex(reinterpret_cast<const uint8_t*>(ips.data()) + 16 * i, index[i]);
  EXPECT_EQ(index[0].Name, "welcome");
  EXPECT_EQ(index[0].Record, 0);
  EXPECT_EQ(index[0].InUse, '0');
  EXPECT_EQ(index[1].InUse, '1');
  EXPECT_EQ(index[1].Record, 3);
  EXPECT_EQ(index[2].Record, 4);

  CadrHeaderStruct header;
  DecodeCadrHeader(b, header);
  EXPECT_EQ(header.Name, "welcome");
  EXPECT_EQ(header.Picture, "scr1");
  EXPECT_EQ(header.X, 10);
  EXPECT_EQ(header.Y, -20);
  EXPECT_EQ(header.FirstLine, 1);
  CadrLineStruct line1, line2;
  DecodeCadrLine(b + 80, line1);
  DecodeCadrLine(b + 160, line2);
  EXPECT_EQ(line1.Statement, "message(m1,10,10,a)");
  EXPECT_EQ(line1.Transition, "");
  EXPECT_EQ(line1.Drop, 0);
  EXPECT_EQ(line1.Next, 2);
  EXPECT_EQ(line2.Statement, "readall");
  EXPECT_EQ(line2.Transition, "second");
  EXPECT_EQ(line2.Drop, 1);
  EXPECT_EQ(line2.Next, -1);
  CadrHeaderStruct empty;
  DecodeCadrHeader(b + 320, empty);
  EXPECT_EQ(empty.Name, "second");
  EXPECT_EQ(empty.FirstLine, -1);
}

TEST_F(CourseBuildTest, AttestationToolFilesAndPictures) {
  const char* source =
      "[script]\nframe welcome\n| end |\n"
      "[attestation]\nframe welcome\n| end |\n"
      "[message.sit]\nm1:\nПривет\n\n"
      "[pictures]\nscr1.bmp 7\nscr2.bmp\n";
  ASSERT_EQ(coursebuild::BuildCourse(source, root_ / "KURS12"), "");
  EXPECT_EQ(Read("KURS12", "_KURS1.tps").size(), 160u);
  EXPECT_EQ(Read("KURS12", "_KURS1.ips").size(), 16u);
  std::string want;
  for (std::string line : {std::string("m1:"), platform::text::Cp1251FromUtf8("Привет")}) {
    for (char c : line) want += static_cast<char>(c ^ kToolScramble);
    want += "\r\n";
  }
  EXPECT_EQ(Read("KURS12", "message.sit"), want);
  EXPECT_FALSE(std::filesystem::exists(root_ / "KURS12" / "task.sit"));
  std::string vld = Read("KURS12", "vld.sit");
  ASSERT_EQ(vld.size(), 38u);
  EXPECT_STREQ(vld.c_str(), "scr1.bmp");
  EXPECT_EQ(vld[15], 7);
  EXPECT_EQ(vld.substr(16, 3), std::string(3, '\0'));
  EXPECT_STREQ(vld.c_str() + 19, "scr2.bmp");
}

TEST_F(CourseBuildTest, RefusedSources) {
  struct Case {
    const char* name;
    const char* source;
    const char* course;
    const char* error;
  } cases[] = {
      {"folder name too long", "[script]\n", "KURS123456X",
       "the course folder KURS123456X has 11 characters; a course folder has 1 to 10 characters: Latin or Cyrillic "
       "letters, digits, \"_\" and \"-\""},
      {"text before a section", "frame welcome\n", "K", "line 1: text before the first [section]"},
      {"line before a frame", "[script]\n| end |\n", "K", "line 2: a line before the first frame"},
      {"frame name", "[script]\nframe abcdefghijk\n", "K", "line 2: frame name longer than 10 characters"},
      {"statement", "[script]\nframe w\n| 0123456789012345678901234567890123456789012345678901234567890x |\n", "K",
       "line 3: statement longer than 61 characters"},
      {"transition", "[script]\nframe w\n| end | 0123456789ab |\n", "K", "line 3: transition longer than 11 characters"},
      {"drop field", "[script]\nframe w\n| end | | yes |\n", "K", "line 3: the third field is \"drop\" or empty"},
      {"position", "[script]\nframe w p 10\n", "K", "line 2: frame NAME [PICTURE [X Y]] [unused]"},
      {"position range", "[script]\nframe w p 10 40000\n", "K", "line 2: X and Y are numbers of -32768 to 32767"},
      {"not in 1251", "[message.sit]\nm:\n€ ok ☺\n", "K", "line 3: a character that code page 1251 does not have"},
      {"scramble control", "[text.sit]\na\x1f\n", "K", "line 2: a control character that the tool-file scramble cannot store"},
      {"a line holding only }", "[script]\nframe welcome\n| if(x=1){ | |\n| x=2 | |\n| } | |\n| readall | |\n", "K",
       "line 5: a line holding only } is an unknown statement: } ends the block's last statement, write it at that "
       "statement's end (| x=1} |)"},
      {"an empty source", "", "K", "line 1: no frame: a course needs a [script] part with a frame welcome, where the "
       "lesson starts"},
      {"only [script]", "# my course\n[script]\n", "K", "line 2: no frame: a course needs a [script] part with a frame "
       "welcome, where the lesson starts"},
      {"no frame welcome", "[script]\nframe start\n| readall | |\n", "K",
       "line 1: the [script] part has no frame welcome, where it starts"},
      {"welcome only unused", "[script]\nframe first\n| readall | |\nframe welcome unused\n", "K",
       "line 1: the [script] part has no frame welcome, where it starts"},
      {"an attestation without welcome", "[script]\nframe welcome\n| end | |\n[attestation]\nframe q1\n| readall | |\n",
       "K", "line 4: the [attestation] part has no frame welcome, where it starts"},
      {"a lesson part without frames", "[script]\n[attestation]\nframe welcome\n| readall | |\n", "K",
       "line 1: the [script] part has no frame welcome, where it starts"},
      {"two frames of one name", "[script]\nframe welcome\n| readall | |\nframe two\n| end | |\nframe two\n", "K",
       "line 6: a second frame two (the first is on line 4; the program finds only that one)"},
      {"a label of 13 characters", "[script]\nframe welcome\n| end | |\n[region.sit]\nabcdefghijklm:\n1,2\n", "K",
       "line 5: the label abcdefghijklm is longer than 12 characters, so no statement can name it"},
      {"a Cyrillic label of 13 characters", "[message.sit]\nсообщениеномер:\nтекст\n<stop>\n", "K",
       "line 2: the label сообщениеномер is longer than 12 characters, so no statement can name it"},
      {"a tool-file line of 255 characters", nullptr, "K", "line 3: a tool-file line longer than 254 characters (255)"},
      {"an unknown tool part", "[script]\nframe welcome\n| end | |\n[mesage.sit]\nm:\n", "K",
       "line 4: unknown part [mesage.sit]; the parts are [script], [attestation], [pictures], [message.sit], "
       "[task.sit], [textarea.sit], [moving.sit], [rubber.sit], [menu.sit], [list.sit], [run.sit], [region.sit], "
       "[text.sit]"},
      {"an unknown part after a tool part", "[message.sit]\nm:\nok\n<stop>\n[Script]\n", "K",
       "line 5: unknown part [Script]; the parts are [script], [attestation], [pictures], [message.sit], "
       "[task.sit], [textarea.sit], [moving.sit], [rubber.sit], [menu.sit], [list.sit], [run.sit], [region.sit], "
       "[text.sit]"},
      {"a source in code page 1251", "[script]\nframe welcome\n| readall | |\n[message.sit]\nm:\n\xcf\xf0\xe8\n",
       "K", "line 6: the file is not UTF-8 (saved in code page 1251?); convert it, e.g. iconv -f CP1251 -t UTF-8 "
       "OLD.src > NEW.src"},
  };
  const std::string long_line = "[message.sit]\nm:\n" + std::string(255, 'a') + "\n<stop>\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(coursebuild::BuildCourse(c.source ? c.source : long_line, root_ / c.course), c.error);
    EXPECT_FALSE(std::filesystem::exists(root_ / c.course)) << "nothing is written";
  }
  std::string sixty_one = "[script]\nframe w\n";
  for (int i = 0; i < 61; ++i) sixty_one += "| end |\n";
  EXPECT_EQ(coursebuild::BuildCourse(sixty_one, root_ / "K"), "line 63: more than 60 lines in frame w");
}

// What stands beside the refusals: the limits themselves, text that looks
// like a label or a part inside a text section, and a file that Notepad saved
// with a byte-order mark, built to the same bytes as without it.
TEST_F(CourseBuildTest, AcceptedSources) {
  const std::string tools = "[message.sit]\nm:\nПредупреждение:\n[Enter]\n" + std::string(254, 'a') +
                            "\n<stop>\n[region.sit]\nabcdefghijkl:\n4,1,1,2,1,2,2,1,2\n";
  const std::string source = "[script]\nframe welcome\n| if(x=1){ | |\n| x=2} | |\n| readall | |\n" + tools;
  ASSERT_EQ(coursebuild::BuildCourse(source, root_ / "PLAIN"), "");
  ASSERT_EQ(coursebuild::BuildCourse("\xEF\xBB\xBF" + source, root_ / "BOM"), "");
  for (const char* file : {"message.sit", "region.sit", "vld.sit"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Read("BOM", file), Read("PLAIN", file));
  }
  EXPECT_EQ(Read("BOM", "BOM.tps"), Read("PLAIN", "PLAIN.tps"));
  EXPECT_EQ(Read("BOM", "BOM.ips"), Read("PLAIN", "PLAIN.ips"));
  // An attestation alone, and one frame of a name unused beside the live one.
  EXPECT_EQ(coursebuild::BuildCourse("[attestation]\nframe welcome\n| readall | |\n", root_ / "ATT"), "");
  EXPECT_EQ(coursebuild::BuildCourse("[script]\nframe welcome\n| readall | |\nframe welcome unused\n", root_ / "OLD"),
            "");
}

// Scripts that would fail once they run: a transition to a line or a frame
// that is not there, lines that can only come back to themselves without
// a waiting statement, and statements the player cannot carry out. Each is
// refused with the source line named, and nothing is written; without the
// check it builds, for the player's tests of what such a run does.
TEST_F(CourseBuildTest, RefusedFlows) {
  struct Case {
    const char* name;
    const char* source;
    const char* error;
  } cases[] = {
      {"goto past the last line", "[script]\nframe welcome\n| readall | |\n| goto | 99 |\n",
       "line 4: the transition \"99\" leads to line 99, but frame welcome has 2 lines"},
      {"a transition one past the last line", "[script]\nframe welcome\n| readall | 3 |\n| end | |\n",
       "line 3: the transition \"3\" leads to line 3, but frame welcome has 2 lines"},
      {"the goto form of a transition", "[script]\nframe welcome\n| readall | goto 7 |\n",
       "line 3: the transition \"goto 7\" leads to line 7, but frame welcome has 1 lines"},
      {"a frame that is not there", "[script]\nframe welcome\n| readall | nowhere+1 |\n",
       "line 3: the transition \"nowhere+1\" leads to frame nowhere, which does not exist"},
      {"an unused frame", "[script]\nframe welcome\n| readall | old |\nframe old unused\n| end | |\n",
       "line 3: the transition \"old\" leads to frame old, which is unused (the program skips it)"},
      {"a true condition to a frame that is not there", "[script]\nframe welcome\n| if(1>0) | gone |\n| end | |\n",
       "line 3: the transition \"gone\" leads to frame gone, which does not exist"},
      {"goto without a transition", "[script]\nframe welcome\n| readall | |\n| goto | |\n",
       "line 4: goto without a transition: the transition names the line or the frame to go to"},
      {"goto 0 is a frame name", "[script]\nframe welcome\n| goto | 0 |\n",
       "line 3: the transition \"0\" leads to frame 0, which does not exist"},
      {"a line that leads back without a wait", "[script]\nframe welcome\n| readall | |\n| x=1 | |\n| goto | 2 |\n",
       "line 4: the script comes back to this line without a statement that waits"},
      {"a line that leads to itself", "[script]\nframe welcome\n| readall | |\n| [x=1] | 2 |\n",
       "line 4: the script comes back to this line without a statement that waits"},
      {"two frames that lead to each other", "[script]\nframe welcome\n| x=1 | other |\nframe other\n| rem: | |\n"
       "| y=2 | welcome |\n",
       "line 3: the script comes back to this line without a statement that waits"},
      {"a condition whose both ways come back", "[script]\nframe welcome\n| readall | |\n| if(x>1) | 2 |\n"
       "| goto | 2 |\n",
       "line 4: the script comes back to this line without a statement that waits"},
      {"in the attestation", "[script]\nframe welcome\n| end | |\n[attestation]\nframe welcome\n| readall | |\n"
       "| goto | 9 |\n| readall | |\n",
       "line 7: the transition \"9\" leads to line 9, but frame welcome has 3 lines"},
      {"a loop in the attestation", "[script]\nframe welcome\n| end | |\n[attestation]\nframe welcome\n"
       "| note(1) | |\n| x=1 | 2 |\n",
       "line 7: the script comes back to this line without a statement that waits"},
      {"an unknown statement", "[script]\nframe welcome\n| readall | |\n| readal | |\n",
       "line 4: unknown statement readal (no keyword, assignment or line of [bracketed] statements); did you mean "
       "readall?"},
      {"a label that no part defines", "[script]\nframe welcome\n| message(m2,1,1,a) | |\n[message.sit]\nm1:\nok\n"
       "<stop>\n",
       "line 3: message( names the label m2, which [message.sit] does not define; did you mean m1?"},
      {"a statement whose parentheses do not pair", "[script]\nframe welcome\n| readall(300 | |\n",
       "line 3: the statement readall(300 lacks a \")\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(coursebuild::BuildCourse(c.source, root_ / "K"), c.error);
    EXPECT_FALSE(std::filesystem::exists(root_ / "K"));
    EXPECT_EQ(coursebuild::BuildCourse(c.source, root_ / "K", coursebuild::FlowCheck::Off), "");
    std::filesystem::remove_all(root_ / "K");
  }
}

// What may come back or lead on: a loop through a wait, a loop with a way out
// that only the run can judge, transitions filled in by the run, the turns of
// called and return, transitions the player does not follow.
TEST_F(CourseBuildTest, AcceptedFlows) {
  struct Case {
    const char* name;
    const char* source;
  } cases[] = {
      {"a loop through a wait", "[script]\nframe welcome\n| x=1 | |\n| readall | 1 |\n"},
      {"a loop through a message box", "[script]\nframe welcome\n| message(m1,1,1,a) | 1 |\n"},
      {"a loop that a condition may leave", "[script]\nframe welcome\n| int n=0 | |\n| n=n+1 | |\n"
       "| if(n<5) | 2 |\n| readall | |\n"},
      {"a block the false way leaves", "[script]\nframe welcome\n| if(n<5){ | |\n| goto | 1 |\n| x=1} | |\n"
       "| readall | |\n"},
      {"a transition of variables", "[script]\nframe welcome\n| int n=1 | |\n| x=1 | <<<n>>> |\n"},
      {"a random transition", "[script]\nframe welcome\n| x=1 | RND2 |\n| readall | |\n"},
      {"called and return", "[script]\nframe welcome\n| readall | sub |\n| goto | 1 |\nframe sub\n| return | |\n"
       "| called | |\n"},
      {"the run falls off the last line", "[script]\nframe welcome\n| x=1 | |\n"},
      {"a frame without lines", "[script]\nframe welcome\n| x=1 | empty |\nframe empty\n"},
      {"frame jumps, goto forms", "[script]\nframe welcome\n| readall | goto 2+x |\n| readall | other+1 |\n"
       "frame other\n| goto | welcome |\n"},
      {"transitions the player does not follow", "[script]\nframe welcome\n| rem: x | nowhere |\n"
       "| : y | nowhere |\n| message(m1,: | nowhere |\n| 1,1,a) | |\n| end | nowhere |\n"},
      {"an unused frame is not checked", "[script]\nframe welcome\n| end | |\nframe old unused\n| goto | 9 |\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(coursebuild::BuildCourse(std::string(c.source) + "[message.sit]\nm1:\nok\n<stop>\n", root_ / "K"), "");
  }
}

}  // namespace
