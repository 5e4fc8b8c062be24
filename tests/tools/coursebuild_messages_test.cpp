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
#include "tools/coursebuild/course_builder.h"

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
       "| if(m_clicked(a,l)or: | |\n| m_clicked(b,l)) | 13 |\n| end | |\n"
       "[region.sit]\npismo:\n0\na:\n0\nb:\n0\n",
       0, ""},
  });
}

// A statement that is no keyword, no assignment and no bracket line, and a
// parenthesis that does not pair in any statement, are refused with the
// line; the nearest keyword is named when it is a letter or two away or
// differs only by Cyrillic look-alikes. What the player passes over (a
// comment, an unknown statement in brackets) or fills in (a variable where
// the keyword stands) builds.
TEST_F(CoursebuildMessagesTest, StatementsThePlayerCannotRunAreRefused) {
  const std::string unknown = " (no keyword, assignment or line of [bracketed] statements)";
  auto at4 = [&](const std::string& statement) { return kWait + "| " + statement + " | |\n| end | |\n"; };
  Check({
      {"a misspelt wait", at4("readal"), 1, "line 4: unknown statement readal" + unknown + "; did you mean readall?"},
      {"a misspelt message", at4("mesage(hi,10,10,1)"), 1,
       "line 4: unknown statement mesage(hi,10,10,1)" + unknown + "; did you mean message?"},
      {"a Cyrillic letter in a keyword", at4("rеadall"), 1,
       "line 4: unknown statement rеadall" + unknown + "; did you mean readall? (rеadall: the second letter is "
       "Cyrillic)"},
      {"two of them", at4("асtmenu"), 1,
       "line 4: unknown statement асtmenu" + unknown + "; did you mean actmenu? (асtmenu: the first and second "
       "letters are Cyrillic)"},
      {"nothing near", at4("frobnicate(1)"), 1, "line 4: unknown statement frobnicate(1)" + unknown},
      {"continued over two lines", kWait + "| mesage(hi,: | |\n| 10,10,1) | |\n| end | |\n", 1,
       "line 4: unknown statement mesage(hi,10,10,1)" + unknown + "; did you mean message?"},
      {"in the attestation", "[attestation]\nframe welcome\n| readall | |\n| note(1) | |\n| raedall | |\n", 1,
       "line 5: unknown statement raedall" + unknown + "; did you mean readall?"},
      {"a task( without its \")\"", at4("task(t_e2,20,340"), 1, "line 4: the statement task(t_e2,20,340 lacks a \")\""},
      {"a write( without its \")\"", at4("write(397,139,_cellsel"), 1,
       "line 4: the statement write(397,139,_cellsel lacks a \")\""},
      {"an expression with one \")\" too many", at4("x=(1+2))*3"), 1,
       "line 4: the statement x=(1+2))*3 has a \")\" that no \"(\" opens"},
      {"a title without its closing quote", at4("addtask(t1,10,10,\"Задание)"), 1,
       "line 4: the statement addtask(t1,10,10,\"Задание) has a double quote that no other closes"},
      {"what the player passes over or fills in",
       kWait + "| rem: readal( | |\n| : mesage( | |\n| [nosuch(1)][x=1] | |\n| string cmd | |\n"
       "| cmd=\"readall\" | |\n| <<<cmd>>> | |\n| readmouse | |\n| readkey | |\n| x=(1+2)*3 | |\n"
       "| write(10,10,_pic) | |\n| end | |\nframe old unused\n| readal | |\n| task(t1 | |\n",
       0, ""},
  });
}

// A label that the tool file its statement looks in does not define is
// refused with the statement's line, the name, and the nearest label of that
// part when it is a letter or two away or differs only by Cyrillic
// look-alikes; every statement that names a section or a region is read as
// the player reads its arguments. Names the run fills in, the region forms
// that are no label and a panel command that loads nothing build.
TEST_F(CoursebuildMessagesTest, LabelsThatTheirToolFileDoesNotDefineAreRefused) {
  const std::string tools =
      "[message.sit]\nhello:\nПривет\n<stop>\n[task.sit]\nt_start:\nЗадание\n<stop>\n[textarea.sit]\nfield:\n0\n"
      "<stop>\n[moving.sit]\ndrag:\n0\n[rubber.sit]\ncells:\n0\n[menu.sit]\nmain:\n0\n[list.sit]\nitems:\n0\n"
      "^pics:\n0\n[region.sit]\ne2:\n0\n[text.sit]\nnote:\n0\n<stop>\n";
  const std::string run = "[run.sit]\nfly:\n0\n";
  auto at4 = [&](const std::string& statement, const std::string& parts) {
    return kWait + "| " + statement + " | |\n| end | |\n" + parts;
  };
  auto refused = [&](const char* name, const std::string& statement, const std::string& said) {
    return Case{name, at4(statement, tools + run), 1, "line 4: " + said};
  };
  Check({
      refused("message", "message(hallo,10,10,1)",
              "message( names the label hallo, which [message.sit] does not define; did you mean hello?"),
      refused("a conditional message", "message2(hallo,10,10,1)",
              "message( names the label hallo, which [message.sit] does not define; did you mean hello?"),
      refused("a message in brackets", "[x=1][message(hallo,10,10,1)]",
              "message( names the label hallo, which [message.sit] does not define; did you mean hello?"),
      refused("task(", "task(t_strat,20,340)",
              "task( names the label t_strat, which [task.sit] does not define; did you mean t_start?"),
      refused("addtask(", "addtask(t_strat,10,10)",
              "addtask( names the label t_strat, which [task.sit] does not define; did you mean t_start?"),
      refused("readtext(", "readtext(fild,10,10)",
              "readtext( names the label fild, which [textarea.sit] does not define; did you mean field?"),
      refused("moving(", "moving(darg)",
              "moving( names the label darg, which [moving.sit] does not define; did you mean drag?"),
      refused("rubber(", "rubber(cels)",
              "rubber( names the label cels, which [rubber.sit] does not define; did you mean cells?"),
      refused("readmenu(", "readmenu(mian)",
              "readmenu( names the label mian, which [menu.sit] does not define; did you mean main?"),
      refused("iepanel( create", "iepanel(mian,create,0,0)",
              "iepanel( names the label mian, which [menu.sit] does not define; did you mean main?"),
      refused("list(", "list(itms,10,10,0)",
              "list( names the label itms, which [list.sit] does not define; did you mean items?"),
      refused("a picture list menu", "list(^pic,10,10)",
              "list( names the label ^pic, which [list.sit] does not define; did you mean ^pics?"),
      refused("move(", "move(fyl)", "move( names the label fyl, which [run.sit] does not define; did you mean fly?"),
      refused("settext(", "settext(nots,10,10)",
              "settext( names the label nots, which [text.sit] does not define; did you mean note?"),
      refused("a Cyrillic letter in a region", "m_clicked(е2,l)",
              "m_clicked( names the region е2, which [region.sit] does not define; did you mean e2? (е2: the first "
              "letter is Cyrillic)"),
      refused("a region in a condition", "if((x>1)or(m_clicked(e3,l)))",
              "m_clicked( names the region e3, which [region.sit] does not define; did you mean e2?"),
      refused("in(", "in(rect,e3)", "in( names the region e3, which [region.sit] does not define; did you mean e2?"),
      refused("over(", "over(e3,rect)",
              "over( names the region e3, which [region.sit] does not define; did you mean e2?"),
      refused("m_dblclk(", "m_dblclk(e3,l)",
              "m_dblclk( names the region e3, which [region.sit] does not define; did you mean e2?"),
      refused("prompt(", "prompt(e3,\"Подсказка\",a)",
              "prompt( names the region e3, which [region.sit] does not define; did you mean e2?"),
      refused("setcursor(", "setcursor(e3,1)",
              "setcursor( names the region e3, which [region.sit] does not define; did you mean e2?"),
      refused("nothing near", "task(zzz,1,1)", "task( names the label zzz, which [task.sit] does not define"),
      {"no such part", at4("move(fly)", tools), 1,
       "line 4: move( names the label fly, but the source has no [run.sit] part"},
      {"the labels the parts define",
       kWait + "| message(hello,10,10,1) | |\n| message2(hello,10,10,1) | |\n| [x=1][message(hello,1,1,1)] | |\n"
       "| task(t_start,20,340) | |\n| addtask(t_start,10,10) | |\n| addtask(t_start) | |\n| readtext(field,1,1) | |\n"
       "| moving(drag) | |\n| rubber(cells) | |\n| readmenu(main) | |\n| iepanel(main,create,0,0) | |\n"
       "| list(items,1,1,0) | |\n| list(^pics,1,1) | |\n| move(fly) | |\n| settext(note,1,1) | |\n"
       "| if((x>1)or(m_clicked(e2,l))) | |\n| in(e2,e2) | |\n| prompt(e2,\"Подсказка\",a) | |\n"
       "| setcursor(e2,1) | |\n| end | |\n" + tools + run,
       0, ""},
      {"names filled in by the run, regions that are no label, panels made before",
       kWait + "| string t | |\n| t=\"t_start\" | |\n| task(<<<t>>>,20,340) | |\n| message(m<<<x>>>,10,10,1) | |\n"
       "| readtext(RND3,1,1) | |\n| m_clicked((10,10,50,50),l) | |\n| in(rect,point) | |\n| over(void,rect) | |\n"
       "| setcursor(1) | |\n| iepanel(main,show) | |\n| end | |\n",
       0, ""},
  });
}

// The builder reads the names as the player does: each name it refuses
// stops the player's run at its lookup with «Идентификатор не найден», and
// the name it takes is found there (the course built without the check).
TEST_F(CoursebuildMessagesTest, TheNamesRefusedAreTheOnesThePlayerDoesNotFind) {
  const std::string tools =
      "[message.sit]\nhello:\nПривет\n<stop>\n[task.sit]\nt_start:\nЗадание\n<stop>\n[textarea.sit]\nfield:\n"
      "100,20,0,1,Arial Cyr,10,0,0,0,1,RETURN\n<stop>\n[moving.sit]\ndrag:\n0\n[rubber.sit]\ncells:\n0\n[menu.sit]\nmain:\n0\n"
      "[list.sit]\nitems:\n0\n[region.sit]\ne2:\n0\n[text.sit]\nnote:\n0\n<stop>\n[run.sit]\nfly:\n0\n";
  struct Use {
    const char* refused;  // the statement with a name the builder refuses
    const char* taken;    // with the name it takes
  } uses[] = {
      {"message(hallo,10,10,1)", "message(hello,10,10,1)"},
      {"[x=1][message(hallo,10,10,1)]", "[x=1][message(hello,10,10,1)]"},
      {"task(t_strat,20,340)", "task(t_start,20,340)"},
      {"addtask(t_strat,10,10)", "addtask(t_start,10,10)"},
      {"readtext(fild,10,10)", "readtext(field,10,10)"},
      {"rubber(cels)", "rubber(cells)"},
      {"moving(darg)", "moving(drag)"},
      {"readmenu(mian)", "readmenu(main)"},
      {"option(iepanel,1) | |\n| iepanel(mian,create,0,0)", "option(iepanel,1) | |\n| iepanel(main,create,0,0)"},
      {"list(itms,10,10,0)", "list(items,10,10,0)"},
      {"move(fyl)", "move(fly)"},
      {"settext(nots,10,10)", "settext(note,10,10)"},
      {"m_clicked(е2,l)", "m_clicked(e2,l)"},
      {"if((count>1)or(m_clicked(e3,l)))", "if((count>1)or(m_clicked(e2,l)))"},
      {"over(e3,rect)", "over(e2,rect)"},
      {"prompt(e3,\"Подсказка\",a)", "prompt(e2,\"Подсказка\",a)"},
      {"setcursor(e3,1)", "setcursor(e2,1)"},
  };
  const fs::path events = root_ / "run.events", out = root_ / "run.txt";
  std::ofstream(events) << "wait 1500\n";
  for (const Use& u : uses) {
    for (const char* statement : {u.refused, u.taken}) {
      SCOPED_TRACE(statement);
      const fs::path course = root_ / "KURS";
      fs::remove_all(course);
      const std::string source = "[script]\nframe welcome\n| " + std::string(statement) + " | |\n| readall | |\n" + tools;
      ASSERT_EQ(coursebuild::BuildCourse(source, course, coursebuild::FlowCheck::Off), "");
      // The run starts only with a picture in the data folder; no line shows one.
      fs::create_directories(course / "data");
      std::ofstream(course / "data" / "none.bmp");
      const int code = tool_runs::Shell(tool_runs::Tool("courseplay") + " --headless --events '" + events.string() +
                                        "' '" + course.string() + "' >'" + out.string() + "' 2>&1");
      const bool not_found = tool_runs::Slurp(out).find("Ошибка: Идентификатор не найден") != std::string::npos;
      EXPECT_EQ(not_found, statement == u.refused) << tool_runs::Slurp(out);
      if (statement == u.refused) {
        EXPECT_EQ(code, 1);
      }
    }
  }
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
       "frame wrong desk\n| readall | welcome |\nframe done\n| end | |\n[region.sit]\nok:\n0\n",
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
