// Double clicks as Windows makes them, where clicks on disabled windows go,
// and windows dragged by their captions.
#include <gtest/gtest.h>

#include "platform/input/input_router.h"
#include "platform/window/application.h"
#include "platform/window/screen.h"
#include "platform/window/window_system.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

using testing::LogWindow;
using testing::Only;

TEST(InputClick, DoubleClickNeedsTimeDistanceAndTheSameButton) {
  struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> presses;
  } cases[] = {
      {"within time", "click 50 50\nwait 499\nclick 50 50", {"A down 50,50", "A dblclk 50,50"}},
      {"exactly the time apart", "click 50 50\nwait 500\nclick 50 50", {"A down 50,50", "A down 50,50"}},
      {"too late", "click 50 50\nwait 501\nclick 50 50", {"A down 50,50", "A down 50,50"}},
      {"one pixel off", "click 50 50\nclick 51 49", {"A down 50,50", "A dblclk 51,49"}},
      {"half the width off", "click 50 50\nclick 52 50", {"A down 50,50", "A down 52,50"}},
      {"half the height off", "click 50 50\nclick 50 48", {"A down 50,50", "A down 50,48"}},
      {"triple", "click 50 50\nclick 50 50\nclick 50 50", {"A down 50,50", "A dblclk 50,50", "A down 50,50"}},
      {"quadruple", "click 50 50\nclick 50 50\nclick 50 50\nclick 50 50",
       {"A down 50,50", "A dblclk 50,50", "A down 50,50", "A dblclk 50,50"}},
      {"dblclick action", "dblclick 10 20", {"A down 10,20", "A dblclk 10,20"}},
      {"right then left", "rclick 50 50\nclick 50 50", {"A rdown 50,50", "A down 50,50"}},
      {"other window", "click 50 50\nclick 150 50", {"A down 50,50", "B down 50,50"}},
  };
  for (const Case& c : cases) {
    HeadlessScreen& screen = HeadlessScreen::Install();
    std::vector<std::string> log;
    LogWindow a(nullptr, "A", &log), b(nullptr, "B", &log);
    testing::PlacePopup(a, 0, 0, 100, 100);
    testing::PlacePopup(b, 100, 0, 100, 100);
    a.Create();
    b.Create();
    screen.Play(c.script);
    std::vector<std::string> presses;
    for (const std::string& s : log)
      if (s.find("down") != std::string::npos || s.find("dblclk") != std::string::npos) presses.push_back(s);
    EXPECT_EQ(presses, c.presses) << c.name;
  }
}

TEST(InputClick, DoubleClickTimeIsASetting) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  SetDoubleClickTime(200);
  std::vector<std::string> log;
  LogWindow a(nullptr, "A", &log);
  testing::PlacePopup(a, 0, 0, 100, 100);
  a.Create();
  screen.Play("click 5 5\nwait 250\nclick 5 5\nwait 150\nclick 5 5");
  EXPECT_EQ(Only(log, "A dblclk").size(), 1u);
  EXPECT_EQ(Only(log, "A down").size(), 2u);
}

TEST(InputClick, DisabledWindowsPassTheMouseOn) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  std::vector<std::string> log;
  auto* screen_window = new LogWindow(nullptr, "S", &log);
  testing::PlacePopup(*screen_window, 0, 0, 800, 600);
  auto* menu = new LogWindow(screen_window, "M", &log);  // disabled child
  testing::PlaceChild(*menu, 100, 100, 200, 200, style::kDisabled);
  auto* thumb = new LogWindow(menu, "T", &log);  // enabled child of a disabled one
  testing::PlaceChild(*thumb, 10, 10, 20, 20);
  auto* grandchild = new LogWindow(menu, "G", &log);  // disabled too
  testing::PlaceChild(*grandchild, 50, 50, 20, 20, style::kDisabled);
  auto* task = new LogWindow(screen_window, "W", &log);  // a disabled popup owned by the screen
  testing::PlacePopup(*task, 500, 400, 100, 100);
  task->attributes.style |= style::kDisabled;
  screen_window->Create();
  screen.Play(
      "click 150 150\n"   // the disabled menu: to the screen
      "click 160 160\n"   // the disabled grandchild: over the menu to the screen
      "click 115 115\n"   // an enabled window inside a disabled one takes it
      "click 510 420\n"   // the disabled popup: to its owner, in the owner's coordinates
      "move 520 430\n");
  EXPECT_EQ(Only(log, "S down"), (std::vector<std::string>{"S down 150,150", "S down 160,160", "S down 510,420"}));
  EXPECT_EQ(Only(log, "T down"), (std::vector<std::string>{"T down 5,5"}));
  EXPECT_TRUE(Only(log, "M ").empty());
  EXPECT_TRUE(Only(log, "W ").empty());
  delete screen_window;
}

TEST(InputClick, CaptureTakesTheMouseAnywhere) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  std::vector<std::string> log;
  LogWindow a(nullptr, "A", &log), b(nullptr, "B", &log);
  testing::PlacePopup(a, 0, 0, 100, 100);
  testing::PlacePopup(b, 200, 0, 100, 100);
  a.Create();
  b.Create();
  a.SetCapture();
  screen.Play("click 250 10");
  EXPECT_EQ(log, (std::vector<std::string>{"A down 250,10", "A up 250,10"}));
  Window::ReleaseCapture();
  log.clear();
  screen.Play("click 250 10");
  EXPECT_EQ(log, (std::vector<std::string>{"B down 50,10", "B up 50,10"}));
}

// A press on a caption takes the window along until the release; the window
// sees none of it, and a press in its client area is its own as before.
TEST(InputClick, CaptionDragsItsWindow) {
  struct Case {
    const char* name;
    const char* script;
    Rect rect;  // where the window ends
    size_t presses;  // the window's own presses
  } cases[] = {
      {"dragged", "down 150 110\nmove 200 150\nmove 260 180\nup 260 180\nmove 300 300", {210, 170, 410, 320}, 0},
      {"held in place", "down 150 110\nup 150 110", {100, 100, 300, 250}, 0},
      {"kept on the screen", "down 150 110\nmove 150 -50\nmove -400 -50\nup -400 -50", {-160, 0, 40, 150}, 0},
      {"a press in the client area", "down 150 160\nmove 250 260\nup 250 260", {100, 100, 300, 250}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessScreen& screen = HeadlessScreen::Install();
    std::vector<std::string> log;
    LogWindow w(nullptr, "W", &log);
    testing::PlacePopup(w, 100, 100, 200, 150);
    w.attributes.style |= style::kCaption | style::kSysMenu;
    w.Create();
    screen.Play(c.script);
    EXPECT_EQ(w.GetWindowRect(), c.rect);
    EXPECT_EQ(Only(log, "W down").size(), c.presses);
    EXPECT_EQ(WindowSystem::Get().capture, nullptr) << "the release lets go";
  }
}

// A window as large as the screen stays where it is, as a maximised one.
TEST(InputClick, ScreenWideWindowIsNotDragged) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  const Size size = GetScreenSize();
  std::vector<std::string> log;
  LogWindow w(nullptr, "W", &log);
  testing::PlacePopup(w, 0, 0, size.cx, size.cy);
  w.attributes.style |= style::kCaption;
  w.Create();
  screen.Play("down 100 8\nmove 300 300\nup 300 300");
  EXPECT_EQ(w.GetWindowRect(), (Rect{0, 0, size.cx, size.cy}));
}

}  // namespace
}  // namespace platform
