// The SDL screen's X error handler on an X server of the test's own: errors
// about windows that have gone are no reason to end, any other error still
// reaches the handler that was there before (SDL's, then Xlib's, which
// reports it and ends the process).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/driver/driver.h"
#include "platform/headless/headless_screen.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/window/window_system.h"
#include "tests/display/x_errors.h"
#include "tests/display/x_server.h"

namespace display_testing {
namespace {

class SdlXErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!server_.Start({1024, 768}, &why)) GTEST_SKIP() << "no X server could start: " << why;
    const char* old = std::getenv("DISPLAY");
    if (old) old_display_ = old;
    setenv("DISPLAY", server_.Name().c_str(), 1);
    RecordXErrors();
    platform::HeadlessScreen::Install();
    auto s = platform::SdlScreen::Open(&why);
    ASSERT_NE(s, nullptr) << why;
    platform::InstallDriver(std::move(s));
  }
  void TearDown() override {
    platform::WindowSystem::Get().Reset();
    platform::InstallDriver(nullptr);
    if (old_display_.empty()) unsetenv("DISPLAY");
    else setenv("DISPLAY", old_display_.c_str(), 1);
  }
  static SDL_Window* HostWindow() {
    for (Uint32 id = 1; id < 16; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
  }

  XServer server_;
  std::string old_display_;
};

TEST_F(SdlXErrorsTest, ErrorsAboutGoneWindowsAreIgnoredAndOthersPassedOn) {
  SDL_Window* host = HostWindow();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(ProvokeXErrors(host), std::vector<std::string>{"BadValue"});
}

}  // namespace
}  // namespace display_testing
