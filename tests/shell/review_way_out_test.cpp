// The ways out of a run that are not the student's answer (the window
// manager's close, a log-out's SIGTERM or SIGHUP, the owl's interruption)
// keep in temp.$$$ only what a resume can rebuild: nothing of an error review
// nor of a run whose start-up has not yet come; the student's lesson saved
// afterwards with F12 resumes.
#include <signal.h>

#include <string>

#include "review_way_out.h"

namespace velan_testing {
namespace {

class WayOutKeepsTest : public VelanFixture {
 protected:
  // Ends velan by the signal while it holds; its exit code, 0 as the way out ends.
  void EndBy(pid_t pid, int signal) {
    ASSERT_EQ(kill(pid, signal), 0);
    EXPECT_EQ(Wait(pid), 0) << err_;
    EXPECT_NE(err_.find(signal == SIGTERM ? "SIGTERM" : "SIGHUP"), std::string::npos) << err_;
    EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', "Ivanov"));
    EXPECT_EQ(JDat().status, 0);
  }
  // temp.$$$ is written into the course folder, or into the program's own
  // folder by a run that does not know its course yet.
  void ExpectNoSavedRunAnywhere() {
    EXPECT_FALSE(fs::exists(SavedRun(*this))) << ReadHost(SavedRun(*this)).size() << " bytes";
    EXPECT_FALSE(fs::exists(program_ / "temp.$$$")) << ReadHost(program_ / "temp.$$$").size() << " bytes";
  }
};

struct ReviewWayOut {
  const char* name;
  // What ends the review once it is up, for a way that leaves velan running;
  // else the signal that ends velan while it holds in the review.
  const char* events;
  int signal;
};

void PrintTo(const ReviewWayOut& c, std::ostream* os) { *os << c.name; }

class ReviewWayOutTest : public WayOutKeepsTest, public ::testing::WithParamInterface<ReviewWayOut> {};

TEST_P(ReviewWayOutTest, TheReviewKeepsNothingAndTheNextSavedLessonResumes) {
  const ReviewWayOut& c = GetParam();
  MakeWrongAnswers(*this);
  if (HasFatalFailure()) return;
  const std::string review = std::string(kRegister) + kReviewUp;
  pid_t pid;
  if (c.signal == 0) {
    // The same session goes on: the lesson after the review.
    const fs::path ended = root_ / "ended.png";
    pid = Start(review + c.events + "wait 1000\nshot " + ended.string() + "\nhold 1500\n" + SaveAndResume(root_), {}, {},
                "1");
    ASSERT_TRUE(AwaitShotFile(ended)) << ReadHost(err_files_[pid]);
  } else {
    const fs::path up = root_ / "up.png";
    pid = Start(review + "shot " + up.string() + "\nhold 600000\n", {}, {}, "1");
    ASSERT_TRUE(AwaitShotFile(up)) << ReadHost(err_files_[pid]);
    EndBy(pid, c.signal);
  }
  // The review was up and has ended (every end of a run writes the matrix
  // dump), keeping nothing.
  EXPECT_TRUE(fs::exists(MatrixDump(*this))) << "the review never ran";
  ExpectNoSavedRunAnywhere();
  if (c.signal != 0) pid = Start(std::string(kRegister) + SaveAndResume(root_), {}, {}, "2");
  ASSERT_TRUE(AwaitShotFile(root_ / "f12.png")) << ReadHost(err_files_[pid]);
  ExpectTheLessonSavedAlone(*this);
  ExpectTheResumeWorked(*this, Wait(pid));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReviewWayOutTest,
    ::testing::Values(ReviewWayOut{"TheWindowManagersClose", "close\n", 0},
                      // The owl in its corner asks "Прервать обучение?".
                      ReviewWayOut{"TheOwlsInterruption", "click 778 580\nanswer yes\n", 0},
                      ReviewWayOut{"Sigterm", "", SIGTERM}, ReviewWayOut{"Sighup", "", SIGHUP}),
    [](const ::testing::TestParamInfo<ReviewWayOut>& info) { return std::string(info.param.name); });

// The display given up to another program during the review, the restore
// window standing for the screen: the manager's close ends the review as
// well, keeping nothing.
TEST_F(WayOutKeepsTest, TheReviewGivenUpKeepsNothing) {
  MakeWrongAnswers(*this);
  if (HasFatalFailure()) return;
  const fs::path ended = root_ / "ended.png";
  const pid_t pid = Start(std::string(kRegister) + kReviewUp + "focus away\nwait 500\nclose\nwait 1000\nshot " +
                              ended.string() + "\nhold 1500\nfocus back\nwait 500\nkey ESCAPE\nwait 100\n",
                          {}, {}, "1");
  ASSERT_TRUE(AwaitShotFile(ended)) << ReadHost(err_files_[pid]);
  EXPECT_TRUE(fs::exists(MatrixDump(*this))) << "the review did not end";
  ExpectNoSavedRunAnywhere();
  EXPECT_EQ(Wait(pid), 0) << err_;
}

// A way out that comes before the start-up of a run has put its frame up
// (the training screen is there, its start-up follows on a timer) finds no
// frame to keep: nothing is written, and a run saved before stays as it was.
struct EarlyCase {
  const char* name;
  const char* events;  // from the registration to the start of the run
};

void PrintTo(const EarlyCase& c, std::ostream* os) { *os << c.name; }

class EarlyWayOutTest : public WayOutKeepsTest, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(EarlyWayOutTest, NothingIsWritten) {
  const EarlyCase& c = GetParam();
  MakeWrongAnswers(*this);
  if (HasFatalFailure()) return;
  // A lesson saved with F12 first: what the resume is to start from.
  const fs::path f12 = root_ / "f12.png", up = root_ / "up.png";
  const pid_t pid = Start(std::string(kRegister) + "wait 1000\nkey F10\nkey RETURN\nwait 1000\ndblclick 70 140\n"
                          "wait 1200\nkey F12\nwait 1000\nshot " + f12.string() + "\nhold 1500\n" + c.events +
                          "shot " + up.string() + "\nhold 600000\n",
                          {}, {}, "1");
  ASSERT_TRUE(AwaitShotFile(f12)) << ReadHost(err_files_[pid]);
  ExpectTheLessonSavedAlone(*this);
  const std::string saved = ReadHost(SavedRun(*this));
  ASSERT_TRUE(AwaitShotFile(up)) << ReadHost(err_files_[pid]);
  EndBy(pid, SIGTERM);
  EXPECT_TRUE(ReadHost(SavedRun(*this)) == saved) << "temp.$$$ changed";
  EXPECT_FALSE(fs::exists(program_ / "temp.$$$")) << ReadHost(program_ / "temp.$$$").size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Starts, EarlyWayOutTest,
    ::testing::Values(EarlyCase{"ALesson", "key F10\nkey RETURN\n"}, EarlyCase{"AResume", "key F10\nkey DOWN\nkey RETURN\n"},
                      EarlyCase{"AnAttestation", "key F10\nkey DOWN\nkey DOWN\nkey RETURN\n"},
                      EarlyCase{"AReview", "key F10\nkey RIGHT\nkey RETURN\nwait 100\nkey DOWN\nkey RETURN\n"}),
    [](const ::testing::TestParamInfo<EarlyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velan_testing
