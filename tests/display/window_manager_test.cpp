// velan under a window manager (openbox) and with the X server going away, as
// a school meets them: the manager's close (its close box, Alt+F4) during a
// run, another program taking the focus while the student types, the training
// screen iconified, a log-out's SIGTERM or SIGHUP, a crashed X session; and
// the pointer's image on a display without a manager. Input comes as a
// person's would, through XTest and the window manager.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/display/display_fixture.h"
#include "tests/display/picture_difference.h"
#include "tests/display/x_iconify.h"

namespace display_testing {
namespace {

using namespace std::chrono_literals;
using namespace platform::text::literals;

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

// The student is typing into an input field when another program takes the
// focus; whichever way the student comes back, the field has the keyboard
// again: the keys before and after make one text and one answer, not an
// answer a key.
struct ComeBack {
  const char* name;
  bool click;  // on the restore window, else the window raised as a task bar does
};

void PrintTo(const ComeBack& c, std::ostream* os) { *os << c.name; }

class FocusWonBackTest : public WindowManagerTest, public ::testing::WithParamInterface<ComeBack> {
 protected:
  // The demo's first frame becomes an input field (the demo's title field,
  // its section as the demo has it) whose text chooses the next frame; that frame's first step, a short
  // wait, writes its answer by itself.
  void LessonWithInputField() {
    velan_testing::WriteHost(root_ / "field.src",
                             "[script]\n"
                             "frame welcome desk\n"
                             "| readtext(title,30,86) |  |\n"
                             "| if(text=\"qwerty\") | 4 |\n"
                             "| goto | wrong |\n"
                             "| goto | right |\n"
                             "frame right desk\n"
                             "| settimer(100,1) |  |\n"
                             "| readall |  |\n"
                             "| goto | 2 |\n"
                             "frame wrong desk\n"
                             "| settimer(100,1) |  |\n"
                             "| readall |  |\n"
                             "| goto | 2 |\n"
                             "[textarea.sit]\n"
                             "title:\n"
                             "400,26,0,1,Arial Cyr,14,1,0,0,1,RETURN\n"
                             "<stop>\n"
                             "[pictures]\n"
                             "desk.bmp\n");
    const path built = root_ / "build" / "DEMO";
    ASSERT_EQ(velan_testing::Shell(velan_testing::Tool("coursebuild") + " " + (root_ / "field.src").string() + " " +
                                   built.string() + " >/dev/null"),
              0);
    for (const char* f : {"DEMO.ips", "DEMO.tps"})
      velan_testing::fs::copy_file(built / f, Course() / f, velan_testing::fs::copy_options::overwrite_existing);
  }
  void Type(const std::string& keys) {
    for (char c : keys) ASSERT_TRUE(server_.PressKeys({std::string(1, c)})) << c;
  }
};

TEST_P(FocusWonBackTest, TheInputFieldKeepsTheTyping) {
  LessonWithInputField();
  if (HasFatalFailure()) return;
  velan_ = Launch(RunUp(root_));
  AwaitTrainingScreen();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Await(20s, [&] { return server_.ProcessHasFocus(velan_); })) << "the training screen has no focus";
  Type("qwe");

  // Another client takes the focus: the display is given up, velan's window
  // is the desktop again with the restore window on it.
  std::string why;
  ASSERT_TRUE(server_.FocusOwnWindow(&why)) << why;
  std::optional<platform::Rect> window;
  ASSERT_TRUE(Await(20s, [&] {
    window = server_.WindowOfProcess(velan_);
    return window && window->Width() < display_.Width();
  })) << "the display was not given up";

  if (GetParam().click) {
    // The restore window's lower part, below its moving strip, on the
    // desktop drawn one to one in the window: clicked once it is drawn
    // there, light grey on the desktop's colour.
    const platform::Point restore{window->left + 100 + 65, window->top + 100 + 140};
    ASSERT_TRUE(Await(20s, [&] {
      const std::optional<platform::Surface> root = server_.CaptureRoot();
      if (!root) return false;
      const uint32_t p = root->Pixel(restore.x, restore.y);
      const uint32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
      return r == g && g == b && r >= 0x80;
    })) << "no restore window at " << restore.x << "," << restore.y;
    ASSERT_TRUE(server_.Click(restore));
  } else {
    ASSERT_TRUE(server_.ActivateWindowOfProcess(velan_));
  }
  ASSERT_TRUE(Await(20s, [&] { return server_.WindowOfProcess(velan_) == display_ && server_.ProcessHasFocus(velan_); }))
      << "the training screen did not come back";
  Type("rty");
  ASSERT_TRUE(server_.PressKeys({"Return"}));

  std::vector<std::string> lines;
  EXPECT_TRUE(Await(20s, [&] {
    const std::string log = velan_testing::ReadHost(Course() / "answers.txt");
    return log.find("right,") != std::string::npos || log.find("wrong,") != std::string::npos;
  })) << "no answer of the next frame";
  lines = AnswerLines();
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  // The start line, the field's one answer (Enter, the last character), the
  // next frame's: the one the whole text chose.
  ASSERT_EQ(lines.size(), 3u) << all;
  EXPECT_EQ(lines[0].rfind("welcome,-1,", 0), 0u) << all;
  EXPECT_EQ(lines[1].rfind("welcome,0,[0],-1,-1,key=RETURN,keys=y,", 0), 0u) << all;
  EXPECT_EQ(lines[2].rfind("right,0,", 0), 0u) << all;
  int status = 0;
  EXPECT_EQ(waitpid(velan_, &status, WNOHANG), 0) << "velan ended: " << velan_testing::ReadHost(root_ / "stderr");
}

INSTANTIATE_TEST_SUITE_P(Ways, FocusWonBackTest,
                         ::testing::Values(ComeBack{"AClickOnTheRestoreWindow", true},
                                           ComeBack{"TheWindowRaised", false}),
                         [](const ::testing::TestParamInfo<ComeBack>& info) { return std::string(info.param.name); });

// The task bar iconifies the training screen during a run. The screen gives
// the display up, and the restore window's strip changes the desktop at each
// tick; yet nothing of the window can be seen, so nothing is presented. Raised
// again, the training screen is presented whole at once and shows the run as
// it was. What the screen does with its frames comes from its log.
class MinimisedTest : public WindowManagerTest {
 protected:
  // The log's lines from the one of that index on.
  std::vector<std::string> PresentLog(size_t from) {
    std::istringstream in(velan_testing::ReadHost(root_ / "presents"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    lines.erase(lines.begin(), lines.begin() + static_cast<ptrdiff_t>(std::min(from, lines.size())));
    return lines;
  }
  static bool Drawn(const std::string& line) { return line == "whole" || line.rfind("part ", 0) == 0; }
};

TEST_F(MinimisedTest, NothingIsPresentedWhileIconifiedAndTheScreenComesBackWhole) {
  velan_ = LaunchProgram("shell/velan", program_, RunUp(root_), {{"VELAN_PRESENT_LOG", (root_ / "presents").string()}});
  std::optional<testpng::Picture> shot = AwaitShot("training.png", nullptr);
  ASSERT_TRUE(shot.has_value());
  ASSERT_TRUE(Await(20s, [&] { return server_.WindowOfProcess(velan_) == display_; }))
      << "the training screen does not cover the display";
  const size_t up = PresentLog(0).size();
  ASSERT_GT(up, 0u) << "no log of the presents";

  // The first frame due after the window went away finds it unseen; from
  // then on the strip's frames are counted.
  ASSERT_TRUE(IconifyActiveWindow(server_.Name()));
  constexpr int kFrames = 60;
  int unseen = 0, drawn = 0;
  std::vector<std::string> away;
  Await(60s, [&] {
    away = PresentLog(up);
    const auto first = std::find(away.begin(), away.end(), "unseen");
    unseen = static_cast<int>(std::count(first, away.end(), "unseen"));
    drawn = static_cast<int>(std::count_if(first == away.end() ? away.begin() : first, away.end(), Drawn));
    return unseen >= kFrames || drawn >= kFrames;
  });
  EXPECT_EQ(drawn, 0) << "frames presented while the window was iconified";
  ASSERT_GE(unseen, kFrames) << "no frames came due while the window was iconified";
  EXPECT_FALSE(server_.WindowOfProcess(velan_).has_value()) << "the window was mapped again";

  // Raised from the task bar: the focus comes back, and with it the run.
  const size_t iconified = up + away.size();
  ASSERT_TRUE(server_.ActivateWindowOfProcess(velan_));
  ASSERT_TRUE(Await(20s, [&] { return server_.WindowOfProcess(velan_) == display_; }))
      << "the training screen did not come back";
  std::vector<std::string> back;
  ASSERT_TRUE(Await(20s, [&] {
    back = PresentLog(iconified);
    return std::find_if(back.begin(), back.end(), Drawn) != back.end();
  })) << "nothing presented after the window came back";
  EXPECT_EQ(*std::find_if(back.begin(), back.end(), Drawn), "whole") << "the first frame shown was not drawn whole";
  Difference d;
  EXPECT_TRUE(Await(20s, [&] {
    const std::optional<platform::Surface> root = server_.CaptureRoot();
    if (!root) return false;
    d = Scaled(*root, shot->colours, display_.Width() / 800.0);
    return d.count == 0;
  })) << "the display differs from the training screen " << d.first;
}

// A log-out or shutdown: the session manager's SIGTERM, or SIGHUP, closes the
// session as the manager's close does, the run saved, and velan ends.
class LogOutTest : public WindowManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(LogOutTest, TheRunIsSavedAndTheSessionClosed) {
  velan_ = Launch(RunUp(root_));
  AwaitTrainingScreen();
  if (HasFatalFailure()) return;
  ASSERT_EQ(JDat().status, 2);
  kill(velan_, GetParam());
  int status = 0;
  ASSERT_TRUE(Ended(10s, &status)) << "velan still runs after the signal";
  const std::string said = velan_testing::ReadHost(root_ / "stderr");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) : "exit " + std::to_string(WEXITSTATUS(status)))
      << " " << said;
  EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
  ExpectSessionClosed(true);
}

INSTANTIATE_TEST_SUITE_P(Signals, LogOutTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "Sigterm" : "Sighup");
                         });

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
// process ends by itself within seconds instead of spinning on the dead line,
// and nothing needs the display to close the session: the run is saved, the
// session closed in velan.cfg and j.dat.
struct GoneCase {
  const char* name;
  const char* events;  // up to the shot after which the server is killed
  bool registered;
  bool run;
};

void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class XServerGoneTest : public DisplayFixture, public ::testing::WithParamInterface<GoneCase> {
 protected:
  void SetUp() override { StartDisplay({1024, 768}, true); }
};

class XServerGoneDuringStartUpTest : public DisplayFixture {
 protected:
  void SetUp() override { StartDisplay({1024, 768}, true); }
};

TEST_P(XServerGoneTest, VelanClosesTheSessionAndEnds) {
  const GoneCase& c = GetParam();
  velan_ = Launch(std::string(c.events) + "shot " + (root_ / "up.png").string() + "\nwait 600000\n");
  ASSERT_TRUE(AwaitShot("up.png", nullptr).has_value());
  if (c.run) {
    ASSERT_TRUE(Await(20s, [&] { return server_.WindowOfProcess(velan_) == platform::Rect{0, 0, 1024, 768}; }))
        << "the training screen does not cover the display";
  }
  server_.Kill();
  int status = 0;
  ASSERT_TRUE(Ended(10s, &status)) << "velan still runs without its X server";
  const std::string said = velan_testing::ReadHost(root_ / "stderr");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) : "exit " + std::to_string(WEXITSTATUS(status)))
      << " " << said;
  ExpectSessionClosed(c.run, c.registered ? "Ivanov" : "Неизвестный"_cp1251);
}

INSTANTIATE_TEST_SUITE_P(
    States, XServerGoneTest,
    ::testing::Values(GoneCase{"RegistrationDialog", "wait 1000\n", false, false},
                      GoneCase{"Chooser", "wait 100\ntype Ivanov\nkey TAB\ntype 5A\nkey RETURN\nanswer yes\nwait 1000\n",
                               true, false},
                      GoneCase{"TrainingScreen", "wait 100\ntype Ivanov\nkey TAB\ntype 5A\nkey RETURN\nanswer yes\n"
                                                 "wait 1000\nkey RETURN\nwait 2500\n",
                               true, true}),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

// The X server gone while the start-up's notice of the missing server is up:
// the start-up never comes back from its box, so no session was opened and
// nothing is written (velan.cfg would be written from a configuration not yet
// read), as the start-up's own exits end.
TEST_F(XServerGoneDuringStartUpTest, NothingIsWritten) {
  velan_testing::fs::remove(workplace_ / "vls.ini");
  const std::string cfg = velan_testing::ReadHost(workplace_ / "velan.cfg");
  const std::string jdat = velan_testing::ReadHost(workplace_ / "j.dat");
  const std::string local_cfg = velan_testing::ReadHost(program_ / "velan.cfg");
  velan_ = Launch("wait 1000\nshot " + (root_ / "up.png").string() + "\nwait 600000\n");
  ASSERT_TRUE(AwaitShot("up.png", nullptr).has_value());
  server_.Kill();
  int status = 0;
  ASSERT_TRUE(Ended(10s, &status)) << "velan still runs without its X server";
  const std::string said = velan_testing::ReadHost(root_ / "stderr");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << said;
  EXPECT_EQ(velan_testing::ReadHost(workplace_ / "velan.cfg"), cfg);
  EXPECT_EQ(velan_testing::ReadHost(workplace_ / "j.dat"), jdat);
  EXPECT_EQ(velan_testing::ReadHost(program_ / "velan.cfg"), local_cfg);
}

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
