// The installer on a real display under a window manager: its window, and so
// the manager's title bar and task list, bears the installer's own name, not
// that of the training program.
#include <chrono>
#include <optional>
#include <string>

#include "tests/display/display_fixture.h"

namespace display_testing {
namespace {

using namespace std::chrono_literals;

class SetupTitleTest : public DisplayFixture {
 protected:
  void SetUp() override {
    StartDisplay({1024, 768}, true);
    if (IsSkipped() || HasFatalFailure()) return;
    // The distribution on the server, as the installer's own tests have it.
    ASSERT_EQ(velan_testing::Shell(velan_testing::Tool("mkdist") + " " + (s_ / "NET").string() + " >/dev/null"), 0);
    velan_testing::fs::create_directories(s_ / "NET" / "CLASS1");
  }
};

TEST_F(SetupTitleTest, TheInstallersWindowHasItsOwnName) {
  velan_ = LaunchProgram("setup/setup", s_ / "NET" / "SETUP", "wait 600000\n",
                         {{"VELAN_COMPUTER_NAME", "PC7"},
                          {"XDG_DATA_HOME", (root_ / "data").string()},
                          {"XDG_CONFIG_HOME", (root_ / "config").string()},
                          {"XDG_DESKTOP_DIR", (root_ / "desktop").string()}});
  std::optional<std::string> title;
  EXPECT_TRUE(Await(30s, [&] {
    title = server_.TitleOfProcess(velan_);
    return title == "Установка сетевой версии Велан";
  })) << (title ? "titled \"" + *title + "\"" : "no titled window") << " "
      << velan_testing::ReadHost(root_ / "stderr");
}

}  // namespace
}  // namespace display_testing
