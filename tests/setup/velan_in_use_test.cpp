// setup over a workplace or a program folder that a running velan holds: the
// installation is refused with a box that says why, and no file changes; once
// velan has ended, the same installation goes through.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "platform/text/cp1251.h"
#include "setup_fixture.h"

namespace setup::testing {
namespace {

using namespace platform::text::literals;

// The courses of the distribution for workplace 1 of class 1 into C:\Велан.
constexpr const char* kCoursesInstall =
    "wait 100\n"
    "key RETURN\n"     // the agreement
    "wait 100\n"
    "click 273 338\n"  // "Обучающие курсы"
    "click 296 486\n"  // "Далее >"
    "wait 100\n"
    "click 370 386\n"  // "Далее >" on the course page
    "answer ok\n"
    "wait 4000\n";

// The same up to the target page's "Далее >", whose refusal box is answered;
// then Esc and "Прервать установку ?" answered OK.
constexpr const char* kRefusedOnTheTargetPage =
    "wait 100\n"
    "key RETURN\n"
    "wait 100\n"
    "click 273 338\n"
    "answer ok\n"
    "click 296 486\n"
    "wait 100\n"
    "key ESCAPE\n"
    "answer ok\n"
    "wait 100\n";

// velan at its chooser, stopped there: the server is reached, j.dat is
// missing and it goes on in the server's workplace folder.
constexpr const char* kVelanStoppedAtTheChooser =
    "wait 100\n"
    "answer yes\n"
    "wait 300\n"
    "stop\n"
    "key ESCAPE\n"
    "wait 100\n";

// The courses install with the course page's "Далее >" pressed by its keys
// (the page grows with the courses); then what comes after the press.
std::string InstallByKeys(const std::string& then) {
  return "wait 100\nkey RETURN\nwait 100\nclick 273 338\nclick 296 486\nwait 100\nkey TAB\nkey SPACE\n" + then +
         "answer ok\nwait 4000\n";
}
// Stopped after a few files are copied.
const std::string kStoppedMidCopy = InstallByKeys("wait 3\nstop\n");

constexpr const char* kInstalled = "[message box] Сообщение: Установка обучающих курсов завершена успешно";

class VelanInUseTest : public SetupFixture {
 protected:
  void SetUp() override {
    SetupFixture::SetUp();
    WriteDist();
    fs::create_directories(s_ / "NET" / "CLASS1");
    WriteHost(root_ / "drives", "C: " + c_.string() + " fixed\nS: " + s_.string() + " remote\n");
  }
  void TearDown() override {
    for (pid_t pid : stopped_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    SetupFixture::TearDown();
  }

  // Starts program (a build's path) in folder with the events, as the
  // classroom's computer would.
  pid_t Start(const std::string& program, const fs::path& folder, const std::string& events, const std::string& tag,
              const fs::path& windows = {}) {
    const fs::path event_file = root_ / ("events" + tag), err_file = root_ / ("stderr" + tag);
    WriteHost(event_file, events);
    err_files_[tag] = err_file;
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folder.c_str()) != 0) _exit(120);
      setenv("VELAN_DRIVES", (root_ / "drives").c_str(), 1);
      setenv("VELAN_WINDOWS_FOLDER", (windows.empty() ? c_ / "WINDOWS" : windows).c_str(), 1);
      setenv("VELAN_COMPUTER_NAME", "PC7", 1);
      if (!freopen(err_file.c_str(), "w", stderr)) _exit(121);
      execl(program.c_str(), program.c_str(), "--headless", "--events", event_file.c_str(), nullptr);
      _exit(122);
    }
    return pid;
  }
  pid_t StartSetup(const std::string& events, const std::string& tag) {
    return Start(std::string(VELAN_BINARY_DIR) + "/setup/setup", s_ / "NET" / "SETUP", events, tag);
  }
  pid_t StartVelan(const fs::path& folder, const std::string& tag, const fs::path& windows = {}) {
    return Start(std::string(VELAN_BINARY_DIR) + "/shell/velan", folder, kVelanStoppedAtTheChooser, tag, windows);
  }
  // The exit code; the standard error of the run in err.
  int Wait(pid_t pid, const std::string& tag, std::string& err) {
    stopped_.erase(std::remove(stopped_.begin(), stopped_.end(), pid), stopped_.end());
    int status = 0;
    waitpid(pid, &status, 0);
    err = ReadHost(err_files_[tag]);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void WaitStopped(pid_t pid, const std::string& tag) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status)) << ReadHost(err_files_[tag]);
    stopped_.push_back(pid);
  }
  int Continue(pid_t pid, const std::string& tag, std::string& err) {
    kill(pid, SIGCONT);
    return Wait(pid, tag, err);
  }
  // A velan that is refused ends at its start-up: its exit code. One that
  // is not stops at its chooser: kRanOn, and it is left stopped.
  static constexpr int kRanOn = -2;
  int Refused(pid_t pid, const std::string& tag, std::string& err) {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WUNTRACED), pid);
    err = ReadHost(err_files_[tag]);
    if (WIFSTOPPED(status)) {
      stopped_.push_back(pid);
      return kRanOn;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The installation, then its update, in which the distribution gains a
  // fourth course, chosen by default, whose files are copied last; the
  // update's setup stopped in the middle of its copy.
  pid_t UpdateStoppedMidCopy() {
    std::string err;
    EXPECT_EQ(Install(err), 0) << err;
    EXPECT_NE(err.find(kInstalled), std::string::npos) << err;
    dist_.courses.push_back({"Access 97", "access", "ACCESS97", true, "Базы данных"_cp1251,
                             {"access97.tps", "access97.ips"}, {"table.bmp"}, "", ""});
    WriteDist();
    const pid_t setup = StartSetup(kStoppedMidCopy, "setup");
    WaitStopped(setup, "setup");
    return setup;
  }
  int Install(std::string& err) { return Wait(StartSetup(kCoursesInstall, "setup"), "setup", err); }

  // The computer, the server and the desktop, but the runs' own files.
  std::vector<std::string> Files() const {
    std::vector<std::string> files = TreeOf(root_);
    std::erase_if(files, [](const std::string& f) { return f.starts_with("events") || f.starts_with("stderr"); });
    return files;
  }

  std::map<std::string, fs::path> err_files_;
  std::vector<pid_t> stopped_;
};

TEST_F(VelanInUseTest, TheTargetPageRefusesWhatARunningVelanHolds) {
  struct Case {
    const char* name;
    const char* velan_folder;  // under C:
    std::string box;           // UTF-8
  } cases[] = {
      {"velan from the target folder", "Велан", "Велан работает из папки\nC:\\Велан\nЗавершите его работу и повторите установку"},
      {"velan from another folder on the workplace", "Велан2",
       "Велан работает на рабочем месте\nS:\\NET\\CLASS1\\W1\nЗавершите его работу и повторите установку"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    ASSERT_EQ(Install(err), 0) << err;
    ASSERT_NE(err.find(kInstalled), std::string::npos) << err;
    const fs::path folder = c_ / c.velan_folder;
    if (!fs::exists(folder)) fs::copy(c_ / "Велан", folder, fs::copy_options::recursive);
    const pid_t velan = StartVelan(folder, "velan");
    WaitStopped(velan, "velan");
    ASSERT_FALSE(HasFailure());
    const std::vector<std::string> running = Files();

    EXPECT_EQ(Wait(StartSetup(kRefusedOnTheTargetPage, "setup"), "setup", err), 0) << err;
    EXPECT_NE(err.find("[message box] Ошибка: " + c.box), std::string::npos) << err;
    EXPECT_EQ(err.find(kInstalled), std::string::npos) << err;
    EXPECT_EQ(Files(), running) << "no file of the running velan changes";

    EXPECT_EQ(Continue(velan, "velan", err), 0) << err;
    EXPECT_EQ(Install(err), 0) << err;
    EXPECT_NE(err.find(kInstalled), std::string::npos) << "velan has ended: " << err;
  }
}

// A velan started on the workplace while setup is on its course page: the
// installation's start refuses it, and the course page stays.
TEST_F(VelanInUseTest, TheInstallationsStartRefusesAVelanStartedMeanwhile) {
  std::string err;
  ASSERT_EQ(Install(err), 0) << err;
  const pid_t setup = StartSetup(
      "wait 100\nkey RETURN\nwait 100\nclick 273 338\nclick 296 486\nwait 100\n"
      "stop\n"
      "click 370 386\nanswer ok\nwait 4000\n"  // "Далее >" on the course page, its refusal answered
      "key ESCAPE\nanswer ok\nwait 100\n",     // "Прервать установку ?"
      "setup");
  WaitStopped(setup, "setup");
  ASSERT_FALSE(HasFailure());
  const pid_t velan = StartVelan(c_ / "Велан", "velan");
  WaitStopped(velan, "velan");
  ASSERT_FALSE(HasFailure());
  const std::vector<std::string> running = Files();

  EXPECT_EQ(Continue(setup, "setup", err), 0) << err;
  EXPECT_NE(err.find("[message box] Ошибка: Велан работает на рабочем месте\nS:\\NET\\CLASS1\\W1\n"
                     "Завершите его работу и повторите установку"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find(kInstalled), std::string::npos) << err;
  EXPECT_EQ(Files(), running) << "no file of the running velan changes";
  EXPECT_EQ(Continue(velan, "velan", err), 0) << err;
}

// The place of workplace 1 as velan's boxes begin.
constexpr const char* kPlace1 = "Класс 1 место 1\r\nСетевой режим\r\n";
constexpr const char* kWaitForTheInstallation = "\r\nДождитесь её окончания и запустите Велан снова";

// A velan started while setup copies an update (setup stopped there by its
// event file) is refused before it writes anything, with the place or the
// folder that is being installed; setup then goes on, and the update stays.
struct DuringTheCopyCase {
  const char* name;
  bool other_workplace;  // velan from the program folder names workplace 2
  std::string box;       // UTF-8
};

void PrintTo(const DuringTheCopyCase& c, std::ostream* os) { *os << c.name; }

class DuringTheCopyTest : public VelanInUseTest, public ::testing::WithParamInterface<DuringTheCopyCase> {};

TEST_P(DuringTheCopyTest, AVelanStartedDuringTheCopyIsRefusedAndTheUpdateStays) {
  const DuringTheCopyCase& c = GetParam();
  const pid_t setup = UpdateStoppedMidCopy();
  ASSERT_FALSE(HasFailure());
  fs::path windows = c_ / "WINDOWS";
  if (c.other_workplace) {
    // The program folder's second workplace, as its own installation would
    // leave it (the update writes workplace 1's files at its end).
    windows = c_ / "WINDOWS2";
    fs::copy(s_ / "NET" / "CLASS1" / "W1", s_ / "NET" / "CLASS1" / "W2");
    std::string wrd = ReadHost(c_ / "WINDOWS" / "wrd.ini");
    wrd.replace(wrd.find("\\W1\\"), 4, "\\W2\\");
    WriteHost(windows / "wrd.ini", wrd);
  }
  std::string err;
  ASSERT_TRUE(fs::exists(c_ / "WINDOWS" / "setup.$$$")) << "in the middle of the installation";
  ASSERT_FALSE(fs::exists(c_ / "Велан" / "ACCESS97" / "access97.ips")) << "the new course not yet copied";
  const std::vector<std::string> copying = Files();

  const pid_t velan = StartVelan(c_ / "Велан", "velan", windows);
  const int code = Refused(velan, "velan", err);
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("[message box] Сообщение: " + c.box + "\n"), std::string::npos) << err;
  std::string said = c.box;
  for (size_t at; (at = said.find("\r\n")) != std::string::npos;) said.replace(at, 2, " ");
  EXPECT_NE(err.find("velan: " + said + "\n"), std::string::npos) << "the same on standard error: " << err;
  EXPECT_EQ(Files(), copying) << "the refused velan writes nothing";

  EXPECT_EQ(Continue(setup, "setup", err), 0) << err;
  EXPECT_NE(err.find(kInstalled), std::string::npos) << err;
  if (code == kRanOn) {
    EXPECT_EQ(Continue(velan, "velan", err), 0) << err;
  }
  const std::string cfg = ReadHost(s_ / "NET" / "CLASS1" / "W1" / "velan.cfg");
  EXPECT_NE(cfg.find("\r\nAccess 97:ACCESS97\r\n"), std::string::npos)
      << "the update's course: " << ::testing::PrintToString(cfg);
  EXPECT_EQ(ReadHost(c_ / "Велан" / "ACCESS97" / "access97.ips"), mkdist::FileContent("access97.ips"));

  // Once setup has ended, velan starts there as usual.
  const pid_t after = StartVelan(c_ / "Велан", "after", windows);
  WaitStopped(after, "after");
  EXPECT_EQ(Continue(after, "after", err), 0) << err;
  EXPECT_EQ(err.find("установка"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DuringTheCopyTest,
    ::testing::Values(DuringTheCopyCase{"TheWorkplace", false,
                                        std::string(kPlace1) + "Идёт установка Велан на это рабочее место." +
                                            kWaitForTheInstallation},
                      DuringTheCopyCase{"TheProgramFolder", true,
                                        std::string("Класс 1 место 2\r\nСетевой режим\r\n") +
                                            "Идёт установка Велан в папку C:\\Велан." + kWaitForTheInstallation}),
    [](const ::testing::TestParamInfo<DuringTheCopyCase>& info) { return std::string(info.param.name); });

// A second setup, on a computer of its own (its own Windows folder), meets
// the first one's installation into the same folder on its target page.
TEST_F(VelanInUseTest, ASecondSetupMeetsTheInstallationAtWork) {
  const pid_t first = UpdateStoppedMidCopy();
  ASSERT_FALSE(HasFailure());
  std::string err;
  fs::create_directories(c_ / "WINDOWS2");
  const std::vector<std::string> copying = Files();

  EXPECT_EQ(Wait(Start(std::string(VELAN_BINARY_DIR) + "/setup/setup", s_ / "NET" / "SETUP",
                       kRefusedOnTheTargetPage, "second", c_ / "WINDOWS2"),
                 "second", err),
            0)
      << err;
  EXPECT_NE(err.find("[message box] Ошибка: В папку\nC:\\Велан\nуже выполняется установка\n"
                     "Дождитесь её окончания и повторите установку\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(Files(), copying) << "the second setup changes nothing";

  EXPECT_EQ(Continue(first, "setup", err), 0) << err;
  EXPECT_NE(err.find(kInstalled), std::string::npos) << err;
}

// setup killed in the middle of the copy holds nothing any more, but the
// program folder is half updated: a velan started there is refused with a
// box that says so and writes nothing; the next installation puts it right,
// and velan then starts as usual.
TEST_F(VelanInUseTest, AVelanAfterAKilledCopyIsRefusedUntilTheInstallationIsDone) {
  const pid_t setup = UpdateStoppedMidCopy();
  ASSERT_FALSE(HasFailure());
  stopped_.erase(std::remove(stopped_.begin(), stopped_.end(), setup), stopped_.end());
  kill(setup, SIGKILL);
  waitpid(setup, nullptr, 0);
  const std::vector<std::string> killed = Files();
  ASSERT_TRUE(fs::exists(c_ / "WINDOWS" / "setup.$$$")) << "the killed installation's journal";
  std::string err;

  const pid_t velan = StartVelan(c_ / "Велан", "velan");
  const int code = Refused(velan, "velan", err);
  EXPECT_EQ(code, 0) << err;
  const std::string box = std::string(kPlace1) +
                          "Установка Велан на этом компьютере была прервана и не завершена.\r\n"
                          "Запустите программу установки снова или обратитесь за помощью к администратору";
  EXPECT_NE(err.find("[message box] Ошибка: " + box + "\n"), std::string::npos) << err;
  EXPECT_EQ(Files(), killed) << "the refused velan writes nothing";
  if (code == kRanOn) {
    EXPECT_EQ(Continue(velan, "velan", err), 0) << err;
  }

  EXPECT_EQ(Wait(StartSetup(InstallByKeys(""), "setup"), "setup", err), 0) << err;
  EXPECT_NE(err.find(kInstalled), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(c_ / "WINDOWS" / "setup.$$$"));
  EXPECT_EQ(ReadHost(c_ / "Велан" / "ACCESS97" / "access97.ips"), mkdist::FileContent("access97.ips"));
  const pid_t after = StartVelan(c_ / "Велан", "after");
  WaitStopped(after, "after");
  EXPECT_EQ(Continue(after, "after", err), 0) << err;
  EXPECT_EQ(err.find("Установка Велан"), std::string::npos) << err;
}

}  // namespace
}  // namespace setup::testing
