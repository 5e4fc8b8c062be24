// Whole scripts run by the statement loop, with the frame, line and variables
// checked at each stop.
#include "engine_fixture.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace enginetest {
namespace {

class LoopTest : public EngineTest {};

TEST_F(LoopTest, TransitionFormsAndReturn) {
  TScrnWindow& w = Start(ReadSource("transitions.src"));
  EXPECT_EQ(w.Session->CurLine, 1);
  EXPECT_EQ(Int("x"), 1);
  EXPECT_EQ(w.InputBlocked, 1);

  w.RunScript();  // "4": line 4, then goto 7
  EXPECT_EQ(w.Session->CurLine, 6);
  EXPECT_EQ(Int("x"), 11);

  w.RunScript();  // "+next": the next line; "0": the next line
  EXPECT_EQ(w.Session->CurLine, 8);
  EXPECT_EQ(Int("x"), 12);

  w.RunScript();  // into "sub", back with "return" to the line after the jump
  EXPECT_EQ(Int("y"), 3);
  EXPECT_EQ(w.CurCadr, 0);
  EXPECT_EQ(w.Session->CadrName, "welcome");
  EXPECT_EQ(w.Session->CurLine, 10);
  EXPECT_EQ(Int("x"), 24);
  EXPECT_EQ(w.Cadrs[1].CallerCadr, -1);
  EXPECT_EQ(w.Cadrs[1].CallerLine, -1);
}

TEST_F(LoopTest, NextLineByEveryTransitionForm) {
  BuildCourse("[script]\nframe welcome\n| readall | |\n| readall | |\n| readall | |\nframe other\n| readall | |\n"
              "frame 05\n| readall | |\n");
  TScrnWindow& w = Screen();
  struct Case {
    const char* transition;
    int line;   // the result of NextLine from line 2
    int cadr;   // the current frame afterwards
  } cases[] = {
      {"", 3, 0},        {"+other", 3, 0}, {"0", 3, 0},      {"4", 3, 0},      {"3abc", 2, 0},
      {"goto 6", 5, 0},  {"goto 6+x", 5, 0}, {"gotoX7", 6, 0}, {"other", 0, 1}, {"other+1", 0, 1},
      {"05", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transition);
    w.CurCadr = 0;
    w.Session->CadrName = "welcome";
    w.Session->CurLine = 2;
    w.Transition = c.transition;
    EXPECT_EQ(w.NextLine(), c.line);
    EXPECT_EQ(w.CurCadr, c.cadr);
  }
  w.Session->CurLine = -1;
  w.Transition = "5";
  EXPECT_EQ(w.NextLine(), 0);  // a fresh frame starts at its first line
}

TEST_F(LoopTest, TransitionsTakeVariables) {
  // Substituted when the line is prepared, before its statement runs.
  TScrnWindow& w = Start("[script]\nframe welcome\n| int n=5 | |\n| n=n-1 | <<<n>>> |\n| readall | |\n"
                         "| readall | |\n| readall | |\n");
  EXPECT_EQ(w.Session->CurLine, 4);
}

TEST_F(LoopTest, BlocksSkipToTheirClosingLine) {
  TScrnWindow& w = Start(ReadSource("blocks.src"));
  EXPECT_EQ(w.Session->CurLine, 8);
  EXPECT_EQ(Int("a"), 7);
}

TEST_F(LoopTest, BracketedLineAndJoinedStatement) {
  TScrnWindow& w = Start(ReadSource("joined.src"));
  EXPECT_EQ(Int("c"), 1);
  EXPECT_EQ(Int("b"), 12);
  EXPECT_EQ(w.Session->CurLine, 6);
  EXPECT_EQ(w.Session->MessageName, "m1:\n");  // opened without waiting for it
  EXPECT_NE(w.PendingElements & 1, 0);
}

TEST_F(LoopTest, ABracketedLineIgnoresStatementsItDoesNotKnow) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| int n=0 | |\n| [nosuch(1)][n=5][readall] | |\n"
                         "| readall | |\n");
  EXPECT_EQ(Int("n"), 5);
  EXPECT_EQ(w.Session->CurLine, 2);
  EXPECT_EQ(w.RunEnded, 0);
}

// A script that keeps running without reaching a wait ends in a script error
// at the statement past the limit, so it cannot freeze the classroom. The
// first entry reaches its wait with the limit's last statement and waits; the
// next entry counts anew and runs one statement too many.
TEST_F(LoopTest, StatementsWithoutAWaitAreBounded) {
  const std::string p = std::to_string((kMaxStatementsWithoutWait - 4) / 2);
  TScrnWindow& w = Start("[script]\nframe welcome\n| int n=0 | |\n| int m=" + p + " | |\n| n=n+1 | |\n| if(n<m) | 3 |\n"
                         "| rem: | |\n| readall | |\n| m=m+" + p + " | |\n| rem: | |\n| goto | 3 |\n");
  EXPECT_EQ(w.Session->CurLine, 5);
  EXPECT_EQ(w.InputBlocked, 1);
  EXPECT_EQ(Int("n"), (kMaxStatementsWithoutWait - 4) / 2);
  const ProcessExit e = ExpectExit([&] { w.RunScript(); });
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.box_title, "Ошибка"_cp1251);
  EXPECT_EQ(e.box_text, Cp("Бесконечный цикл без ожидания\r\nКадр - welcome\r\nстрока - 6\r\nreadall"));
  EXPECT_EQ(Int("n"), kMaxStatementsWithoutWait - 4);
}

TEST_F(LoopTest, ErrorInJoinedStatementNamesItsLastLine) {
  ProcessExit e = ExpectExit([&] {
    Start("[script]\nframe welcome\n| int q=1 | |\n| q=nope+: | |\n| 1: | |\n| 2 | |\n| readall | |\n");
  });
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.box_title, "Ошибка"_cp1251);
  EXPECT_EQ(e.box_text, std::string("Неизвестная переменная nope\r\nКадр - welcome\r\nстрока - 4\r\nq=nope+12"_cp1251));
}

TEST_F(LoopTest, DropFlagRemovesThePictureOfTheFrameLeft) {
  BuildCourse(ReadSource("frames.src"));
  TouchPicture("pic1.bmp");
  TouchPicture("pic2.bmp");
  TScrnWindow& w = Screen();
  w.StartWelcome();
  EXPECT_EQ(w.Session->Matrices[0].Name, "welcome");
  EXPECT_EQ(w.Session->Matrices[0].File, "pic1.bmp");
  w.RunScript();
  EXPECT_EQ(w.Session->CurLine, 1);
  w.RunScript();  // leaves by "other" with the drop flag
  EXPECT_EQ(w.CurCadr, 1);
  // The frame's own picture went first, so the new one takes its slot.
  EXPECT_EQ(w.Session->Matrices[0].Name, "other");
  EXPECT_EQ(w.Session->Matrices[0].Rect.left, 10);
  EXPECT_EQ(w.Session->Matrices[1].Level, -1);
  EXPECT_EQ(w.Cadrs[1].CallerCadr, 0);
  EXPECT_EQ(w.Cadrs[1].CallerLine, 1);
  w.RunScript();  // called(3): line 3 of the caller, the frame's own picture removed
  EXPECT_EQ(w.CurCadr, 0);
  EXPECT_EQ(w.Session->CadrName, "welcome");
  EXPECT_EQ(w.Session->CurLine, 2);
  for (const auto& m : w.Session->Matrices) EXPECT_EQ(m.Level, -1);
}

TEST_F(LoopTest, JumpWithoutDropKeepsTheOldPicture) {
  BuildCourse("[script]\nframe welcome pic1 0 0\n| readall | keep |\nframe keep pic3 0 0\n| readall | |\n");
  TouchPicture("pic1.bmp");
  TouchPicture("pic3.bmp");
  TScrnWindow& w = Screen();
  w.StartWelcome();
  w.RunScript();
  w.RunScript();
  EXPECT_EQ(w.Session->Matrices[0].Name, "welcome");
  EXPECT_EQ(w.Session->Matrices[1].Name, "keep");
  EXPECT_GT(w.Session->Matrices[1].Level, w.Session->Matrices[0].Level);
}

TEST_F(LoopTest, MissingPictureIsAScriptError) {
  BuildCourse("[script]\nframe welcome nopic 0 0\n| readall | |\n");
  TScrnWindow& w = Screen();
  // The picture reader reports first, naming the file.
  EXPECT_EQ(ScriptErrorOf([&] { w.StartWelcome(); }), "Невозможно прочитать файл nopic.bmp"_cp1251);
}

// Each row: a frame "welcome" entered at line 0 and run to its first stop.
struct CalledCase {
  const char* name;
  const char* lines;  // the frame's lines after its first readall
  int stop_line;      // 0-based line of the wait reached after the first resume
};

TEST_F(LoopTest, CalledArgumentsPickTheCallerLine) {
  const CalledCase cases[] = {
      {"argument 3", "| called(3) | |", 2},
      {"no argument", "| called | |", 0},
      {"argument 0", "| called(0) | |", 0},
      {"argument -4", "| called(-4) | |", 0},
  };
  for (const CalledCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string source = "[script]\nframe welcome\n| readall | other |\n| readall | |\n| readall | |\n"
                         "frame other\n" + std::string(c.lines) + "\n";
    TScrnWindow& w = Start(source);
    w.RunScript();
    EXPECT_EQ(w.CurCadr, 0);
    EXPECT_EQ(w.Session->CurLine, c.stop_line);
  }
}

TEST_F(LoopTest, CalledAndReturnWithoutCallerAdvanceTwice) {
  // "called" in a frame never entered by a jump must not use frame -1.
  for (const char* statement : {"called(3)", "return"}) {
    SCOPED_TRACE(statement);
    TScrnWindow& w = Start(std::string("[script]\nframe welcome\n| int n=0 | |\n| ") + statement +
                           " | |\n| n=1 | |\n| readall | |\n");
    EXPECT_EQ(w.CurCadr, 0);
    EXPECT_EQ(w.Session->CurLine, 3);
    EXPECT_EQ(Int("n"), 0);
  }
}

TEST_F(LoopTest, ReadAllForms) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| readall(300) | |\n| d_readall | |\n| readall(next) | |\n"
                         "| rem: passed over | |\n| readall(0) | |\n| t_readall(n) | |\n");
  ASSERT_EQ(w.ArmedTimers.size(), 1u);
  EXPECT_EQ(w.ArmedTimers[0].id, 602);
  EXPECT_EQ(w.ArmedTimers[0].period_ms, 300);
  EXPECT_EQ(Str("key"), "VOID");
  EXPECT_EQ(w.DblClickOn, 0);
  w.RunScript();
  EXPECT_EQ(w.Session->CurLine, 1);
  EXPECT_EQ(w.DblClickOn, 1);
  EXPECT_EQ(w.TrplClickOn, 0);
  EXPECT_EQ(w.ArmedTimers[0].period_ms, 200);
  w.RunScript();  // a name: stored, no wait
  EXPECT_EQ(Str("excadr"), "next");
  EXPECT_EQ(w.Session->CurLine, 3);
  w.RunScript();  // the entry steps past line 3 without running it
  EXPECT_EQ(Str("excadr"), "0");
  EXPECT_EQ(w.Session->CurLine, 5);
}

TEST_F(LoopTest, TripleClickWaitTakesAnIntegerVariable) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| int n=450 | |\n| t_readall(n) | |\n");
  EXPECT_EQ(w.TrplClickOn, 1);
  EXPECT_EQ(w.ArmedTimers[0].period_ms, 450);
}

TEST_F(LoopTest, EndStopsTheRun) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| int note=0 | |\n| end | |\n| x=1 | |\n");
  EXPECT_EQ(w.RunEnded, 1);
  EXPECT_EQ(w.Session->CurLine, 1);
  w.RunScript();  // an ended run does not run on
  EXPECT_EQ(w.Session->CurLine, 1);
}

TEST_F(LoopTest, EndInAnAttestationHandsOverItsCounts) {
  BuildCourse("[script]\nframe welcome\n| readall | |\n[attestation]\nframe welcome\n| note=3 | |\n| end | |\n");
  TScrnWindow& w = Screen(true);
  w.Session->QuestionIndex = 4;
  w.StartWelcome();
  w.RunScript();
  EXPECT_EQ(AttTasksTotal, 4);
  EXPECT_EQ(AttTasksDone, 3);
}

TEST_F(LoopTest, ReadMouseAndReadKeyPassOn) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| readmouse | 3 |\n| x=1 | |\n| readkey | |\n| readall | |\n");
  EXPECT_EQ(w.Session->CurLine, 3);
}

TEST_F(LoopTest, LinePastTheFrameEndsTheRun) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| int x=1 | 9 |\n| readall | |\n");
  EXPECT_EQ(w.RunEnded, 1);
}

TEST_F(LoopTest, BlockWithoutClosingLineStopsAtTheFrameEnd) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| int a=0 | |\n| if(a>1){ | |\n| a=5 | |\n| a=6 | |\n");
  EXPECT_EQ(Int("a"), 0);
  EXPECT_EQ(w.RunEnded, 1);
}

TEST_F(LoopTest, ScriptErrors) {
  struct Case {
    const char* name;
    const char* lines;
    const char* message;
  } cases[] = {
      {"unknown statement", "| foo | |", "Неизвестный оператор"},
      {"goto with empty transition", "| goto | |", "переход не распознан"},
      {"goto 0", "| goto | 0 |", "переход не распознан"},
      {"frame name 05", "| rem: x | |\n| x=1 | 05 |", "переход не распознан"},
      {"failed argument check", "| in(a | |", "Неизвестный первый регион"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string source = std::string("[script]\nframe welcome\n") + c.lines + "\n| readall | |\n";
    EXPECT_EQ(ScriptErrorOf([&] { Start(source); }), Cp(c.message));
  }
}

TEST_F(LoopTest, ErrorReportText) {
  ProcessExit e = ExpectExit([&] { Start("[script]\nframe welcome\n| rem: a | |\n| foo bar | |\n"); });
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.box_text, std::string("Неизвестный оператор\r\nКадр - welcome\r\nстрока - 2\r\nfoobar"_cp1251));
  EXPECT_EQ(screen_->RunEnded, 1);
}

TEST_F(LoopTest, WelcomeMissing) {
  BuildCourse("[script]\nframe other\n| readall | |\n");
  TScrnWindow& w = Screen();
  EXPECT_EQ(ScriptErrorOf([&] { w.StartWelcome(); }), "отсутствует кадр welcome"_cp1251);
}

// A picture that cannot be read is reported with its file at the line whose
// statement needed it: the jump's own line for the picture of the frame it
// jumps to; the welcome frame's first line at the start of the run.
TEST_F(LoopTest, MissingPictureNamesTheFileAndTheLineThatNeededIt) {
  struct Case {
    const char* name;
    const char* source;
    const char* text;
  } cases[] = {
      {"welcome", "[script]\nframe welcome nopic\n| int a=1 | |\n| readall | |\n",
       "Невозможно прочитать файл nopic.bmp\r\nКадр - welcome\r\nстрока - 1\r\nint a=1"},
      {"a jump", "[script]\nframe welcome\n| int a=1 | |\n| goto | other |\nframe other nopic\n| readall | |\n",
       "Невозможно прочитать файл nopic.bmp\r\nКадр - welcome\r\nстрока - 2\r\ngoto"},
      {"a jump by a condition's transition",
       "[script]\nframe welcome\n| int a=1 | |\n| if(a=1) | other |\nframe other nopic\n| readall | |\n",
       "Невозможно прочитать файл nopic.bmp\r\nКадр - welcome\r\nстрока - 2\r\nif(a=1)"},
      {"an overlay", "[script]\nframe welcome\n| int a=1 | |\n| write(10,20,_mail) | |\n| readall | |\n",
       "Матрица не существует: файл mail.bmp\r\nКадр - welcome\r\nстрока - 2\r\nwrite(10,20,_mail)"},
      {"a frame's picture as an overlay",
       "[script]\nframe welcome\n| write(10,20,inbox) | |\n| readall | |\nframe inbox mailbox\n| readall | |\n",
       "Матрица не существует: файл mailbox.bmp\r\nКадр - welcome\r\nстрока - 1\r\nwrite(10,20,inbox)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProcessExit e = ExpectExit([&] { Start(c.source); });
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.box_text, Cp(c.text));
  }
}

TEST_F(LoopTest, DelMessageForms) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| readall | |\n");
  w.Session->MessageName = "m1:\n";
  w.MessageShown = 1;
  RunStatement("delmessage");
  EXPECT_EQ(w.MessageShown, 0);
  w.TaskBoxShown = 1;
  w.Session->TaskBoxName = "t1";
  RunStatement("delmessage(task)");
  EXPECT_EQ(w.TaskBoxShown, 0);
  w.Session->TaskListRect = {1, 1, 5, 5};
  w.Session->TaskCount = 2;
  w.Session->LastTaskName = "t2:\n";
  RunStatement("delmessage(menu)");
  EXPECT_TRUE(w.Session->LastTaskName.empty());
  EXPECT_TRUE(w.Session->TaskListRect.IsEmpty());
  EXPECT_EQ(w.Session->TaskCount, 2) << "kept until the next list is opened";
}

}  // namespace
}  // namespace enginetest
