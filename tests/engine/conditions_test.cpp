// if( conditions and the predicates' edge rules.
#include "engine_fixture.h"
#include "platform/input/keyboard.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace enginetest {
namespace {

// Runs condition texts through the interpreter's own three stages and compares the resulting
// numbers. SetUp starts the course in regions.src and declares a = 5, b = 2, s = "abc" and t =
// "abd", which the tests below build on. Value drives the stages: ParseConditions turns
// comparisons into numbers in braces, ToPostfix reorders them and EvalPostfix computes the result,
// which Cond reduces to true or false. The predicate tests first write clicks, dragged rectangles
// or keys straight into the screen and its session, because the predicates read their state from
// there.
class ConditionsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Start(ReadSource("regions.src"));
    RunStatement("int a=5");
    RunStatement("int b=2");
    RunStatement("string s=\"abc\"");
    RunStatement("string t=\"abd\"");
  }
  // The value of an if( condition as the interpreter computes it.
  int Value(const std::string& condition) {
    // The text goes into Statement as a whole if( statement, and the parser gets a pointer two
    // characters in, just past the "if". Stage results are copied into std::string, so the next
    // stage does not depend on how long the engine keeps its buffer.
    TScrnWindow& w = *screen_;
    w.Statement = "if" + condition;
    std::string expression = w.ParseConditions(w.Statement.c_str() + 2, 0);
    std::string postfix = w.ToPostfix(expression.c_str());
    return w.EvalPostfix(postfix.c_str());
  }
  // The test is for more than 0, not for 1, since an "or" of two true terms gives 2.
  bool Cond(const std::string& condition) { return Value(condition) > 0; }
};

TEST_F(ConditionsTest, Comparisons) {
  struct Case {
    const char* condition;
    bool value;
  } cases[] = {
      {"(a>1)", true},          {"(a<1)", false},          {"(a=5)", true},
      {"(a<>5)", false},        {"(a>=5)", true},          {"(a<=4)", false},
      {"(a>>4)", true},         {"(a=b)", false},          {"(a>b)", true},
      {"(s=\"abc\")", true},    {"(s<t)", true},           {"(s=t)", false},
      {"(s<>\"x\")", true},     {"(s=5)", false},          {"(a=s)", false},
      {"(a>1)and(b>5)", false}, {"(a>1)or(b>5)", true},    {"(a>9)or((b=2)and(a=5))", true},
      {"((a>1))", true},        {"(a>1){", true},          {"(a<1)and(b=2)or(a=5)", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Cond(c.condition), c.value) << c.condition;
  // "or" adds and "and" multiplies: both comparisons hold, so the value is 1 + 1 = 2.
  EXPECT_EQ(Value("(a>1)or(b>1)"), 2);
  // With a = 5 and b = 2 the terms become 1, 1 and 0, "and" becomes *, "or" becomes +, and #
  // closes the text. It evaluates to 1 * (1 + 0) = 1.
  EXPECT_STREQ(screen_->ParseConditions("(a>1)and((b=2)or(a<3))", 0), "{1}*({1}+{0})#");
}

TEST_F(ConditionsTest, StringOrderFollowsTheLocale) {
  RunStatement("string u=\"a\"");
  RunStatement("string v=\"B\"");
  // By bytes "B" (0x42) would come before "a" (0x61), so a plain byte comparison would fail both
  // checks.
  EXPECT_TRUE(Cond("(u<v)"));
  EXPECT_TRUE(Cond("(v>u)"));
}

TEST_F(ConditionsTest, TextLosesItsBlanksWhenTheFieldDropsThem) {
  TScrnWindow& w = *screen_;
  w.Session->StrValues[kVarText] = " д а "_cp1251;
  // As the start leaves the field, blanks count, so the padded text differs from the bare word.
  EXPECT_FALSE(Cond("(text=\"да\")"_cp1251));
  w.EditArea.KeepBlanks = 0;
  EXPECT_TRUE(Cond("(text=\"да\")"_cp1251));
  // The blanks, the inner one too, are dropped only for the comparison; the stored answer must
  // keep them.
  EXPECT_EQ(w.Session->StrValues[kVarText], " д а "_cp1251);
}

TEST_F(ConditionsTest, ComparisonErrors) {
  // A term is read up to its operator and looked up first: without an
  // operator the whole term is the unknown variable.
  EXPECT_EQ(ScriptErrorOf([&] { Cond("(a!1)"); }), "Неизвестная переменная a!1"_cp1251);
  EXPECT_EQ(ScriptErrorOf([&] { Cond("(a)"); }), "Неизвестная переменная a"_cp1251);
  EXPECT_EQ(ScriptErrorOf([&] { Cond("(nope=1)"); }), "Неизвестная переменная nope"_cp1251);
}

TEST_F(ConditionsTest, ATermWithoutAComparisonEndsTheRun) {
  ProcessExit e = ExpectExit([&] { Start("[script]\nframe welcome\n| int flag=1 | |\n| if(flag) | |\n| readall | |\n"); });
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.box_title, "Ошибка"_cp1251);
  // The box joins four parts with CR LF: the message, the frame, the line number counted from 1,
  // and the statement. The if( is the second line, hence 2.
  EXPECT_EQ(e.box_text, "Неизвестная переменная flag\r\nКадр - welcome\r\nстрока - 2\r\nif(flag)"_cp1251);
}

TEST_F(ConditionsTest, Predicates) {
  TScrnWindow& w = *screen_;
  struct State {
    platform::Point click;
    int kind, right, count;
  };
  // The literal region shows the edge rule: (10, 10) is inside (10,10,100,50) while (100, 20) is
  // outside, so the left and top edges belong to it and the right edge does not. Click counts
  // differ too: m_clicked also accepts a count of 2, but m_trpclk refuses 2 and takes 3.
  struct Case {
    const char* predicate;
    State state;
    bool value;
  } cases[] = {
      {"m_clicked(void,l)", {{-1, -1}, 0, 0, 0}, true},
      {"m_clicked(void,l)", {{20, 20}, 1, 0, 1}, false},
      {"m_clicked(box,l)", {{20, 20}, 1, 0, 1}, true},
      {"m_clicked(box,r)", {{20, 20}, 1, 0, 1}, false},
      {"m_clicked(box,r)", {{20, 20}, 0, 1, 1}, true},
      {"m_clicked(box,l)", {{5, 20}, 1, 0, 1}, false},
      {"m_clicked((10,10,100,50),l)", {{100, 20}, 1, 0, 1}, false},
      {"m_clicked((10,10,100,50),l)", {{10, 10}, 1, 0, 1}, true},
      {"m_dblclk(box,l)", {{20, 20}, 1, 0, 2}, true},
      {"m_clicked(box,l)", {{20, 20}, 1, 0, 2}, true},
      {"m_trpclk(box,l)", {{20, 20}, 1, 0, 2}, false},
      {"m_trpclk(box,l)", {{20, 20}, 1, 0, 3}, true},
      {"m_dblclk(box,r)", {{20, 20}, 1, 0, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.predicate);
    w.ClickPoint = c.state.click;
    w.ClickKind = static_cast<uint8_t>(c.state.kind);
    w.RightClick = static_cast<uint8_t>(c.state.right);
    w.ClickCount = c.state.count;
    EXPECT_EQ(Cond(std::string("(") + c.predicate + ")"), c.value);
    // The same predicate as a statement: true follows the transition, false skips.
    w.Session->CurLine = 0;
    w.Transition = "5";
    RunStatement(c.predicate);
    EXPECT_EQ(w.Session->CurLine, c.value ? 4 : 1);
    w.Transition.Clear();
  }
}

TEST_F(ConditionsTest, RegionPredicates) {
  TScrnWindow& w = *screen_;
  SaveFile& s = *w.Session;
  s.DragX = 50;
  s.DragY = 30;
  EXPECT_TRUE(Cond("(in(point,box))"));
  s.DragX = 5;
  EXPECT_FALSE(Cond("(in(point,box))"));
  EXPECT_TRUE(Cond("(in((0,0,1,1),box))"));  // a literal collects no point
  s.DragRect = {20, 20, 60, 40};
  EXPECT_TRUE(Cond("(in(rect,box))"));
  // This rectangle starts at the same corner as the one that passed but reaches x = 120. Partial
  // overlap is not enough for "in": the whole rectangle must lie inside.
  s.DragRect = {20, 20, 120, 40};
  EXPECT_FALSE(Cond("(in(rect,box))"));
  // The name zero takes its rectangle from MovedRect, so changing that field alone flips the
  // answer.
  w.MovedRect = {20, 20, 30, 30};
  EXPECT_TRUE(Cond("(in(zero,box))"));
  w.MovedRect = {0, 0, 30, 30};
  EXPECT_FALSE(Cond("(in(zero,box))"));
  // The rectangles share only the edge x = 10, which is no overlap; widening the first to 11 makes
  // them share column 10.
  EXPECT_FALSE(Cond("(over((0,0,10,10),(10,0,20,10)))"));
  EXPECT_TRUE(Cond("(over((0,0,11,10),(10,0,20,10)))"));
  EXPECT_FALSE(Cond("(over(box,tri))"));
  EXPECT_TRUE(Cond("(over(tri,(0,0,5,5)))"));
  EXPECT_FALSE(Cond("(over(point,box))"));
  EXPECT_TRUE(w.RegionPoints.empty());
}

TEST_F(ConditionsTest, RegionSectionErrors) {
  // The exit arrives as an exception, so the same screen serves all the checks here.
  EXPECT_EQ(ScriptErrorOf([&] { Cond("(over(nolabel,box))"); }), "Идентификатор не найден"_cp1251);
  EXPECT_EQ(ScriptErrorOf([&] { Cond("(over(huge,box))"); }), "Идентификатор не найден"_cp1251);
  EXPECT_EQ(ScriptErrorOf([&] { Cond("(over(negative,box))"); }), "Идентификатор не найден"_cp1251);
  // The label must match whole: box does not find box1's section, nor box1 box's.
  EXPECT_TRUE(Cond("(over(box1,(0,0,1,1)))"));
}

TEST_F(ConditionsTest, MissingRegionFile) {
  // Only a [script] section is given, so this course has no region file. The second folder name
  // keeps the region file of the course from SetUp out of reach.
  BuildCourse("[script]\nframe welcome\n| readall | |\n", "KURS2");
  Screen();
  EXPECT_EQ(ScriptErrorOf([&] { Cond("(over(box,box))"); }), "Не найден файл region.sit"_cp1251);
}

TEST_F(ConditionsTest, MalformedConditionsEndCleanly) {
  // Each either gives a value or ends in the script error report; none reads
  // past the statement (the sanitizers watch).
  std::string long_tail(300, '(');
  for (std::string condition : {"(a>1", "((", "(", "(in(box", "(find(s,\"x", "(m_clicked(box", "(over((1,2",
                                "(a>1)and", "(a>1)or(", "(isprint(", "(s=\"abc", long_tail.c_str()}) {
    SCOPED_TRACE(condition);
    // ExpectExit does not fit here, because it counts a normal return as a failure and these texts
    // may also yield a value.
    try {
      Value(condition);
    } catch (const ProcessExit& e) {
      EXPECT_EQ(e.code, 1);
    }
  }
}

TEST_F(ConditionsTest, FindAndIsPrint) {
  TScrnWindow& w = *screen_;
  RunStatement("string ab=\"ab\"");
  RunStatement("int n=12");
  EXPECT_TRUE(Cond("(find(s,\"bc\"))"));
  EXPECT_FALSE(Cond("(find(s,\"x\"))"));
  EXPECT_TRUE(Cond("(find(s,ab))"));
  // n holds 12, yet its digits are not searched: an integer variable gives false.
  EXPECT_FALSE(Cond("(find(n,\"1\"))"));

  platform::ActivateLayout("00000419");  // the layout the predicates read
  EXPECT_TRUE(Cond("(isprint(rus))"));
  EXPECT_FALSE(Cond("(isprint(lat))"));
  platform::ActivateLayout("00000409");
  EXPECT_TRUE(Cond("(isprint(lat))"));
  // A layout name that is not known answers false instead of raising a script error.
  EXPECT_FALSE(Cond("(isprint(xyz))"));
  struct Case {
    const char* key;
    bool printable;
  } keys[] = {{"A", true},        {"CONTROL+A", false}, {"SHIFT+A", true}, {"NUMPAD5", true},
              {"F5", false},      {"MENU+X", false},    {"DIVIDE", true},  {"SHIFT+F5", false},
              {"", false}};
  for (const Case& k : keys) {
    // With empty parentheses isprint judges the key variable. SHIFT keeps a letter printable,
    // CONTROL and MENU do not, and an empty key is not printable.
    w.Session->StrValues[kVarKey] = k.key;
    EXPECT_EQ(Cond("(isprint())"), k.printable) << k.key;
  }
}

}  // namespace
}  // namespace enginetest
