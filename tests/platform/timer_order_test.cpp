// Timer periods and the order in which the loop hands out its work.
#include <gtest/gtest.h>

#include "platform/window/application.h"
#include "platform/window/timer_queue.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

using testing::LogWindow;

struct Fixture {
  HeadlessScreen& screen = HeadlessScreen::Install();
  std::vector<std::string> log;
  LogWindow* a = new LogWindow(nullptr, "A", &log);
  LogWindow* b = new LogWindow(nullptr, "B", &log);
  Fixture() {
    testing::PlacePopup(*a, 0, 0, 100, 100);
    testing::PlacePopup(*b, 200, 0, 100, 100);
    a->Create();
    b->Create();
    ProcessPendingMessages();
    log.clear();
  }
  ~Fixture() {
    delete a;
    delete b;
  }
};

TEST(TimerOrder, ShortPeriodsRunAtTenMilliseconds) {
  struct Case {
    const char* name;
    int period;
    size_t ticks_in_100ms;
  } cases[] = {{"zero", 0, 10}, {"negative", -5, 10}, {"one", 1, 10}, {"ten", 10, 10}, {"fifteen", 15, 6},
               {"hundred", 100, 1}};
  for (const Case& c : cases) {
    Fixture f;
    f.a->SetTimer(1, c.period);
    f.screen.Wait(100);
    EXPECT_EQ(f.log.size(), c.ticks_in_100ms) << c.name;
  }
}

TEST(TimerOrder, SameDueTimeFiresInArmingOrder) {
  Fixture f;
  f.b->SetTimer(2, 50);
  f.a->SetTimer(9, 50);
  f.a->SetTimer(1, 50);
  f.b->SetTimer(5, 30);  // due first
  f.screen.Wait(50);
  EXPECT_EQ(f.log, (std::vector<std::string>{"B timer 5", "B timer 2", "A timer 9", "A timer 1"}));
}

TEST(TimerOrder, RearmingRestartsAndKillStops) {
  Fixture f;
  f.a->SetTimer(1, 100);
  f.screen.Wait(60);
  f.a->SetTimer(1, 100);  // now due at 160
  f.screen.Wait(90);
  EXPECT_TRUE(f.log.empty());
  f.screen.Wait(10);
  EXPECT_EQ(f.log.size(), 1u);
  f.a->KillTimer(1);
  f.screen.Wait(500);
  EXPECT_EQ(f.log.size(), 1u);
}

TEST(TimerOrder, OnePendingTickPerTimer) {
  // A loop that was busy for 100 ms owes a 10-ms timer one tick, not ten;
  // the next comes a full period after it.
  TimerQueue q;
  Window* w = reinterpret_cast<Window*>(0x10);
  q.Set(w, 1, 10, 0);
  ASSERT_TRUE(q.TakeDue(100).has_value());
  EXPECT_FALSE(q.TakeDue(100).has_value());
  EXPECT_EQ(q.NextDue(), 110u);
}

TEST(TimerOrder, PostedBeforePaintBeforeTimers) {
  Fixture f;
  f.a->SetTimer(4, 10);
  f.screen.Wait(5);
  f.a->Invalidate();
  f.a->PostMessage(MessageId::User, 1);
  f.b->PostMessage(MessageId::User, 2);
  f.screen.Wait(5);
  // Painting shows as nothing in the log (LogWindow paints by default), so
  // check what came before the timer.
  EXPECT_EQ(f.log, (std::vector<std::string>{"A user 1", "B user 2", "A timer 4"}));
  EXPECT_TRUE(f.a->InvalidArea().IsEmpty());
}

TEST(TimerOrder, QuitEndsTheLoopBeforePaintsAndTimers) {
  Fixture f;
  f.a->SetTimer(4, 10);
  f.a->PostMessage(MessageId::User, 1);
  f.a->Invalidate();
  PostQuitMessage(3);
  f.screen.Queue(*ParseEventScript("wait 100", nullptr));
  EXPECT_EQ(RunMessageLoop(), 3);
  EXPECT_EQ(f.log, (std::vector<std::string>{"A user 1"}));
  EXPECT_FALSE(f.a->InvalidArea().IsEmpty());
}

// A window object that deletes itself from its own handler, as the
// installer's pages do.
class SelfDeleting : public TWindow {
 public:
  SelfDeleting(Window* parent, bool* gone) : TWindow(parent), gone_(gone) {}
  ~SelfDeleting() override { *gone_ = true; }
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }

 private:
  void EvTimer(int) {
    KillTimer(1);
    Destroy();
    delete this;
  }
  bool* gone_;
};
const ResponseTable SelfDeleting::Responses{&TWindow::Responses, {On<&SelfDeleting::EvTimer>(MessageId::Timer)}};

TEST(TimerOrder, WindowDeletesItselfFromItsHandler) {
  Fixture f;
  bool gone = false;
  auto* page = new SelfDeleting(f.a, &gone);
  testing::PlaceChild(*page, 0, 0, 10, 10);
  page->Create();
  page->SetTimer(1, 10);
  page->PostMessage(MessageId::User);
  f.a->SetTimer(2, 20);
  f.screen.Wait(30);
  EXPECT_TRUE(gone);
  EXPECT_TRUE(f.a->Children().empty());
  EXPECT_EQ(f.log, (std::vector<std::string>{"A timer 2"}));
}

}  // namespace
}  // namespace platform
