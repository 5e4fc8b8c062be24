/*
 * Checks the answer log at two levels: FormatAnswerLine alone, which turns a step into a cell of
 * fixed size, and the screen's log calls, which write such cells to answers.txt. The second level
 * goes through an engine fixture: the test sets session and click fields, marks an answer as
 * pending, writes, closes the log and compares the file's whole content.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/run/answer_line.h"
#include "record_fixture.h"

namespace {

// Pads with zero bytes up to the cell size, and would cut a longer text.
std::string Cell(std::string text) {
  text.resize(kAnswerLineSize, '\0');
  return text;
}

TEST(AnswerLineTest, FieldsInOrderThenZeroBytes) {
  struct Case {
    const char* name;
    AnswerStep step;
    std::string text;
  } cases[] = {
      {"single click", {"welcome", 3, 1, 120, 45, "VOID", "", "", 7, 12, 0},
       "welcome,3,[1],120,45,key=VOID,keys=,menu=,rnd=7,time=12,count=0\r\n"},
      {"key only", {"kadr2", 0, 0, -1, -1, "CONTROL+A", "a", "0312", -5, 0, 2},
       "kadr2,0,[0],-1,-1,key=CONTROL+A,keys=a,menu=0312,rnd=-5,time=0,count=2\r\n"},
      {"start line", {"welcome", -1, 0, 0, 0, "VOID", "", "", 0, 0, 0},
       "welcome,-1,[0],0,0,key=VOID,keys=,menu=,rnd=0,time=0,count=0\r\n"},
  };
  for (const Case& c : cases) {
    AnswerLine line = FormatAnswerLine(c.step);
    EXPECT_EQ(std::string(line.data(), line.size()), Cell(c.text)) << c.name;
  }
}

TEST(AnswerLineTest, LongTextIsCutAtTheCellWithoutLineEnd) {
  std::string menu(100, '1');
  std::string key(127, 'K');
  AnswerStep step{"welcome", 3, 1, 120, 45, key, "", menu, 0, 0, 0};
  AnswerLine line = FormatAnswerLine(step);
  // The text has 264 characters: 25 up to "key=", 127 of key, 12 for the two empty labels and 100
  // of menu. The expected cell is its beginning, with no room for a line end.
  std::string full = "welcome,3,[1],120,45,key=" + key + ",keys=,menu=" + menu;
  EXPECT_EQ(std::string(line.data(), line.size()), full.substr(0, kAnswerLineSize));
}

TEST(AnswerLogTest, LinesOnlyWhenPendingAndAppendedOnResume) {
  velan_test::EngineFixture f;
  SaveFile& s = *f.screen->Session;
  ASSERT_TRUE(f.screen->OpenAnswerLog(true));
  s.CadrName = "welcome";
  s.CurLine = 3;
  f.screen->ClickCount = 1;
  f.screen->ClickPoint = {120, 45};
  s.StrValues[kVarKey] = "VOID";
  s.IntValues[kVarRnd] = 4;
  s.Seconds = 2;
  f.screen->AnswerPending = 1;
  f.screen->WriteAnswerLine();
  f.screen->WriteAnswerLine();  // nothing pending: nothing written
  f.screen->CloseAnswerLog();
  std::string first = Cell("welcome,3,[1],120,45,key=VOID,keys=,menu=,rnd=4,time=2,count=0\r\n");
  EXPECT_EQ(f.folder.Get("answers.txt"), first);

  // False keeps what the file holds, so the first cell must still stand before the new one.
  ASSERT_TRUE(f.screen->OpenAnswerLog(false));
  s.CurLine = 4;
  f.screen->ClickCount = 0;
  f.screen->ClickPoint = {-1, -1};
  s.StrValues[kVarKeys] = "x";
  // Needed again, as the write above used up the earlier mark. The key, rnd and time values were
  // not touched and return in the second line.
  f.screen->AnswerPending = 1;
  f.screen->WriteAnswerLine();
  f.screen->CloseAnswerLog();
  EXPECT_EQ(f.folder.Get("answers.txt"),
            first + Cell("welcome,4,[0],-1,-1,key=VOID,keys=x,menu=,rnd=4,time=2,count=0\r\n"));

  ASSERT_TRUE(f.screen->OpenAnswerLog(true));  // a fresh start empties the log
  f.screen->CloseAnswerLog();
  EXPECT_EQ(f.folder.Get("answers.txt"), "");
}

}  // namespace
