// velan under a window manager (openbox) and with the X server going away, as
// a school meets them: the manager's close (its close box, Alt+F4) during a
// run, a log-out's SIGTERM, a crashed X session; and the pointer's image on a
// display without a manager. Input comes as a person's would, through XTest
// and the window manager.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/display/display_fixture.h"

namespace display_testing {
namespace {

using namespace std::chrono_literals;

// Registration, then the first course started from the chooser; the shot
// tells the test that the training screen is up. The long wait keeps the
// events file from ending the program under the test.
std::string RunUp(const path& root) {
  return std::string(velan_testing::kRegister) + "wait 1000\nkey RETURN\nwait 2500\nshot " +
         (root / "training.png").string() + "\nwait 600000\n";
}

class WindowManagerTest : public DisplayFixture {
 protected:
  void SetUp() override { StartDisplay({1024, 768}, true); }

  path Course() const { return program_ / "DEMO"; }
  const platform::Rect display_{0, 0, 1024, 768};

  // The training screen over the whole display, as the shot says it is up.
  void AwaitTrainingScreen() {
    ASSERT_TRUE(AwaitShot("training.png", nullptr).has_value());
    ASSERT_TRUE(Await(20s, [&] { return server_.WindowOfProcess(velan_) == display_; }))
        << "the training screen does not cover the display";
  }

  // answers.txt as the run leaves it: whole 128-byte lines, each a line of
  // text up to its line end, padded with zeros.
  std::vector<std::string> AnswerLines() {
    const std::string log = velan_testing::ReadHost(Course() / "answers.txt");
    EXPECT_EQ(log.size() % 128, 0u) << log;
    std::vector<std::string> lines;
    for (size_t at = 0; at + 128 <= log.size(); at += 128) {
      const std::string line = log.substr(at, 128);
      const size_t end = line.find("\r\n");
      EXPECT_NE(end, std::string::npos) << "line " << lines.size();
      if (end == std::string::npos) continue;
      EXPECT_EQ(line.find_first_not_of('\0', end + 2), std::string::npos) << "line " << lines.size();
      lines.push_back(line.substr(0, end));
    }
    return lines;
  }
};

TEST_F(WindowManagerTest, AltF4IsTheScriptsKeyAndTheManagersCloseInterruptsTheRunWithSaving) {
  velan_ = Launch(RunUp(root_));
  AwaitTrainingScreen();
  if (HasFatalFailure()) return;

  // Alt+F4 is a key of the lesson: the manager's binding does not close the
  // window while the training screen holds the keyboard.
  ASSERT_TRUE(server_.PressKeys({"Alt_L", "F4"}));
  std::this_thread::sleep_for(2s);
  int status = 0;
  ASSERT_EQ(waitpid(velan_, &status, WNOHANG), 0) << "Alt+F4 ended velan: " << velan_testing::ReadHost(root_ / "stderr");
  EXPECT_EQ(server_.WindowOfProcess(velan_), display_);
  EXPECT_FALSE(velan_testing::fs::exists(Course() / "temp.$$$"));

  // The manager's close (its close box) interrupts the run with saving: the
  // saved run is there for a resume, the log whole, the shell back in its window.
  ASSERT_TRUE(server_.CloseWindowOfProcess(velan_));
  EXPECT_TRUE(Await(30s, [&] { return velan_testing::fs::exists(Course() / "temp.$$$"); }))
      << "no saved run: " << velan_testing::ReadHost(root_ / "stderr");
  ASSERT_EQ(waitpid(velan_, &status, WNOHANG), 0) << "the close ended velan";
  EXPECT_TRUE(Await(20s, [&] {
    const std::optional<platform::Rect> w = server_.WindowOfProcess(velan_);
    return w && w->Width() < display_.Width();
  })) << "the shell is not back in its window";
  const std::vector<std::string> lines = AnswerLines();
  ASSERT_FALSE(lines.empty());
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  EXPECT_NE(all.find("key=MENU+F4"), std::string::npos) << "Alt+F4 did not reach the lesson:\n" << all;

  // Out of the run the close is velan's own way out.
  ASSERT_TRUE(server_.CloseWindowOfProcess(velan_));
  ASSERT_TRUE(Ended(30s, &status)) << "a close in the shell did not end velan: " << velan_testing::ReadHost(root_ / "stderr");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(WindowManagerTest, SigtermEndsARunningVelan) {
  velan_ = Launch(RunUp(root_));
  AwaitTrainingScreen();
  if (HasFatalFailure()) return;
  kill(velan_, SIGTERM);
  int status = 0;
  ASSERT_TRUE(Ended(10s, &status)) << "velan ignored SIGTERM";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

// A display too small for the training screen: the refusal, then velan's
// own end, not Xlib's for a request about a window that has gone.
class SmallDisplayTest : public DisplayFixture {
 protected:
  void SetUp() override { StartDisplay({640, 480}, true); }
};

TEST_F(SmallDisplayTest, TheRefusalAndThenItsOwnEnd) {
  velan_ = Launch("wait 1500\nkey RETURN\nwait 600000\n");
  int status = 0;
  ASSERT_TRUE(Ended(60s, &status)) << "velan still runs after the refusal";
  const std::string said = velan_testing::ReadHost(root_ / "stderr");
  EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << said;
}

// The X server goes away (a log-out, a crashed session) in each state: the
// process ends by itself within seconds instead of spinning on the dead line.
struct GoneCase {
  const char* name;
  const char* events;  // up to the shot after which the server is killed
};

class XServerGoneTest : public DisplayFixture, public ::testing::WithParamInterface<GoneCase> {
 protected:
  void SetUp() override { StartDisplay({1024, 768}, true); }
};

TEST_P(XServerGoneTest, VelanEndsByItself) {
  velan_ = Launch(std::string(GetParam().events) + "shot " + (root_ / "up.png").string() + "\nwait 600000\n");
  ASSERT_TRUE(AwaitShot("up.png", nullptr).has_value());
  server_.Kill();
  int status = 0;
  ASSERT_TRUE(Ended(10s, &status)) << "velan still runs without its X server";
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, XServerGoneTest,
    ::testing::Values(GoneCase{"RegistrationDialog", "wait 1000\n"},
                      GoneCase{"Chooser", "wait 100\ntype Ivanov\nkey TAB\ntype 5A\nkey RETURN\nanswer yes\nwait 1000\n"},
                      GoneCase{"TrainingScreen", "wait 100\ntype Ivanov\nkey TAB\ntype 5A\nkey RETURN\nanswer yes\n"
                                                 "wait 1000\nkey RETURN\nwait 2500\n"}),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

// Without a window manager nobody sets a cursor but the program: X's own
// black cross would stay over every window until a course changed it.
class KioskCursorTest : public DisplayFixture {
 protected:
  void SetUp() override { StartDisplay({1024, 768}, false); }
};

TEST_F(KioskCursorTest, TheArrowIsThereFromTheFirstWindow) {
  ASSERT_TRUE(server_.MovePointer({1000, 750}));
  const std::optional<XServer::CursorPicture> cross = server_.Cursor();
  const std::optional<XServer::CursorPicture> arrow = server_.ArrowCursor();
  ASSERT_TRUE(cross && arrow);
  ASSERT_FALSE(*cross == *arrow);

  // The registration dialog of the start-up, the first window of all.
  velan_ = Launch("wait 1000\nshot " + (root_ / "start.png").string() + "\nwait 600000\n");
  ASSERT_TRUE(AwaitShot("start.png", nullptr).has_value());
  const std::optional<platform::Rect> window = server_.WindowOfProcess(velan_);
  ASSERT_TRUE(window.has_value());
  ASSERT_TRUE(server_.MovePointer({window->left + 10, window->top + 10}));
  std::optional<XServer::CursorPicture> seen;
  EXPECT_TRUE(Await(10s, [&] { return (seen = server_.Cursor()) && *seen == *arrow; }))
      << (seen && *seen == *cross ? "X's cross over velan's window" : "another cursor over velan's window");
}

}  // namespace
}  // namespace display_testing
