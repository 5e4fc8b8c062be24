// velan on a real X display, as a school runs it: Xvfb of the test's own, with
// a window manager and without one (a kiosk). What the X server shows is
// compared with the program's own pictures (the events file's shots): the
// shell's window pixel for pixel at its place, the whole 800×600 training
// screen on the display (pixel for pixel at a whole factor, within the
// filter's reach at another), the shell back in its window after F12, and a
// standard error without the sound libraries' complaints.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/display/display_fixture.h"
#include "tests/display/picture_difference.h"

namespace display_testing {
namespace {

struct DisplayCase {
  const char* name;
  platform::Size screen;
  bool window_manager;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class RealDisplayTest : public DisplayFixture, public ::testing::WithParamInterface<DisplayCase> {
 protected:
  void SetUp() override { StartDisplay(GetParam().screen, GetParam().window_manager); }
};

TEST_P(RealDisplayTest, TheShellInItsWindowAndTheTrainingScreenOnTheWholeDisplay) {
  const platform::Size display = GetParam().screen;
  const path shell = "shell.png", training = "training.png", back = "back.png";
  // Each shot is followed by a still while the test reads the X server.
  velan_ = Launch(std::string(velan_testing::kRegister) + "wait 1000\nshot " + (root_ / shell).string() +
                  "\nwait 1200\n"
                  "key RETURN\nwait 2500\nshot " +
                  (root_ / training).string() +
                  "\nwait 1200\n"
                  "key F12\nwait 1500\nshot " +
                  (root_ / back).string() + "\nwait 1200\nkey ESCAPE\nwait 500\n");

  // The shell: its desktop is the host window, drawn pixel for pixel there.
  platform::Surface root;
  std::optional<testpng::Picture> picture = AwaitShot(shell, &root);
  ASSERT_TRUE(picture.has_value());
  std::optional<platform::Rect> window = server_.WindowOfProcess(velan_);
  ASSERT_TRUE(window.has_value());
  const platform::Rect before = *window;
  EXPECT_EQ(before.Width(), picture->colours.width);
  EXPECT_EQ(before.Height(), picture->colours.height);
  // A window, not the display; on an 800-wide display it keeps the width
  // the shell asks for and is shorter by the title bar.
  if (display.cx > 800) EXPECT_LT(before.Width(), display.cx);
  else EXPECT_LT(before.Height(), display.cy);
  EXPECT_TRUE(before.left >= 0 && before.top >= 0 && before.right <= display.cx && before.bottom <= display.cy)
      << before.left << "," << before.top << " " << before.Width() << "x" << before.Height();
  if (!GetParam().window_manager) {
    // Nobody moves it: centred, where it asked to be.
    EXPECT_EQ(before.left, (display.cx - before.Width()) / 2);
    EXPECT_EQ(before.top, (display.cy - before.Height()) / 2);
  }
  Difference d = Exact(root, before, picture->colours);
  EXPECT_EQ(d.count, 0) << "the shell's window differs from its picture " << d.first;

  // The training screen: the whole display, its proportions kept.
  picture = AwaitShot(training, &root);
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->colours.width, 800);
  ASSERT_EQ(picture->colours.height, 600);
  ASSERT_EQ(root.width, display.cx);
  window = server_.WindowOfProcess(velan_);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(*window, (platform::Rect{0, 0, display.cx, display.cy}));
  d = Scaled(root, picture->colours, display.cx / 800.0);
  EXPECT_EQ(d.count, 0) << "the display differs from the training screen " << d.first;

  // After F12 the shell is back in its window, where it was.
  picture = AwaitShot(back, &root);
  ASSERT_TRUE(picture.has_value());
  window = server_.WindowOfProcess(velan_);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(*window, before);
  EXPECT_EQ(picture->colours.width, before.Width());
  EXPECT_EQ(picture->colours.height, before.Height());
  d = Exact(root, *window, picture->colours);
  EXPECT_EQ(d.count, 0) << "the shell's window differs from its picture after the run " << d.first;

  // Esc in the chooser ends the program; what it said on the way.
  int status = 0;
  for (int i = 0; i < 500 && waitpid(velan_, &status, WNOHANG) != velan_; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::string said = velan_testing::ReadHost(root_ / "stderr");
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
  EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
  if (!said.empty()) {
    EXPECT_EQ(said.rfind("no sound: ", 0), 0u) << said;
  }
}

// The demo lesson's folder list on the screen, played in real time: the
// clicks on the list's down arrow scroll a line each, as headless, so the
// student's road takes the wrong folder «Расписание» first (menu 04) and then
// «Отчёты» (05), and the answer log says so.
TEST_P(RealDisplayTest, TheFolderListTakesTheHeadlessRoad) {
  const std::string& lesson = velan_testing::kDemoRun;
  const size_t desktop = lesson.find("\n# The desktop: the document");
  ASSERT_NE(desktop, std::string::npos);
  velan_ = Launch(std::string(velan_testing::kRegister) + "key RETURN\n" + lesson.substr(0, desktop + 1) +
                  "wait 60000\n");
  const path answers = program_ / "DEMO" / "answers.txt";
  std::vector<std::string> folders;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (folders.size() < 2 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string log = velan_testing::ReadHost(answers);
    folders.clear();
    for (size_t at = 0; (at = log.find("savedlg,", at)) != std::string::npos; ++at) {
      const size_t menu = log.find(",menu=", at);
      if (menu != std::string::npos) folders.push_back(log.substr(menu + 6, log.find(',', menu + 6) - menu - 6));
    }
  }
  EXPECT_EQ(folders, (std::vector<std::string>{"04", "05"})) << velan_testing::ReadHost(root_ / "stderr");
}

INSTANTIATE_TEST_SUITE_P(Displays, RealDisplayTest,
                         ::testing::Values(DisplayCase{"Kiosk1024x768", {1024, 768}, false},
                                           DisplayCase{"WindowManager1024x768", {1024, 768}, true},
                                           DisplayCase{"Kiosk1600x1200", {1600, 1200}, false},
                                           // The display the training screen needs: under a title bar
                                           // the shell's window must still fit, the training screen
                                           // must still lose the frame.
                                           DisplayCase{"WindowManager800x600", {800, 600}, true}),
                         [](const ::testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace display_testing
