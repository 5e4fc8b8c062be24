// The whole loop: two windows with timers, a modal box during which another
// window's timers still fire, a disabled child whose click reaches its
// parent, a double and a triple click, Russian typing and the layout hot key.
#include <gtest/gtest.h>

#include "platform/input/keyboard.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;
using testing::LogWindow;
using testing::Only;

TEST(WindowLoop, WholeRun) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  screen.echo_message_boxes = false;
  std::vector<std::string> log;
  auto* a = new LogWindow(nullptr, "A", &log);
  auto* b = new LogWindow(nullptr, "B", &log);
  testing::PlacePopup(*a, 0, 0, 400, 300);
  testing::PlacePopup(*b, 500, 0, 200, 200);
  auto* picture = new LogWindow(a, "P", &log);
  testing::PlaceChild(*picture, 100, 100, 50, 50, style::kDisabled);
  ASSERT_TRUE(a->Create());
  ASSERT_TRUE(b->Create());
  a->SetFocus();

  // A asks a question on a click at (10, 10); B ticks every 100 ms meanwhile.
  MessageBoxResult answer = MessageBoxResult::Ok;
  a->on_lbutton_down = [&](Point p) {
    if (p.x == 10 && p.y == 10) answer = ShowMessageBox(a, "Прервать обучение?"_cp1251, "Предупреждение"_cp1251,
                                                        MessageBoxButtons::YesNo, MessageBoxIcon::Question);
  };
  b->SetTimer(7, 100);
  a->SetTimer(3, 250);
  screen.Play("wait 300\nclick 10 10\nwait 350\nanswer yes\n");
  EXPECT_EQ(answer, MessageBoxResult::Yes);
  ASSERT_EQ(screen.MessageBoxes().size(), 1u);
  EXPECT_EQ(screen.MessageBoxes()[0].text, "Прервать обучение?"_cp1251);
  EXPECT_EQ(screen.MessageBoxes()[0].title, "Предупреждение"_cp1251);
  EXPECT_EQ(screen.MessageBoxes()[0].buttons, MessageBoxButtons::YesNo);
  // Three ticks of B before the click, three more while the box was up;
  // A's timer fired at 250 and, inside the box's loop, at 500.
  EXPECT_EQ(Only(log, "B timer").size(), 6u);
  EXPECT_EQ(Only(log, "A timer").size(), 2u);
  EXPECT_EQ(screen.NowMs(), 650u);
  // The button release went to the box, not to A.
  EXPECT_TRUE(Only(log, "A up").empty());

  // The disabled picture passes its click to A, in A's coordinates.
  log.clear();
  a->KillTimer(3);
  b->KillTimer(7);
  screen.Play("click 120 130");
  EXPECT_EQ(log, (std::vector<std::string>{"A down 120,130", "A up 120,130"}));

  // A double click, then a triple: the third press is a plain one.
  log.clear();
  screen.Play("click 200 200\nclick 200 200\nclick 200 200\n");
  EXPECT_EQ(log, (std::vector<std::string>{"A down 200,200", "A up 200,200", "A dblclk 200,200", "A up 200,200",
                                           "A down 200,200", "A up 200,200"}));

  // Russian typing: the hot key Alt+Shift switches to 00000419, then the
  // letters go through ЙЦУКЕН.
  log.clear();
  screen.Play("key MENU+SHIFT\ntype Да\n");
  EXPECT_EQ(ActiveLayoutName(), "00000419");
  const std::vector<std::string> chars = Only(log, "A char");
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0], "A char " + std::to_string(static_cast<unsigned char>("Д"_cp1251[0])));
  EXPECT_EQ(chars[1], "A char " + std::to_string(static_cast<unsigned char>("а"_cp1251[0])));
  delete b;
  delete a;
}

}  // namespace
}  // namespace platform
