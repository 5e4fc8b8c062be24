// The SDL screen on an X server of the test's own with a window manager:
// the host window minimised during a run and raised again. The training
// screen gives the display back while the window is away (the program lost
// the focus); the raised window must then be the desktop at its own size,
// never a full-screen window with the smaller desktop drawn 1:1 in its corner.
// A window covered whole by another is given no frames until it can be seen
// again, and then the frame due whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/headless/headless_screen.h"
#include "platform/driver/driver.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/window/application.h"
#include "platform/window/screen.h"
#include "platform/window/window_system.h"
#include "tests/display/picture_difference.h"
#include "tests/display/sdl_on_own_server.h"
#include "tests/display/x_iconify.h"
#include "tests/display/x_server.h"

namespace display_testing {
namespace {

class SdlWindowManagerTest : public SdlOnOwnServer {
 protected:
  void SetUp() override { OpenOnOwnServer(true); }
  // Hands the host's events on until done() holds or ms have passed.
  bool PumpUntil(int ms, const auto& done) {
    const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(ms);
    for (;;) {
      sdl_->PumpEvents();
      platform::ProcessPendingMessages();
      if (done()) return true;
      if (SDL_GetTicks64() >= end) return false;
      SDL_Delay(10);
    }
  }
  void Present() {
    platform::WindowSystem::Get().MarkDirty();
    platform::Surface frame = platform::ScreenSurface();
    sdl_->Present(frame);
  }
};

// The task bar iconifies the window, not the program: the window manager
// keeps it full screen while it is away, and the give-back asked for then
// reaches nobody.
TEST_F(SdlWindowManagerTest, MinimisedDuringTheRunAndRaisedTheWindowIsTheDesktopAgain) {
  SDL_Window* host = HostWindow();
  ASSERT_NE(host, nullptr);
  const platform::Size desktop = platform::GetScreenSize();
  const std::optional<platform::Rect> windowed = sdl_->HostWindowArea();
  ASSERT_TRUE(windowed.has_value());
  ASSERT_TRUE(platform::ChangeDisplayMode({800, 600, 32, 60}));
  ASSERT_TRUE(sdl_->IsFullScreen());
  const platform::Rect display = sdl_->DisplayArea();
  ASSERT_TRUE(PumpUntil(3000, [&] { return sdl_->HostWindowArea() == display && sdl_->ProgramHasFocus(); }));

  // Iconified: the focus goes, and the screen gives the display up while
  // the window is away, as the focus watch does.
  ASSERT_TRUE(IconifyActiveWindow(server_.Name()));
  ASSERT_TRUE(PumpUntil(3000, [&] { return !sdl_->ProgramHasFocus(); }));
  platform::RestoreDisplayMode();
  EXPECT_FALSE(sdl_->IsFullScreen());
  EXPECT_EQ(platform::GetScreenSize(), desktop);

  // Raised again.
  SDL_RestoreWindow(host);
  SDL_RaiseWindow(host);
  auto back = [&] {
    const std::optional<platform::Rect> area = sdl_->HostWindowArea();
    return (SDL_GetWindowFlags(host) & SDL_WINDOW_MINIMIZED) == 0 && area && area->Width() == desktop.cx &&
           area->Height() == desktop.cy;
  };
  PumpUntil(3000, back);
  PumpUntil(300, [] { return false; });  // nothing changes it afterwards
  const std::optional<platform::Rect> area = sdl_->HostWindowArea();
  ASSERT_TRUE(area.has_value());
  EXPECT_EQ(area->Width(), windowed->Width());
  EXPECT_EQ(area->Height(), windowed->Height());
  EXPECT_NE(*area, display) << "not over the whole display";
  EXPECT_EQ(platform::GetScreenSize(), desktop);
  Present();
  EXPECT_EQ(sdl_->Placement().shown, (platform::Rect{0, 0, desktop.cx, desktop.cy}));

  // The run's screen comes back over the whole display.
  ASSERT_TRUE(platform::ChangeDisplayMode({800, 600, 32, 60}));
  EXPECT_TRUE(PumpUntil(3000, [&] { return sdl_->HostWindowArea() == display; }));
  EXPECT_EQ(platform::GetScreenSize(), (platform::Size{800, 600}));
}

// A screen locker's window over the whole display: nothing of the window can
// be seen, so the loop presents nothing into it; uncovered, the frame that
// came due meanwhile is there at once, whole, as the X server shows it.
TEST_F(SdlWindowManagerTest, CoveredWholeItIsGivenNoFramesAndUncoveredTheFrameDueIsWhole) {
  platform::WindowSystem& sys = platform::WindowSystem::Get();
  // One turn of the message loop.
  auto turn = [&] {
    int turns = 0;
    sys.RunUntil([&] { return turns++ > 0; });
  };
  turn();
  ASSERT_TRUE(sdl_->ShowsFrames());
  const platform::Surface before = sdl_->ShownPixels();
  ASSERT_FALSE(before.pixels.empty());

  server_.CoverDisplay();
  ASSERT_TRUE(PumpUntil(3000, [&] { return !sdl_->ShowsFrames(); })) << "the window does not know it is covered";
  sys.desktop_color = 0x804020;
  sys.MarkDirty();
  turn();
  EXPECT_TRUE(sys.Dirty()) << "the frame nobody could see was taken as shown";
  EXPECT_EQ(Exact(sdl_->ShownPixels(), {0, 0, before.width, before.height}, before).count, 0)
      << "a frame was presented under the cover";

  server_.Uncover();
  ASSERT_TRUE(PumpUntil(3000, [&] { return sdl_->ShowsFrames(); }));
  turn();
  const platform::Surface frame = platform::ScreenSurface();
  ASSERT_EQ(frame.Pixel(0, 0), 0x804020u);
  const platform::Surface shown = sdl_->ShownPixels();
  ASSERT_EQ(shown.width, frame.width);
  ASSERT_EQ(shown.height, frame.height);
  Difference d = Exact(shown, {0, 0, frame.width, frame.height}, frame);
  EXPECT_EQ(d.count, 0) << "the window's pixels are not the frame " << d.first;
  const std::optional<platform::Rect> area = sdl_->HostWindowArea();
  const std::optional<platform::Surface> root = server_.CaptureRoot();
  ASSERT_TRUE(area && root);
  d = Exact(*root, *area, frame);
  EXPECT_EQ(d.count, 0) << "the display does not show the frame " << d.first;
}

}  // namespace
}  // namespace display_testing
