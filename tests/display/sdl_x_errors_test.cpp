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
#include "tests/display/sdl_on_own_server.h"
#include "tests/display/x_errors.h"
#include "tests/display/x_server.h"

namespace display_testing {
namespace {

class SdlXErrorsTest : public SdlOnOwnServer {
 protected:
  // The recording handler goes in first: the screen's guard keeps it as the
  // one that was there before.
  void SetUp() override { OpenOnOwnServer(false, RecordXErrors); }
};

TEST_F(SdlXErrorsTest, ErrorsAboutGoneWindowsAreIgnoredAndOthersPassedOn) {
  SDL_Window* host = HostWindow();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(ProvokeXErrors(host), std::vector<std::string>{"BadValue"});
}

}  // namespace
}  // namespace display_testing
