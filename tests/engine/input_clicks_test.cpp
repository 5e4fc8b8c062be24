// The input routing against the double-click time: clicks, keys and the
// answer-log lines they leave, on a screen without a window. The screen's
// timers fire on the headless screen's virtual clock.
#include <fstream>
#include <string>

#include "engine/run/answer_line.h"
#include "engine_fixture.h"
#include "platform/headless/headless_screen.h"
#include "platform/input/caret.h"
#include "platform/input/input_router.h"

namespace enginetest {
namespace {

// Windows virtual-key codes. A letter's code is its capital's ASCII value, so kKeyA + 25 is Z.
constexpr int kShift = 16, kControl = 17, kAlt = 18, kKeyA = 65, kF12 = 123;

// Tests call the window's event handlers directly and then run the virtual clock, because a click
// or key may finish only when a timer fires. Timer 602 opens input for the next wait and timer 601
// completes a click or key. The usual order is Waiting, events, Fire601 if the answer is delayed,
// CloseAnswerLog, Lines.
class InputTest : public EngineTest {
 public:
  TScrnWindow& W() { return *screen_; }
  void SetUp() override {
    EngineTest::SetUp();
    platform::HeadlessScreen::Install().echo_message_boxes = false;
    // The expected periods of timer 601, 500 and 501, follow from this value.
    platform::SetDoubleClickTime(500);
  }
  // A course whose welcome frame waits with the given statement, then again.
  TScrnWindow& Waiting(const std::string& wait) {
    // Three equal waits at statement indexes 0, 1 and 2. A test may answer two and the script
    // still has a wait to stop at, with CurLine telling how many were answered.
    BuildCourse("[script]\nframe welcome\n| " + wait + " | |\n| " + wait + " | |\n| " + wait + " | |\n");
    TScrnWindow& w = Screen();
    CreateWindow();
    // The log must be open before the script runs, since RunScript writes the start line that
    // Lines() skips.
    EXPECT_TRUE(w.OpenAnswerLog(true));
    w.StartWelcome();
    w.RunScript();  // the start line, then the first wait
    Reopen();
    return w;
  }
  bool Armed(int id) {
    for (const auto& t : screen_->ArmedTimers)
      if (t.id == id) return true;
    return false;
  }
  // Gives -1 for a timer that is not armed, which no expected period equals.
  int Period(int id) {
    for (const auto& t : screen_->ArmedTimers)
      if (t.id == id) return t.period_ms;
    return -1;
  }
  // Lets the clock run until timer 602 has reopened input.
  void Reopen() {
    // A failed ASSERT leaves only this helper, not the calling test, but it does keep the clock
    // from being run with a period of -1.
    ASSERT_TRUE(Armed(602));
    platform::HeadlessScreen::Current()->Wait(Period(602));
    ASSERT_EQ(screen_->InputBlocked, 0);
  }
  // Lets the clock run until timer 601 has completed the click or key.
  void Fire601() {
    ASSERT_TRUE(Armed(601));
    platform::HeadlessScreen::Current()->Wait(Period(601));
    EXPECT_FALSE(Armed(601));
  }
  void Press(int x, int y) { screen_->EvLButtonDown({x, y}); }
  void Release(int x, int y) { screen_->EvLButtonUp({x, y}); }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  // The sequence Windows sends: the second press arrives as a double-click message in place of a
  // button-down, and a second release follows it.
  void DoubleClick(int x, int y) {
    Click(x, y);
    screen_->EvLButtonDblClk({x, y});
    Release(x, y);
  }
  // The lines of answers.txt after the start line, cut at their first zero.
  std::vector<std::string> Lines() {
    std::string all = Read("answers.txt");
    std::vector<std::string> out;
    // The file is a row of fixed-size records. Starting one record in skips the start line, and an
    // incomplete record at the end is not read.
    for (size_t at = kAnswerLineSize; at + kAnswerLineSize <= all.size(); at += kAnswerLineSize) {
      std::string cell = all.substr(at, kAnswerLineSize);
      out.push_back(cell.substr(0, cell.find('\0')));
    }
    return out;
  }
  std::string Read(const std::string& name) {
    // Binary mode keeps the zeros that fill the records and the \r\n that the expected lines
    // contain.
    std::ifstream in(course_dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// In an answer line the frame name is followed by the index of the answered statement, the number
// of presses in brackets and the click point. "welcome,0,[2],30,40" is thus a double click at
// 30,40 that answered the first wait.
TEST_F(InputTest, ClicksAgainstTheDoubleClickTime) {
  struct Case {
    const char* name;
    const char* wait;
    // A lambda without captures converts to this pointer. It reaches the helpers through an
    // InputTest reference, which is why the fixture's members are public: protected ones would be
    // refused here.
    void (*act)(InputTest&);
    const char* line;
  } cases[] = {
      {"readall resumes at the release", "readall", [](InputTest& t) { t.Click(120, 45); },
       "welcome,0,[1],120,45,key=VOID,keys=,menu=,rnd=0,time=0,count=0\r\n"},
      {"d_readall single click waits the double-click time", "d_readall",
       [](InputTest& t) {
         t.Click(120, 45);
         EXPECT_EQ(t.Period(601), 501);
         EXPECT_EQ(t.W().Session->CurLine, 0);  // not yet resumed
         t.Fire601();
       },
       "welcome,0,[1],120,45,key=VOID,keys=,menu=,rnd=0,time=0,count=0\r\n"},
      {"d_readall double click resumes at once", "d_readall", [](InputTest& t) { t.DoubleClick(30, 40); },
       "welcome,0,[2],30,40,key=VOID,keys=,menu=,rnd=0,time=0,count=0\r\n"},
      {"t_readall third press counts three", "t_readall",
       [](InputTest& t) {
         // The double click does not resume t_readall but leaves 500 ms for a third press. The
         // clock stands still until Fire601, so the next click falls within that time, and the
         // line carries its point, 31,41, instead of the first one.
         t.DoubleClick(30, 40);
         EXPECT_EQ(t.Period(601), 500);
         t.Click(31, 41);
         t.Fire601();
       },
       "welcome,0,[3],31,41,key=VOID,keys=,menu=,rnd=0,time=0,count=0\r\n"},
      {"key alone has no click point", "readall",
       [](InputTest& t) {
         // The key-down supplies key=A and the character event keys=a. The key's release alone
         // does not finish the answer; timer 601 does.
         t.W().EvKeyDown(kKeyA);
         t.W().EvChar('a');
         t.W().EvKeyUp(kKeyA);
         t.Fire601();
       },
       "welcome,0,[0],-1,-1,key=A,keys=a,menu=,rnd=0,time=0,count=0\r\n"},
  };
  for (const Case& c : cases) {
    TScrnWindow& w = Waiting(c.wait);
    c.act(*this);
    EXPECT_EQ(w.Session->CurLine, 1) << c.name;
    w.CloseAnswerLog();
    // Stops the test before Lines()[0] could index an empty vector. A count of one also shows that
    // no line of an earlier case is left in the file.
    ASSERT_EQ(Lines().size(), 1u) << c.name;
    EXPECT_EQ(Lines()[0], c.line) << c.name;
  }
}

TEST_F(InputTest, InputIsIgnoredUntilReopened) {
  TScrnWindow& w = Waiting("readall");
  Click(1, 1);  // the first wait is answered
  ASSERT_EQ(w.Session->CurLine, 1);
  EXPECT_EQ(w.InputBlocked, 1);
  Click(5, 5);  // before timer 602: nothing
  EXPECT_EQ(w.Session->CurLine, 1);
  Reopen();
  Click(6, 6);
  EXPECT_EQ(w.Session->CurLine, 2);
  w.CloseAnswerLog();
  ASSERT_EQ(Lines().size(), 2u);
  // Index 1 with the point 6,6 shows that the click at 5,5 neither answered the second wait nor
  // left a line.
  EXPECT_EQ(Lines()[1], "welcome,1,[1],6,6,key=VOID,keys=,menu=,rnd=0,time=0,count=0\r\n");
}

TEST_F(InputTest, ModifierCombinationCompletesAtTheLastRelease) {
  TScrnWindow& w = Waiting("readall");
  w.EvKeyDown(kControl);
  w.EvKeyDown(kShift);
  w.EvKeyDown(kKeyA);
  w.EvKeyUp(kKeyA);
  w.EvKeyUp(kShift);
  // Control is still down, so the releases of A and Shift must not start the completing timer.
  EXPECT_FALSE(Armed(601));
  w.EvKeyUp(kControl);
  Fire601();
  EXPECT_EQ(w.Session->CurLine, 1);
  w.CloseAnswerLog();
  ASSERT_EQ(Lines().size(), 1u);
  // The combination keeps all three names although two keys were released earlier; keys= is empty
  // because no character event was sent.
  EXPECT_EQ(Lines()[0], "welcome,0,[0],-1,-1,key=CONTROL+SHIFT+A,keys=,menu=,rnd=0,time=0,count=0\r\n");
}

TEST_F(InputTest, AClickWithAModifierCompletesAtTheModifiersRelease) {
  struct Case {
    int modifier;
    const char* key;
  } cases[] = {{kShift, "SHIFT"}, {kControl, "CONTROL"}};
  for (const Case& c : cases) {
    TScrnWindow& w = Waiting("readall");
    w.EvKeyDown(c.modifier);
    Click(50, 60);
    EXPECT_EQ(w.Session->CurLine, 0) << c.key;  // not at the button's release
    w.EvKeyUp(c.modifier);
    Fire601();
    EXPECT_EQ(w.Session->CurLine, 1) << c.key;
    w.CloseAnswerLog();
    ASSERT_EQ(Lines().size(), 1u) << c.key;
    // The click is logged with its own point and count, and the modifier's name replaces the VOID
    // of a plain click.
    EXPECT_EQ(Lines()[0], std::string("welcome,0,[1],50,60,key=") + c.key +
                              ",keys=,menu=,rnd=0,time=0,count=0\r\n");
  }
}

TEST_F(InputTest, WhileInputIsBlockedOnlyTheModifiersAndThePressPointChange) {
  TScrnWindow& w = Waiting("readall");
  Click(10, 20);  // answers the first wait; the second one waits for timer 602
  ASSERT_EQ(w.Session->CurLine, 1);
  ASSERT_EQ(w.InputBlocked, 1);
  // Taken before the blocked events, to show later that the move to 300,200 was not recorded.
  const platform::Point mouse = w.MousePoint;
  w.EvKeyDown(kKeyA);
  w.EvChar('a');
  w.EvKeyUp(kKeyA);
  w.EvSysKeyDown(kAlt);
  w.EvSysKeyDown(115);  // Alt+F4: kept from closing the window, not recorded
  w.EvSysKeyUp(115);
  // The first place of KeyState is Alt's. It follows presses and releases even while input is
  // blocked, whereas A and key 115 leave no mark in it.
  EXPECT_EQ(w.KeyState, "1000");
  w.EvSysKeyUp(kAlt);
  EXPECT_EQ(w.KeyState, "0000");
  w.EvMouseMove({300, 200});
  w.EvLButtonDown({70, 80});
  w.EvLButtonUp({70, 80});
  w.EvRButtonDown({70, 80});
  EXPECT_EQ(w.Session->StrValues[kVarKey], "VOID");
  EXPECT_EQ(w.Session->StrValues[kVarKeys], "");
  EXPECT_EQ(w.LastKey, 0);
  EXPECT_EQ(w.ClickCount, 0);
  EXPECT_EQ(w.ClickKind, 0);
  EXPECT_EQ(w.RightClick, 0);
  EXPECT_EQ(w.MousePoint, mouse);
  EXPECT_EQ(w.ClickPoint, (platform::Point{70, 80}));  // the press point
  EXPECT_FALSE(Armed(601));
  EXPECT_EQ(w.Session->CurLine, 1);
  Reopen();
  w.EvKeyDown(kKeyA);
  w.EvChar('b');
  w.EvKeyUp(kKeyA);
  Fire601();
  w.CloseAnswerLog();
  ASSERT_EQ(Lines().size(), 2u);
  // The blocked press left its point, as a press always does.
  EXPECT_EQ(Lines()[1], "welcome,1,[0],70,80,key=A,keys=b,menu=,rnd=0,time=0,count=0\r\n");
}

TEST_F(InputTest, FlightsKeepInputClosed) {
  // cursor( and move( wait for their flight's last step; a click in the
  // middle of a flight must not resume the script.
  for (const char* flight : {"move(pic)"}) {
    BuildCourse(std::string("[script]\nframe welcome\n| ") + flight + " | |\n| readall | |\n" +
                "[run.sit]\npic:\n0,pic,,,0,0,100,0,5,10\n");
    TScrnWindow& w = Screen();
    w.StartWelcome();
    w.RunScript();
    EXPECT_EQ(w.InputBlocked, 1) << flight;
    // The clock has not run since RunScript, so the flight is still under way when the click
    // comes.
    Click(5, 5);
    EXPECT_EQ(w.Session->CurLine, 0) << flight;
  }
}

TEST_F(InputTest, TheSelectableTextsCaretFollowsTheFocus) {
  TScrnWindow& w = Waiting("readall");
  // The selectable text is built by hand, without a script statement. Focus alone shows no caret;
  // InputState must also be 6, as the two EvSetFocus calls show.
  w.TextRubber = std::make_unique<WordRubberStruct>();
  w.TextRubber->LineHeight = 17;
  w.EvSetFocus(nullptr);
  EXPECT_EQ(w.CaretShown, 0);  // no selectable text is active
  w.Session->InputState = 6;
  w.EvSetFocus(nullptr);
  EXPECT_EQ(w.CaretShown, 1);
  EXPECT_EQ(platform::CaretOwner(), &w);
  w.EvKillFocus(nullptr);
  EXPECT_EQ(w.CaretShown, 0);
  EXPECT_EQ(platform::CaretOwner(), nullptr);
  // Undoes the state set by hand, so that the window is not torn down in state 6.
  w.Session->InputState = 0;
}

TEST_F(InputTest, HeldKeysStayWithinTheirSlots) {
  TScrnWindow& w = Waiting("readall");
  // The student holds down key after key: "key" grows to its slot and stops.
  for (int i = 0; i < 60; ++i) {
    // No key is ever released, so 120 key-downs go into one combination, with the letters starting
    // again at A after 26 rounds.
    w.EvKeyDown(kControl);
    w.EvKeyDown(kKeyA + i % 26);
  }
  EXPECT_EQ(w.Session->StrValues[kVarKey].size(), 127u);
  w.EvChar('x');
  w.EvChar('y');
  // The slot for typed characters is full after one: the first stays and the second is dropped.
  EXPECT_EQ(w.Session->StrValues[kVarKeys], "x");
}

TEST_F(InputTest, SetTimerWaitEndsEarlyByAClick) {
  BuildCourse("[script]\nframe welcome\n| settimer(5000,1) | |\n| readall | |\n");
  TScrnWindow& w = Screen();
  ASSERT_TRUE(w.OpenAnswerLog(true));
  w.StartWelcome();
  w.RunScript();
  // Input is open here without running timer 602, unlike after a readall.
  EXPECT_EQ(w.InputBlocked, 0);
  EXPECT_TRUE(Armed(51));
  Click(200, 100);
  // The click must also take away the wait's own timer, which would otherwise still be running
  // during the following readall.
  EXPECT_FALSE(Armed(51));
  EXPECT_EQ(w.WaitTimer, 0);
  EXPECT_EQ(w.Session->CurLine, 1);
  w.CloseAnswerLog();
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0], "welcome,0,[1],200,100,key=VOID,keys=,menu=,rnd=0,time=0,count=0\r\n");
}

TEST_F(InputTest, StopWithoutAWaitReopensInput) {
  // readall(name) hands the name to the script and stops without a wait.
  BuildCourse("[script]\nframe welcome\n| readall(next) | |\n| readall | |\n");
  TScrnWindow& w = Screen();
  w.StartWelcome();
  w.RunScript();
  // Checked without running the clock: input is open as soon as RunScript returns.
  EXPECT_EQ(w.InputBlocked, 0);
  EXPECT_EQ(w.AnswerPending, 1);
}

TEST_F(InputTest, F12AndErrorReview) {
  struct Case {
    const char* name;
    uint8_t exam;
    uint8_t review;
    int key;
    int32_t mark;
  } cases[] = {
      {"F12 in training", 0, 0, kF12, 0},
      {"F12 in an attestation fails it", 1, 0, kF12, 1},
      {"any key ends a review", 0, 1, kKeyA, 0},
  };
  for (const Case& c : cases) {
    TScrnWindow& w = Waiting("readall");
    w.Session->Exam = c.exam;
    w.ErrorReview = c.review;
    // A starting mark that none of the cases expects, so each result proves that the key press set
    // it.
    AttMark = 4;
    EXPECT_TRUE(w.EvKeyDown(c.key)) << c.name;
    EXPECT_EQ(w.RunEnded, 1) << c.name;
    EXPECT_EQ(AttMark, c.mark) << c.name;
  }
  TScrnWindow& w = Waiting("readall");
  // With KeySys at 0 the window leaves F12 unhandled and the run goes on, in contrast to the first
  // case.
  w.Session->KeySys = 0;
  EXPECT_FALSE(w.EvKeyDown(kF12));
  EXPECT_EQ(w.RunEnded, 0);
}

}  // namespace
}  // namespace enginetest
