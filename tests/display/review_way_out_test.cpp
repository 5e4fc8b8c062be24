// An error review on the real display taken away from outside: the window
// manager's close, a log-out's SIGTERM or SIGHUP, the X server killed, the
// window destroyed by another client. The review keeps nothing in temp.$$$,
// as its own end does; the student's lesson saved afterwards with F12
// resumes, in the same session after the close, in the next one after the
// others.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <ostream>
#include <string>

#include "tests/display/display_fixture.h"
#include "tests/shell/review_way_out.h"

namespace display_testing {
namespace {

using namespace std::chrono_literals;
using namespace platform::text::literals;

enum class Way { ManagersClose, Sigterm, Sighup, XServerKilled, WindowDestroyed };

struct ReviewWayOut {
  const char* name;
  Way way;
};

void PrintTo(const ReviewWayOut& c, std::ostream* os) { *os << c.name; }

class ReviewWayOutTest : public DisplayFixture, public ::testing::WithParamInterface<ReviewWayOut> {
 protected:
  void SetUp() override { StartDisplay({1024, 768}, true); }
  // Does the way out; whether velan goes on after it.
  bool TakeAway(Way way) {
    switch (way) {
      case Way::ManagersClose:
        EXPECT_TRUE(server_.CloseWindowOfProcess(velan_));
        return true;
      case Way::Sigterm:
        kill(velan_, SIGTERM);
        return false;
      case Way::Sighup:
        kill(velan_, SIGHUP);
        return false;
      case Way::XServerKilled:
        server_.Kill();
        return false;
      case Way::WindowDestroyed:
        EXPECT_TRUE(server_.DestroyWindowOfProcess(velan_));
        return false;
    }
    return false;
  }
};

TEST_P(ReviewWayOutTest, TheReviewKeepsNothingAndTheNextSavedLessonResumes) {
  velan_testing::MakeWrongAnswers(*this);
  if (HasFatalFailure()) return;
  const bool goes_on = GetParam().way == Way::ManagersClose;
  // After the close the events go on into the same session: the close comes
  // within the first wait.
  velan_ = Launch(std::string(velan_testing::kRegister) + velan_testing::kReviewUp + "shot " + (root_ / "up.png").string() +
                  (goes_on ? "\nwait 5000\nshot " + (root_ / "ended.png").string() + "\nwait 1500\n" +
                                 velan_testing::SaveAndResume(root_)
                           : "\nwait 600000\n"));
  ASSERT_TRUE(AwaitShot("up.png", nullptr).has_value());
  ASSERT_TRUE(Await(20s, [&] { return server_.WindowOfProcess(velan_) == platform::Rect{0, 0, 1024, 768}; }))
      << "the review's screen does not cover the display";
  ASSERT_FALSE(velan_testing::fs::exists(velan_testing::MatrixDump(*this)));

  ASSERT_EQ(TakeAway(GetParam().way), goes_on);
  int status = 0;
  if (goes_on) {
    ASSERT_TRUE(AwaitShot("ended.png", nullptr).has_value());
    ASSERT_EQ(waitpid(velan_, &status, WNOHANG), 0) << "the close ended velan";
  } else {
    ASSERT_TRUE(Ended(10s, &status)) << "velan still runs after the way out";
    const std::string said = velan_testing::ReadHost(root_ / "stderr");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) : "exit " + std::to_string(WEXITSTATUS(status)))
        << " " << said;
    EXPECT_EQ(velan_testing::ReadHost(workplace_ / "velan.cfg"), Cfg('0', "Ivanov"));
    EXPECT_EQ(JDat().status, 0);
  }
  // The review has ended (every end of a run writes the matrix dump),
  // keeping nothing.
  EXPECT_TRUE(velan_testing::fs::exists(velan_testing::MatrixDump(*this))) << "the review did not end";
  EXPECT_FALSE(velan_testing::fs::exists(velan_testing::SavedRun(*this)))
      << velan_testing::ReadHost(velan_testing::SavedRun(*this)).size() << " bytes in temp.$$$";

  if (goes_on) {
    ASSERT_TRUE(AwaitShot("f12.png", nullptr).has_value());
    velan_testing::ExpectTheLessonSavedAlone(*this);
    ASSERT_TRUE(Ended(120s, &status)) << "the lesson did not end";
    err_ = velan_testing::ReadHost(root_ / "stderr");
    velan_testing::ExpectTheResumeWorked(*this, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  } else {
    // The next session, headless.
    const pid_t next = Start(std::string(velan_testing::kRegister) + velan_testing::SaveAndResume(root_), {}, {}, "2");
    ASSERT_TRUE(velan_testing::AwaitShotFile(root_ / "f12.png")) << velan_testing::ReadHost(err_files_[next]);
    velan_testing::ExpectTheLessonSavedAlone(*this);
    velan_testing::ExpectTheResumeWorked(*this, Wait(next));
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, ReviewWayOutTest,
                         ::testing::Values(ReviewWayOut{"TheWindowManagersClose", Way::ManagersClose},
                                           ReviewWayOut{"Sigterm", Way::Sigterm}, ReviewWayOut{"Sighup", Way::Sighup},
                                           ReviewWayOut{"TheXServerKilled", Way::XServerKilled},
                                           ReviewWayOut{"TheWindowDestroyed", Way::WindowDestroyed}),
                         [](const ::testing::TestParamInfo<ReviewWayOut>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace display_testing
