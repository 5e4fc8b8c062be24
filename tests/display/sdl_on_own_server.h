#pragma once
// The SDL screen installed as the driver on an X server of the test's own,
// with DISPLAY pointing there for the test's time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/driver/driver.h"
#include "platform/headless/headless_screen.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/window/window_system.h"
#include "tests/display/x_server.h"

namespace display_testing {

class SdlOnOwnServer : public ::testing::Test {
 protected:
  // Starts the server (and the window manager when asked); before_open runs
  // on it just before the SDL screen opens. Skips when no server can start.
  void OpenOnOwnServer(bool window_manager, void (*before_open)() = nullptr) {
    std::string why;
    if (!server_.Start({1024, 768}, &why)) GTEST_SKIP() << "no X server could start: " << why;
    if (window_manager) {
      ASSERT_TRUE(server_.StartWindowManager(&why)) << why;
    }
    const char* old = std::getenv("DISPLAY");
    if (old) old_display_ = old;
    setenv("DISPLAY", server_.Name().c_str(), 1);
    if (before_open) before_open();
    platform::HeadlessScreen::Install();  // resets the window system and input
    auto s = platform::SdlScreen::Open(&why);
    ASSERT_NE(s, nullptr) << why;
    sdl_ = s.get();
    platform::InstallDriver(std::move(s));
  }
  void TearDown() override {
    platform::WindowSystem::Get().Reset();
    platform::InstallDriver(nullptr);
    if (old_display_.empty()) unsetenv("DISPLAY");
    else setenv("DISPLAY", old_display_.c_str(), 1);
  }
  // The one host window (the screen made no other).
  static SDL_Window* HostWindow() {
    for (Uint32 id = 1; id < 16; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
  }

  XServer server_;
  std::string old_display_;
  platform::SdlScreen* sdl_ = nullptr;
};

}  // namespace display_testing
