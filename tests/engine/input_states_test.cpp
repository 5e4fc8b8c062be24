// The element pump of timer 64, the button table's result and the step
// statistics "count" and "xcount", with the screen's timers fired by the
// headless screen's virtual clock.
#include "engine_fixture.h"
#include "platform/headless/headless_screen.h"
#include "platform/input/input_router.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace enginetest {
namespace {

class InputStatesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::SetDoubleClickTime(500);
  }
  TScrnWindow& Started(const std::string& source) {
    BuildCourse(source);
    TScrnWindow& w = Screen();
    CreateWindow();
    w.StartWelcome();
    w.RunScript();
    return w;
  }
  static void Wait(int ms) { platform::HeadlessScreen::Current()->Wait(ms); }
  void Click(int x, int y) {
    screen_->EvLButtonDown({x, y});
    screen_->EvLButtonUp({x, y});
  }
  bool Armed(int id, int period) {
    for (const auto& t : screen_->ArmedTimers)
      if (t.id == id && t.period_ms == period) return true;
    return false;
  }
};

TEST_F(InputStatesTest, APanelButtonSearchResumesAtOnceAndBuildsNothingAfterItInItsTick) {
  TScrnWindow& w = Started("[script]\nframe welcome\n| readall | |\n| int n=4 | |\n| readall | |\n");
  w.PendingElements = 0x20 | 0x40;
  w.ArmTimer(64, 1);
  Wait(10);  // a 1-ms timer fires after the shortest period, 10 ms
  EXPECT_EQ(Int("n"), 4);  // the interpreter went on
  EXPECT_EQ(w.Session->InputState, 0);
  EXPECT_EQ(w.PendingElements, 0x40);  // left for the next tick
  Wait(10);  // a 1-ms timer fires after the shortest period, 10 ms
  EXPECT_EQ(w.PendingElements, 0);
  EXPECT_EQ(w.Session->InputState, 1);
  EXPECT_EQ(w.InputBlocked, 0);  // the input field is open at once
}

TEST_F(InputStatesTest, RepeatsOfAStepAndTheirRunningMean) {
  // Line 2 waits until n reaches 4 (two repeats), then lines 5 and 6 wait once.
  TScrnWindow& w = Started(
      "[script]\nframe welcome\n| int n=1 | |\n| readall | |\n| n=n+1 | |\n| if(n<4) | 2 |\n"
      "| readall | |\n| readall | |\n| readall | |\n");
  SaveFile& s = *w.Session;
  struct Step {
    int line, count, xcount, steps;
  } steps[] = {
      {1, 0, 0, 1},     // the first wait
      {1, 1, 0, 1},     // the same line again: one repeat, no new step
      {1, 2, 0, 1},
      {4, 0, 2000, 1},  // a new step: the mean of the repeats, in thousandths
      {5, 0, 1000, 2},
      {6, 0, 666, 3},
  };
  for (const Step& st : steps) {
    EXPECT_EQ(s.CurLine, st.line);
    EXPECT_EQ(Int("count"), st.count) << st.line;
    EXPECT_EQ(Int("xcount"), st.xcount) << st.line;
    EXPECT_EQ(s.StepCount, st.steps) << st.line;
    EXPECT_EQ(s.Seconds, 0);
    Wait(200);
    s.Seconds = 7;
    Click(10, 10);
  }
}

}  // namespace
}  // namespace enginetest
