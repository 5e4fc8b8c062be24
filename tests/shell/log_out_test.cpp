// A log-out or shutdown under a running velan: the session manager's SIGTERM
// (SIGHUP for a session that has gone) closes the session as the window
// manager's close does. velan runs headless as a process of its own and holds
// (real time, the clock standing) where the signal meets it.
#include <signal.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "common/save_file.h"
#include "velan_fixture.h"

namespace velan_testing {
namespace {

using namespace std::chrono_literals;
using namespace platform::text::literals;

// Registration, the first course started and two seconds and a half of its
// lesson.
const std::string kRunUp = std::string(kRegister) + "wait 1000\nkey RETURN\nwait 2500\n";

class LogOutTest : public VelanFixture {
 protected:
  // Starts velan on the events and waits until it holds after them (a shot
  // tells when).
  pid_t StartUpTo(const std::string& events, const std::string& tag) {
    const fs::path shot = root_ / ("up" + tag + ".png");
    const pid_t pid = Start(events + "shot " + shot.string() + "\nhold 600000\n", {}, {}, tag);
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!fs::exists(shot) && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(fs::exists(shot)) << ReadHost(err_files_[pid]);
    // The shot is written; the hold follows at once.
    std::this_thread::sleep_for(200ms);
    return pid;
  }
  // Its exit code once it has ended, within the limit; -2 when it has not.
  int EndedWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
      if (std::chrono::steady_clock::now() > end) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -2;
      }
      std::this_thread::sleep_for(20ms);
    }
    err_ = ReadHost(err_files_[pid]);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Saved() const { return program_ / "DEMO" / "temp.$$$"; }
};

// The times of the session entries aside (the wall clock's), the record as
// the other run left it.
void ExpectSameRecord(WorkplaceStruct got, const WorkplaceStruct& want) {
  ASSERT_EQ(got.entry_count, want.entry_count);
  for (int i = 0; i < got.entry_count; ++i) {
    EXPECT_NE(got.sessions[i].end.year, 0) << "entry " << i << " has no end";
    got.sessions[i].start = want.sessions[i].start;
    got.sessions[i].end = want.sessions[i].end;
  }
  EXPECT_EQ(EncodeWorkplace(got), EncodeWorkplace(want));
}

enum class At { Registration, Chooser, Run };

struct SignalCase {
  const char* name;
  int signal;
  At at;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class LogOutSignalTest : public LogOutTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(LogOutSignalTest, TheSessionIsClosedAsTheWindowManagersCloseClosesIt) {
  const SignalCase& c = GetParam();
  const bool run = c.at == At::Run;
  WriteTree();
  // What the interrupt with saving (F12, the window manager's close) leaves
  // at the same moment of the lesson, taken while velan holds.
  std::string saved, record_after_run;
  if (run) {
    const pid_t ref = StartUpTo(kRunUp + "key F12\nwait 1000\n", "ref");
    saved = ReadHost(Saved());
    record_after_run = ReadHost(workplace_ / "j.dat");
    kill(ref, SIGKILL);
    Wait(ref);
    ASSERT_EQ(saved.size(), SaveFile::kSize) << err_;
    fs::remove(Saved());
    fs::remove(program_ / "DEMO" / "answers.txt");
    WriteTree();
  }

  const std::string user = c.at == At::Registration ? "Неизвестный"_cp1251 : "Ivanov";
  const pid_t pid = StartUpTo(run ? kRunUp : c.at == At::Chooser ? std::string(kRegister) + "wait 1000\n" : "wait 100\n",
                              "1");
  // velan.cfg gets the registered name at the end of the session.
  ASSERT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('1'));
  ASSERT_EQ(JDat().status, run ? 2 : 1);
  kill(pid, c.signal);
  ASSERT_EQ(EndedWithin(pid, 10s), 0) << err_;
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', user));
  EXPECT_EQ(JDat().status, 0);
  if (run) {
    // The run kept for a resume, as the interrupt saves it; the entry closed.
    EXPECT_TRUE(ReadHost(Saved()) == saved) << "temp.$$$ differs from the interrupt's";
    WorkplaceBytes b{};
    std::copy_n(record_after_run.begin(), std::min(record_after_run.size(), b.size()), b.begin());
    WorkplaceStruct want = DecodeWorkplace(b);
    want.status = 0;
    ExpectSameRecord(JDat(), want);
  } else {
    EXPECT_FALSE(fs::exists(Saved()));
    EXPECT_EQ(JDat().entry_count, 0);
  }
  EXPECT_NE(err_.find(c.signal == SIGTERM ? "SIGTERM" : "SIGHUP"), std::string::npos) << err_;
}

INSTANTIATE_TEST_SUITE_P(Cases, LogOutSignalTest,
                         ::testing::Values(SignalCase{"SigtermDuringARun", SIGTERM, At::Run},
                                           SignalCase{"SighupDuringARun", SIGHUP, At::Run},
                                           SignalCase{"SigtermInTheChooser", SIGTERM, At::Chooser},
                                           // The dialog in front is closed first: its cancel is the way out.
                                           SignalCase{"SigtermInTheRegistrationDialog", SIGTERM, At::Registration}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velan_testing
