// Substitution, argument readers, expressions, declarations and string statements.
#include <climits>
#include <cstring>
#include <fstream>

#include "engine_fixture.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace enginetest {
namespace {

// Runs single script statements against a started course and checks what they leave in the
// session's variable slots. SetUp starts a one-frame run, so screen_ and its Session exist before
// a test body begins. Statements go in through RunStatement, and values come back by name through
// Int and Str, or by slot number where the placing itself is tested. The first variable a test
// declares lands in slot 21, which several tests rely on.
class VariablesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Start("[script]\nframe welcome\n| readall | |\n");
  }
};

TEST_F(VariablesTest, IntegerExpressions) {
  // The type word needs no space after it: this declares s with the value 12. The string t below
  // holds digits, which an expression turns into a number, so t+1 is 13.
  RunStatement("ints=12");
  RunStatement("string t=\"12\"");
  struct Case {
    const char* expression;
    int value;
  } cases[] = {
      {"8-3-2", 3},      {"8-3+2", 7},    {"8*4/2", 16},        {"8/4*2", 4},
      {"2+3*4", 14},     {"(2+3)*4", 20}, {"-5", -5},           {"+5", 5},
      {"t+1", 13},       {"s*2", 24},     {"7/2", 3},           {"-7/2", -3},
      {"2147483647+1", INT_MIN},          {"0-2147483647-1", INT_MIN},
      {"65536*65536", 0}, {"((1+2)*(3+4))", 21},
  };
  // Operators of equal rank go from left to right (8/4*2 is 4, not 1), division cuts toward zero,
  // and results wrap at 32 bits: 65536*65536 is 2^32, which leaves 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    RunStatement(std::string("x=") + c.expression);
    EXPECT_EQ(Int("x"), c.value);
  }
}

TEST_F(VariablesTest, MalformedExpressionsAreScriptErrors) {
  struct Case {
    const char* statement;
    const char* message;
  } cases[] = {
      {"x=5/0", "Деление на ноль"},
      {"x=5+", "Ошибка в выражении"},
      {"x=", "Ошибка в выражении"},
      {"x=(5", "Ошибка в выражении"},
      {"x=5)", "Ошибка в выражении"},
      {"x=2*-3", "Ошибка в выражении"},
      {"x=()", "Ошибка в выражении"},
      {"x=nope+1", "Неизвестная переменная nope"},
  };
  // A sign may open an expression, as -5 does above, but may not follow an operator, so 2*-3 is
  // refused. Assigning to the new name x is allowed; reading the unknown name nope is not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    EXPECT_EQ(ScriptErrorOf([&] { RunStatement(c.statement); }), Cp(c.message));
  }
}

TEST_F(VariablesTest, Substitution) {
  TScrnWindow& w = *screen_;
  RunStatement("count=7");
  RunStatement("string s=\"ab\"");
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"n=<<<count>>>!", "n=7!"},
      {"<<<s>>><<<s>>>", "abab"},
      {"<<nope", "<<nope"},
      {"a<b", "a<b"},
      {"end<<", "end"},
      {"end<", "end"},
      {"<<<x", "<<<x"},
      {"<<<s>>", "<<<s>>"},
  };
  // Only a complete <<<name>>> is replaced, and an unfinished one stays as written. One or two "<"
  // at the very end of the text are dropped.
  for (const Case& c : cases) EXPECT_STREQ(w.SubstVars(c.text), c.want) << c.text;
  EXPECT_EQ(ScriptErrorOf([&] { w.SubstVars("<<<nope>>>"); }), "Неизвестная переменная nope"_cp1251);
}

TEST_F(VariablesTest, SubstitutionIsOnePass) {
  RunStatement("string m");
  // Slot 21 belongs to m, the first string declared. The marker stored in it must come out
  // untouched, so substituted text is not scanned again.
  screen_->Session->StrValues[21] = "<<<count>>>";
  EXPECT_STREQ(screen_->SubstVars("<<<m>>>"), "<<<count>>>");
}

TEST_F(VariablesTest, StripSpacesKeepsLiterals) {
  TScrnWindow& w = *screen_;
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"if (x > 1)", "if(x>1)"},
      {"s = \"a b\" + t", "s=\"a b\"+t"},
      {"s=\"say \\\" a b\\\" c\"", "s=\"say \\\" a b\\\" c\""},
      {"s=\"x\\\"+ y", "s=\"x\\\"+y"},
  };
  // StripSpaces edits in place, hence the writable copy. A quote after a backslash normally stays
  // inside the literal, but in the last text the one before the plus ends it, so the space before
  // y goes.
  for (const Case& c : cases) {
    char buf[100];
    std::strcpy(buf, c.text);
    w.StripSpaces(buf);
    EXPECT_STREQ(buf, c.want) << c.text;
  }
}

TEST_F(VariablesTest, StringExpressions) {
  RunStatement("string a=\"x\"");
  RunStatement("int n=120");
  RunStatement("res=\"first\"");
  struct Case {
    const char* statement;
    const char* var;
    const char* want;
  } cases[] = {
      {"a=\"a\"+n+\"b\"", "a", "a120b"},
      {"a=\"q\\\"uote\"", "a", "q\"uote"},
      {"a=a+a", "a", "q\"uoteq\"uote"},
      {"a=\"end\"}", "a", "end"},
  };
  // The cases share a and depend on their order: the third doubles what the second stored. The "}"
  // after the closing quote in the last one is ignored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    RunStatement(c.statement);
    EXPECT_EQ(Str(c.var), c.want);
  }
  // The first "res" slot took the value; readers see the last one.
  EXPECT_EQ(screen_->Session->StrValues[6], "first");
  EXPECT_EQ(Str("res"), "");
}

TEST_F(VariablesTest, LongValuesAreCut) {
  RunStatement("string a=\"0123456789012345678901234567890123456789\"");
  // The length goes 40, 80, then 160 cut to 127, then 254 cut to 127 again. Names are cut too, to
  // 14 characters.
  for (int i = 0; i < 3; ++i) RunStatement("a=a+a");
  EXPECT_EQ(Str("a").size(), 127u);
  RunStatement("int averyveryverylongname=1");
  EXPECT_EQ(screen_->Session->IntNames[21], "averyveryveryl");
}

TEST_F(VariablesTest, DeclarationsTakeNewSlots) {
  SaveFile& s = *screen_->Session;
  RunStatement("int a");
  EXPECT_EQ(s.IntNames[21], "a");
  // IntCount is the index of the last slot taken, not one past it.
  EXPECT_EQ(s.IntCount, 21);
  RunStatement("a=5");
  RunStatement("int a=2");  // a second slot; readers see it, assignments go to the first
  EXPECT_EQ(s.IntCount, 22);
  EXPECT_EQ(Int("a"), 2);
  RunStatement("a=9");
  EXPECT_EQ(s.IntValues[21], 9);
  EXPECT_EQ(Int("a"), 2);
  RunStatement("string t=\"v\"");
  EXPECT_EQ(s.StrNames[21], "t");
  EXPECT_EQ(Str("t"), "v");
}

TEST_F(VariablesTest, BracketedDeclarationsEndAtTheBracket) {
  // Each bracket closes its own statement, and they run in order, so y sees x as 4.
  RunStatement("[intx][x=4][string q=\"w\"][y=x*2]");
  EXPECT_EQ(Int("x"), 4);
  EXPECT_EQ(Int("y"), 8);
  EXPECT_EQ(Str("q"), "w");
}

TEST_F(VariablesTest, SlotTwoHundredIsRefused) {
  SaveFile& s = *screen_->Session;
  // The first declaration takes slot 21, so each name carries its slot number and v199 fills the
  // last one allowed. A refused declaration leaves IntCount alone, and an assignment that would
  // create a variable meets the same limit.
  for (int i = 21; i < 200; ++i) RunStatement("int v" + std::to_string(i));
  EXPECT_EQ(s.IntCount, 199);
  EXPECT_EQ(ScriptErrorOf([&] { RunStatement("int over"); }), "Слишком много переменных"_cp1251);
  EXPECT_EQ(s.IntCount, 199);
  EXPECT_EQ(ScriptErrorOf([&] { RunStatement("newvar=1"); }), "Слишком много переменных"_cp1251);
}

TEST_F(VariablesTest, IntArguments) {
  TScrnWindow& w = *screen_;
  RunStatement("int n=42");
  RunStatement("string s=\"7\"");
  w.Statement = "f(0,n,12)";
  // Index 2 is just past "f(". Each IntArg call reads up to the given end character and moves
  // ArgPos beyond it, so arguments must be read in order.
  w.ArgPos = 2;
  EXPECT_EQ(w.IntArg(","), 0);
  EXPECT_EQ(w.IntArg(","), 42);
  EXPECT_EQ(w.IntArg(")"), 12);
  w.Statement = "f(s)";
  w.ArgPos = 2;
  // A string variable is refused here even when it holds digits, unlike in an expression.
  EXPECT_EQ(ScriptErrorOf([&] { w.IntArg(")"); }), "неопределенный параметр"_cp1251);
}

TEST_F(VariablesTest, StringStatements) {
  RunStatement("string s=\"Привет Мир\""_cp1251);
  RunStatement("upper(s)");
  EXPECT_EQ(Str("s"), "ПРИВЕТ МИР"_cp1251);
  RunStatement("lower(s)");
  EXPECT_EQ(Str("s"), "привет мир"_cp1251);
  RunStatement("delspace(s)");
  EXPECT_EQ(Str("s"), "приветмир"_cp1251);
  RunStatement("strlen(s)");
  EXPECT_EQ(Int("length"), 9);
  // The start counts from 0 and the length is cut at the end of the text: from 6, only three of
  // the nine characters remain. A length of 0 leaves the string as it was, while a start past the
  // end empties it.
  RunStatement("substr(s,6,10)");
  EXPECT_EQ(Str("s"), "мир"_cp1251);
  RunStatement("substr(s,1,0)");
  EXPECT_EQ(Str("s"), "мир"_cp1251);
  RunStatement("substr(s,9,2)");
  EXPECT_EQ(Str("s"), "");
  RunStatement("int n=3");
  // An integer variable is no error for strlen; it gives length 0.
  RunStatement("strlen(n)");
  EXPECT_EQ(Int("length"), 0);
  EXPECT_EQ(ScriptErrorOf([&] { RunStatement("upper(nope)"); }), "Неизвестная переменная nope"_cp1251);
}

TEST_F(VariablesTest, GlobAssignmentIsStored) {
  RunStatement("glob2=\"kept\"");
  // The file is read while the run is still open, so the assignment itself must have written it.
  // The value of glob2 starts at byte 128 and ends with a NUL.
  std::ifstream in(course_dir_ / "globs.dat", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(bytes.size(), 384u);
  EXPECT_STREQ(bytes.c_str() + 128, "kept");
  // The next run of the course starts with it.
  Screen();
  EXPECT_EQ(Str("glob2"), "kept");
}

}  // namespace
}  // namespace enginetest
