// One velan a workplace: a second copy, started while the first is in the
// middle of a lesson (stopped there by its event file), ends at its start-up
// with a box and leaves every file byte for byte; the first goes on to the
// end of its lesson; a killed first copy leaves the workplace free.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "velan_fixture.h"

namespace velan_testing {
namespace {

constexpr const char* kPlace = "Класс 1 место 1\r\nСетевой режим\r\n";
constexpr const char* kAskHelp = "\r\nРаботайте в уже запущенной программе или обратитесь за помощью к администратору";

std::string OnTheWorkplace(const std::string& place) {
  return place + "Велан уже запущен на этом рабочем месте." + kAskHelp;
}

// The demo lesson with a stop before its save button: the answer log is half
// written, the session entry open.
std::string LessonStoppedHalfway() {
  const std::string rest = DemoRunFrom("The save button");
  return kDemoRun.substr(0, kDemoRun.size() - rest.size()) + "stop\n" + rest;
}

// The network session: registration, the lesson to its end, Esc.
std::string NetworkSession(const std::string& lesson) {
  return std::string(kRegister) + "key RETURN\n" + lesson + "key ESCAPE\nwait 100\n";
}

class WorkplaceLockTest : public VelanFixture {
 public:
  void TearDown() override {
    // A copy that a failed check left stopped goes with the test.
    for (pid_t pid : stopped_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    VelanFixture::TearDown();
  }

  // Starts velan and waits until its event file stops it.
  pid_t StartStopped(const std::string& events, const fs::path& folder, const fs::path& windows,
                     const std::string& tag) {
    const pid_t pid = Start(events, folder, windows, tag);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WUNTRACED), pid);
    EXPECT_TRUE(WIFSTOPPED(status)) << ReadHost(err_files_[pid]);
    if (WIFSTOPPED(status)) stopped_.push_back(pid);
    return pid;
  }
  // Lets a stopped copy go on to its end; its exit code.
  int Continue(pid_t pid) {
    stopped_.erase(std::remove(stopped_.begin(), stopped_.end(), pid), stopped_.end());
    kill(pid, SIGCONT);
    return Wait(pid);
  }
  void Kill(pid_t pid) {
    stopped_.erase(std::remove(stopped_.begin(), stopped_.end(), pid), stopped_.end());
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }

  // Every file of the classroom with its bytes, but the tests' own event and
  // error files and what a home's cache gets from the desktop's libraries.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(root_); it != fs::recursive_directory_iterator(); ++it) {
      const fs::directory_entry& e = *it;
      const std::string name = e.path().filename().string();
      if (name == ".cache") {
        it.disable_recursion_pending();
        continue;
      }
      if (e.path().parent_path() == root_ && (name.starts_with("events") || name.starts_with("stderr"))) continue;
      if (e.is_regular_file() && !e.is_symlink()) files[fs::relative(e.path(), root_).string()] = ReadHost(e.path());
    }
    return files;
  }
  size_t AnswerLines(const fs::path& course) { return ReadHost(course / "answers.txt").size() / 128; }

  // A second classroom computer: its own program folder (a copy of the
  // first's) and Windows folder, with wrd.ini naming workplace.
  void SecondComputer(const fs::path& program, const fs::path& windows, const std::string& workplace_path,
                      const fs::path& workplace_host) {
    mkworkplace::WorkplaceTree tree = tree_;
    tree.program_host = program.string();
    tree.windows_host = windows.string();
    tree.workplace_path = workplace_path;
    tree.workplace_host = workplace_host.string();
    if (program != program_) fs::copy(program_, program, fs::copy_options::recursive);
    std::string error;
    ASSERT_TRUE(mkworkplace::WriteWorkplaceTree(tree, &error)) << error;
  }

  std::vector<pid_t> stopped_;
};

// What the second copy meets, and the box it ends with (UTF-8).
struct SecondCopyCase {
  const char* name;
  bool local;           // no server: both copies work in the program folder
  bool other_workplace; // the second copy names workplace 2 from the same program folder
  std::string box;
};

void PrintTo(const SecondCopyCase& c, std::ostream* os) { *os << c.name; }

class SecondCopyTest : public WorkplaceLockTest, public ::testing::WithParamInterface<SecondCopyCase> {};

TEST_P(SecondCopyTest, EndsBeforeItWritesAndTheFirstGoesOn) {
  const SecondCopyCase& c = GetParam();
  WriteTree();
  fs::path windows2 = windows_;
  if (c.local) fs::remove(workplace_ / "vls.ini");
  if (c.other_workplace) {
    windows2 = c_ / "WINDOWS2";
    SecondComputer(program_, windows2, "S:\\NET\\CLASS1\\W2\\", s_ / "NET" / "CLASS1" / "W2");
  }
  // Without a server the box of the local mode comes first, and a run asks
  // for the student's name.
  const std::string session =
      c.local ? "answer ok\nwait 200\nkey RETURN\nwait 100\ntype Ivanov\nkey RETURN\n" + LessonStoppedHalfway() +
                    "key ESCAPE\nwait 100\n"
              : NetworkSession(LessonStoppedHalfway());
  const pid_t first = StartStopped(session, program_, windows_, "1");
  ASSERT_FALSE(HasFailure());
  const std::map<std::string, std::string> halfway = Files();
  ASSERT_GT(AnswerLines(program_ / "DEMO"), 0u) << "the first copy is in the middle of its lesson";
  ASSERT_LT(AnswerLines(program_ / "DEMO"), kDemoRunLines);

  // The second copy would register the same student and run the lesson.
  std::string second = session;
  second.replace(second.find("stop\n"), 5, "");
  EXPECT_EQ(Wait(Start(second, program_, windows2, "2")), 0) << err_;
  EXPECT_TRUE(Shown("Сообщение", c.box)) << err_;
  EXPECT_EQ(err_.find("Запрос подтверждения"), std::string::npos) << err_;
  EXPECT_EQ(Files(), halfway) << "every file as the first copy left it";

  EXPECT_EQ(Continue(first), 0) << err_;
  EXPECT_EQ(err_.find("уже запущен"), std::string::npos) << err_;
  EXPECT_EQ(AnswerLines(program_ / "DEMO"), kDemoRunLines) << "the first copy's whole lesson";
  if (c.local) {
    EXPECT_EQ(ReadHost(program_ / "velan.cfg"), Cfg('0', "Ivanov"));
  } else {
    EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', "Ivanov"));
    const WorkplaceStruct r = JDat();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.entry_count, 1) << "one session entry, the first copy's";
    EXPECT_GT(r.sessions[0].end.year, 2000) << "closed by the first copy";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondCopyTest,
    ::testing::Values(
        SecondCopyCase{"SameWorkplace", false, false, OnTheWorkplace(kPlace)},
        SecondCopyCase{"LocalModeSameProgramFolder", true, false, OnTheWorkplace("Класс Сетевой режим\r\n")},
        SecondCopyCase{"OtherWorkplaceSameProgramFolder", false, true,
                       std::string("Класс 1 место 2\r\nСетевой режим\r\n") + "Велан уже запущен из папки C:\\VELAN." +
                           kAskHelp}),
    [](const ::testing::TestParamInfo<SecondCopyCase>& info) { return std::string(info.param.name); });

// A first copy killed in the middle of its lesson holds nothing: its lock
// file stays, and the next copy starts and runs as on a free workplace.
TEST_F(WorkplaceLockTest, AKilledCopyFreesTheWorkplaceAtOnce) {
  WriteTree();
  const pid_t first = StartStopped(NetworkSession(LessonStoppedHalfway()), program_, windows_, "1");
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(Run(NetworkSession(kDemoRun)), 0) << err_;
  EXPECT_TRUE(Shown("Сообщение", OnTheWorkplace(kPlace))) << err_;

  Kill(first);
  EXPECT_TRUE(fs::exists(workplace_ / "velan.lck")) << "the killed copy's lock file";
  EXPECT_EQ(Run(NetworkSession(kDemoRun)), 0) << err_;
  EXPECT_EQ(err_.find("уже запущен"), std::string::npos) << err_;
  EXPECT_EQ(AnswerLines(program_ / "DEMO"), kDemoRunLines);
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', "Ivanov"));
  const WorkplaceStruct r = JDat();
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.entry_count, 2) << "the killed copy's open entry, then the new one";
  EXPECT_EQ(r.sessions[0].end.year, 0) << "the killed copy never ended its run";
  EXPECT_GT(r.sessions[1].end.year, 2000);
}

// Two classroom computers installed on one server workplace, each with its
// own home (drive table and Windows folder) and program folder; the second
// reaches the server through a mount point of its own.
TEST_F(WorkplaceLockTest, TwoComputersOnOneServerWorkplace) {
  const fs::path home1 = root_ / "home1", home2 = root_ / "home2", c2 = root_ / "c2", mount2 = root_ / "mnt";
  const fs::path windows1 = home1 / ".config" / "velan" / "windows";
  const fs::path windows2 = home2 / ".config" / "velan" / "windows";
  fs::create_directory_symlink(s_, mount2);
  WriteHost(home1 / ".config" / "velan" / "drives", "C: " + c_.string() + " fixed\nS: " + s_.string() + " remote\n");
  WriteHost(home2 / ".config" / "velan" / "drives", "C: " + c2.string() + " fixed\nS: " + mount2.string() + " remote\n");
  tree_.windows_host = windows1.string();
  WriteTree();
  fs::create_directories(c2);
  SecondComputer(c2 / "VELAN", windows2, tree_.workplace_path, workplace_);

  // Each computer's velan knows only its home.
  auto on = [this](const fs::path& home, const fs::path& program, const std::string& events, const std::string& tag) {
    const fs::path event_file = root_ / ("events" + tag), err_file = root_ / ("stderr" + tag);
    WriteHost(event_file, events);
    const std::string velan = std::string(VELAN_BINARY_DIR) + "/shell/velan";
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(program.c_str()) != 0) _exit(120);
      for (const char* v : {"VELAN_DRIVES", "VELAN_WINDOWS_FOLDER", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) unsetenv(v);
      setenv("HOME", home.c_str(), 1);
      if (!freopen(err_file.c_str(), "w", stderr)) _exit(121);
      execl(velan.c_str(), velan.c_str(), "--headless", "--events", event_file.c_str(), nullptr);
      _exit(122);
    }
    err_files_[pid] = err_file;
    return pid;
  };

  const pid_t first = on(home1, program_, NetworkSession(LessonStoppedHalfway()), "1");
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, WUNTRACED), first);
  ASSERT_TRUE(WIFSTOPPED(status)) << ReadHost(err_files_[first]);
  stopped_.push_back(first);
  const std::map<std::string, std::string> halfway = Files();

  EXPECT_EQ(Wait(on(home2, c2 / "VELAN", NetworkSession(kDemoRun), "2")), 0) << err_;
  EXPECT_TRUE(Shown("Сообщение", OnTheWorkplace(kPlace))) << err_;
  EXPECT_EQ(Files(), halfway) << "every file of both computers and the server as the first copy left it";

  EXPECT_EQ(Continue(first), 0) << err_;
  EXPECT_EQ(AnswerLines(program_ / "DEMO"), kDemoRunLines);
  // Once the first has ended, the second computer works there as usual.
  EXPECT_EQ(Wait(on(home2, c2 / "VELAN", NetworkSession(kDemoRun), "3")), 0) << err_;
  EXPECT_EQ(err_.find("уже запущен"), std::string::npos) << err_;
  EXPECT_EQ(AnswerLines(c2 / "VELAN" / "DEMO"), kDemoRunLines);
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', "Ivanov"));
  const WorkplaceStruct r = JDat();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.entry_count, 2) << "one session entry from each computer, one after the other";
}

}  // namespace
}  // namespace velan_testing
