// What another X client may do to velan's window: destroy it (xdotool
// windowclose, a program's XDestroyWindow), unmap it and map it again, take
// the keyboard's focus away. velan ends by itself when its window is gone,
// with the run saved and the session closed; without a window manager it
// takes the keyboard back itself.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>

#include "tests/display/display_fixture.h"

namespace display_testing {
namespace {

using namespace std::chrono_literals;

struct DestroyCase {
  const char* name;
  bool window_manager;
  bool run;  // the training screen is up, else the chooser
};

void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class WindowDestroyedTest : public DisplayFixture, public ::testing::WithParamInterface<DestroyCase> {
 protected:
  void SetUp() override { StartDisplay({1024, 768}, GetParam().window_manager); }
  path Course() const { return program_ / "DEMO"; }
};

// The destruction meets the program at a different moment each time (within
// a frame's upload, between two, in SDL's own waits): a run under openbox is
// tried three times.
TEST_P(WindowDestroyedTest, VelanSavesTheRunClosesTheSessionAndEnds) {
  const std::string up = GetParam().run ? "wait 1000\nkey RETURN\nwait 2500\n" : "wait 1000\n";
  velan_ = Launch(std::string(velan_testing::kRegister) + up + "shot " + (root_ / "up.png").string() + "\nwait 600000\n");
  ASSERT_TRUE(AwaitShot("up.png", nullptr).has_value());
  if (GetParam().run) {
    ASSERT_TRUE(Await(20s, [&] { return server_.WindowOfProcess(velan_) == platform::Rect{0, 0, 1024, 768}; }))
        << "the training screen does not cover the display";
  }
  ASSERT_EQ(velan_testing::ReadHost(workplace_ / "velan.cfg"), Cfg('1'));
  ASSERT_NE(JDat().status, 0);
  ASSERT_FALSE(velan_testing::fs::exists(Course() / "temp.$$$"));

  ASSERT_TRUE(server_.DestroyWindowOfProcess(velan_));
  int status = 0;
  ASSERT_TRUE(Ended(10s, &status)) << "velan still runs without its window: "
                                   << velan_testing::ReadHost(root_ / "stderr");
  const std::string said = velan_testing::ReadHost(root_ / "stderr");
  EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) : "exit " + std::to_string(WEXITSTATUS(status)))
      << " " << said;
  // The run is kept for a resume; out of a run the way out is the program's
  // usual one.
  ExpectSessionClosed(GetParam().run);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowDestroyedTest,
                         ::testing::Values(DestroyCase{"RunUnderOpenbox1", true, true},
                                           DestroyCase{"RunUnderOpenbox2", true, true},
                                           DestroyCase{"RunUnderOpenbox3", true, true},
                                           DestroyCase{"ChooserUnderOpenbox", true, false},
                                           DestroyCase{"RunWithoutAWindowManager", false, true}),
                         [](const ::testing::TestParamInfo<DestroyCase>& info) { return std::string(info.param.name); });

// Without a window manager nobody gives velan's window the keyboard but
// velan: after another client has unmapped and mapped it again, or taken the
// focus away, typing goes on into the registration dialog.
struct FocusCase {
  const char* name;
  bool remap;  // unmapped and mapped again, else the focus dropped and a click into the window
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class KioskFocusTest : public DisplayFixture, public ::testing::WithParamInterface<FocusCase> {
 protected:
  void SetUp() override { StartDisplay({1024, 768}, false); }
};

TEST_P(KioskFocusTest, TypingReachesTheRegistrationDialog) {
  velan_ = Launch("wait 1000\nshot " + (root_ / "start.png").string() + "\nwait 600000\n");
  ASSERT_TRUE(AwaitShot("start.png", nullptr).has_value());
  ASSERT_TRUE(Await(10s, [&] { return server_.ProcessHasFocus(velan_); })) << "no focus at the start";
  if (GetParam().remap) {
    ASSERT_TRUE(server_.UnmapAndMapWindowOfProcess(velan_));
  } else {
    server_.DropFocus();
    std::optional<platform::Rect> window;
    ASSERT_TRUE(Await(10s, [&] { return (window = server_.WindowOfProcess(velan_)).has_value(); }));
    // The desktop's corner, beside the dialog.
    ASSERT_TRUE(server_.Click({window->left + 5, window->top + 5}));
  }
  EXPECT_TRUE(Await(10s, [&] { return server_.ProcessHasFocus(velan_); })) << "the focus did not come back";
  for (const std::string key : {"I", "v", "a", "n", "o", "v", "Tab", "5", "A", "Return"})
    ASSERT_TRUE(server_.PressKeys(key == "I" || key == "A" ? std::vector<std::string>{"Shift_L", key}
                                                           : std::vector<std::string>{key}))
        << key;
  // The confirmation's default button is Yes.
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(server_.PressKeys({"Return"}));
  // The registration confirmed: the workplace's record has the student.
  std::string name;
  EXPECT_TRUE(Await(20s, [&] {
    const std::string bytes = velan_testing::ReadHost(workplace_ / "j.dat");
    if (bytes.size() != workplace_layout::kSize) return false;
    WorkplaceBytes b{};
    std::copy_n(bytes.begin(), b.size(), b.begin());
    name = FieldText(DecodeWorkplace(b).student_name);
    return name == "Ivanov";
  })) << "j.dat has \"" << name << "\": " << velan_testing::ReadHost(root_ / "stderr");
}

INSTANTIATE_TEST_SUITE_P(Ways, KioskFocusTest,
                         ::testing::Values(FocusCase{"UnmappedAndMappedAgain", true},
                                           FocusCase{"TheFocusTakenAwayThenAClick", false}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace display_testing
