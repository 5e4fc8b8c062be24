// Classification, the tables, case conversion and key names.
#include "engine_fixture.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace enginetest {
namespace {

// The base set-up runs before Start; the script is a single frame, as the tests call the functions
// of screen_ directly.
class TablesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Start("[script]\nframe welcome\n| readall | |\n");
  }
};

// The position expected is the index of the last character of the keyword found, not the one after
// it: "message" has seven characters and gives 6, "rem:" gives 3. Without a match it stays at 0.
TEST_F(TablesTest, Classification) {
  struct Case {
    const char* text;
    int code;
    int pos;  // ArgPos after the call
  } cases[] = {
      {"", 2, 0},
      {"message", 0, 6},
      {"message(m1,1,2,a)", 0, 6},
      {"rem:anything", 16, 3},
      {":comment", 62, 0},
      {"endx=1", 2, 2},   // a keyword found before the "=" wins
      {"intx=1", 60, 2},
      {"stop2", 25, 3},
      {"if(x>1)", 9, 1},
      {"m_clicked(r,l)", 3, 8},
      {"called(3)", 7, 5},
      {"return", 69, 5},
      {"readall", 6, 6},
      {"foo", -1, 0},
  };
  TScrnWindow& w = *screen_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The text goes through the window's own Statement, and c_str() is taken anew after each
    // assignment, so the pointer belongs to the current case.
    w.Statement = c.text;
    int pos = 0;
    EXPECT_EQ(w.ClassifyStatement(w.Statement.c_str(), 12, pos, true), c.code);
    EXPECT_EQ(pos, c.pos);
  }
}

// The order of the cases matters. A new record has 20 integers, so the first unknown name gets
// slot 21, and the second case must find that slot instead of taking 22. Strings are counted
// apart, which is why "s" gets 21 as well.
TEST_F(TablesTest, AssignmentsUpToTwelveCharacters) {
  TScrnWindow& w = *screen_;
  struct Case {
    const char* text;
    int code;
  } cases[] = {
      {"abcdefghijkl=1", kCodeIntAssign + 21},   // created
      {"abcdefghijkl=2", kCodeIntAssign + 21},   // found again
      {"s=\"text\"", kCodeStrAssign + 21},        // a quote makes a string
      {"res=\"x\"", kCodeStrAssign + 6},          // the first slot of a name
      {"abcdefghijklm=1", -1},                   // "=" beyond the longest prefix
      {"count=1", kCodeIntAssign + 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    w.Statement = c.text;
    int pos = 0;
    EXPECT_EQ(w.ClassifyStatement(w.Statement.c_str(), 12, pos, true), c.code);
  }
  int pos = 0;
  w.Statement = "x=1";
  // With the last argument false an unknown name before "=" gives -1 instead of an assignment
  // code.
  EXPECT_EQ(w.ClassifyStatement(w.Statement.c_str(), 12, pos, false), -1);
}

TEST_F(TablesTest, BuiltInVariablesOfANewRecord) {
  const SaveFile& s = *screen_->Session;
  EXPECT_EQ(s.IntCount, 20);
  EXPECT_EQ(s.StrCount, 20);
  const char* ints[] = {"time", "tdat", "tmoni", "tyear", "tclock", "tmin", "tsec",
                        "note", "rnd", "count", "tmsec", "length", "xcount", "fmode"};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(s.IntNames[i], ints[i]);
  // The loop includes 20: the count is the highest slot in use, nameless ones included, and the
  // next name created goes to 21.
  for (int i = 14; i <= 20; ++i) EXPECT_TRUE(s.IntNames[i].empty());
  // The empty names at 8 and 11 hold their places, so the slots behind them keep their numbers;
  // "res" stands at 6 and 7, and a search by name gives 6.
  const char* strs[] = {"text", "tday", "tmons", "excadr", "dlist", "menu", "res", "res",
                        "", "key", "keys", "", "strnd", "glob1", "glob2", "glob3"};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(s.StrNames[i], strs[i]) << i;
  for (int i = 16; i <= 20; ++i) EXPECT_TRUE(s.StrNames[i].empty());
  EXPECT_EQ(screen_->Keywords[70], "rand(");
  EXPECT_TRUE(screen_->Keywords[71].empty());
  // Months count from 0, so September is 8; the week starts with Sunday at 0.
  EXPECT_EQ(screen_->MonthNames[8], "Сентябрь"_cp1251);
  EXPECT_EQ(screen_->WeekdayNames[0], "воскресенье"_cp1251);
}

// Rows don't follow the order of codes throughout: row 95 has 219 and row 102 has 191.
TEST_F(TablesTest, KeyNameRows) {
  const auto& k = screen_->KeyNames;
  struct Row {
    int row;
    const char* name;
    int code;
  } rows[] = {{0, "LBUTTON", 1},    {28, "HELP", 47},      {29, "0", 48},   {38, "9", 57},
              {39, "A", 65},        {64, "Z", 90},         {65, "NUMPAD0", 96}, {80, "DIVIDE", 111},
              {81, "F1", 112},      {92, "F12", 123},      {93, "NUMLOCK", 144}, {95, "[", 219},
              {102, "/", 191},      {169, "CONMENU", 93}};
  for (const Row& r : rows) {
    EXPECT_EQ(k[r.row].Name, r.name) << r.row;
    EXPECT_EQ(k[r.row].Code, r.code) << r.row;
  }
  // From here the rows are Cyrillic letters under their cp1251 bytes: "А" is 192 in row 103, and
  // 63 rows on "я" is 255 in row 166.
  EXPECT_EQ(k[103].Name, "А"_cp1251);
  EXPECT_EQ(k[103].Code, 192);
  EXPECT_EQ(k[166].Name, "я"_cp1251);
  EXPECT_EQ(k[166].Code, 255);
}

TEST_F(TablesTest, CaseConversion) {
  TScrnWindow& w = *screen_;
  // Conversion ends at the line break, so "rest" is dropped. The letter ё keeps its case both
  // ways; in cp1251 it lies outside the unbroken run of the other Russian letters.
  EXPECT_EQ(std::string(w.UpperText("ёлка Abc\nrest"_cp1251)), std::string("ёЛКА ABC"_cp1251));
  EXPECT_EQ(std::string(w.LowerText("ЁЛКА Abc"_cp1251)), std::string("Ёлка abc"_cp1251));
}

// The name grows in the "key" variable from call to call: the first name replaces VOID, later ones
// follow the separator. Each case therefore sets the variable first.
TEST_F(TablesTest, KeyCombinationNames) {
  TScrnWindow& w = *screen_;
  FixedString<128>& key = w.Session->StrValues[kVarKey];
  key = "VOID";
  w.KeyComboName(17, "+");
  w.KeyComboName(16, "+");
  EXPECT_STREQ(w.KeyComboName(65, "+"), "CONTROL+SHIFT+A");
  key = "VOID";
  // Code 219 belongs to "[" in row 95 and also to the cp1251 letter further down.
  EXPECT_STREQ(w.KeyComboName(219, "+"), "Ы"_cp1251);  // the last row with the code
  key = "VOID";
  EXPECT_STREQ(w.KeyComboName(250, "+"), "ъ"_cp1251);
  key = "VOID";
  EXPECT_STREQ(w.KeyComboName(7, "+"), "");  // unknown: only VOID goes
  key = "X";
  // An unknown code adds neither a name nor a separator to what is there.
  EXPECT_STREQ(w.KeyComboName(7, "+"), "X");
}

// The digits stand for codes 18, 17 and 16 from the left; the fourth stays 0 here. A release
// clears its own digit only, and code 65 changes none.
TEST_F(TablesTest, ModifierKeyState) {
  TScrnWindow& w = *screen_;
  w.SetKeyState(18, 1);
  EXPECT_EQ(w.KeyState, "1000");
  w.SetKeyState(17, 1);
  w.SetKeyState(16, 1);
  EXPECT_EQ(w.KeyState, "1110");
  w.SetKeyState(17, 0);
  w.SetKeyState(65, 1);
  EXPECT_EQ(w.KeyState, "1010");
}

}  // namespace
}  // namespace enginetest
