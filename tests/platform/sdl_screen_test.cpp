// The SDL screen under Xvfb: host events become messages, the program holds
// the focus without a window manager, the display switch, clipboard, sound
// and an events file played in real time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/driver/clipboard.h"
#include "platform/driver/sound.h"
#include "platform/input/keyboard.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/text/cp1251.h"
#include "platform/window/application.h"
#include "platform/window/screen.h"
#include "platform/window/window_system.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;
using testing::LogWindow;
using testing::Only;

class SdlScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (test.sh runs these under xvfb-run)";
    HeadlessScreen::Install();  // resets the window system and input
    std::string error;
    auto s = SdlScreen::Open(&error);
    ASSERT_NE(s, nullptr) << error;
    sdl = s.get();
    InstallDriver(std::move(s));
    window = std::make_unique<LogWindow>(nullptr, "W", &log);
    testing::PlacePopup(*window, 0, 0, 300, 200);
    ASSERT_TRUE(window->Create());
    window->SetFocus();
  }
  void TearDown() override {
    window.reset();
    WindowSystem::Get().Reset();
    InstallDriver(nullptr);
  }
  // Runs the loop for ms of real time.
  void RunFor(int ms) {
    const uint64_t end = NowMs() + static_cast<uint64_t>(ms);
    window->SetTimer(999, 10);
    WindowSystem::Get().RunUntil([&] { return NowMs() >= end; });
    window->KillTimer(999);
  }
  SdlScreen* sdl = nullptr;
  std::vector<std::string> log;
  std::unique_ptr<LogWindow> window;
};

TEST_F(SdlScreenTest, HostKeysAndButtonsBecomeMessages) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_A;
  sdl->HandleEvent(&e);
  e.type = SDL_KEYUP;
  sdl->HandleEvent(&e);
  ActivateLayout(kLayoutRussian);
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_SEMICOLON;
  sdl->HandleEvent(&e);
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = 40;
  b.button.y = 30;
  sdl->HandleEvent(&b);
  ProcessPendingMessages();
  EXPECT_EQ(Only(log, "W char"), (std::vector<std::string>{"W char 97", "W char " + std::to_string(0xE6)}));
  EXPECT_EQ(Only(log, "W key "), (std::vector<std::string>{"W key 65", "W key 186"}));
  EXPECT_EQ(Only(log, "W down"), (std::vector<std::string>{"W down 40,30"}));
}

TEST_F(SdlScreenTest, ProgramKeepsTheFocusWithoutAWindowManager) {
  RunFor(300);
  EXPECT_TRUE(sdl->HasHostWindow());
  EXPECT_TRUE(sdl->ProgramHasFocus());
  EXPECT_EQ(Window::GetFocus(), window.get());
}

TEST_F(SdlScreenTest, DisplaySwitchShowsTheScreenFullScreen) {
  const Size before = GetScreenSize();
  EXPECT_GT(before.cx, 0);
  EXPECT_FALSE(ChangeDisplayMode({1280, 1024, 32, 60}));
  ASSERT_TRUE(ChangeDisplayMode({800, 600, 16, 60}));
  EXPECT_EQ(GetScreenSize(), (Size{800, 600}));
  RunFor(100);
  EXPECT_TRUE(sdl->IsFullScreen());
  EXPECT_EQ(ScreenSurface().width, 800);
  RestoreDisplayMode();
  EXPECT_EQ(GetScreenSize(), before);
  EXPECT_FALSE(sdl->IsFullScreen());
}

TEST_F(SdlScreenTest, ClipboardRoundTripsThroughTheDesktop) {
  SetClipboardText("Текст 1251"_cp1251);
  EXPECT_EQ(sdl->ClipboardUtf8(), "Текст 1251");
  EXPECT_EQ(GetClipboardText(), "Текст 1251"_cp1251);
}

TEST_F(SdlScreenTest, EventsPlayInRealTime) {
  window->on_lbutton_down = [](Point) {};
  sdl->Queue(*ParseEventScript("wait 120\nclick 20 20\n", nullptr));
  const uint64_t start = NowMs();
  WindowSystem::Get().RunUntil([&] { return !Only(log, "W up").empty() || NowMs() > start + 3000; });
  EXPECT_GE(NowMs() - start, 120u);
  EXPECT_EQ(Only(log, "W down").size(), 1u);
}

}  // namespace
}  // namespace platform
