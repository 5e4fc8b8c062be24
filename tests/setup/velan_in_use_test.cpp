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
  pid_t Start(const std::string& program, const fs::path& folder, const std::string& events, const std::string& tag) {
    const fs::path event_file = root_ / ("events" + tag), err_file = root_ / ("stderr" + tag);
    WriteHost(event_file, events);
    err_files_[tag] = err_file;
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folder.c_str()) != 0) _exit(120);
      setenv("VELAN_DRIVES", (root_ / "drives").c_str(), 1);
      setenv("VELAN_WINDOWS_FOLDER", (c_ / "WINDOWS").c_str(), 1);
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
  pid_t StartVelan(const fs::path& folder, const std::string& tag) {
    return Start(std::string(VELAN_BINARY_DIR) + "/shell/velan", folder, kVelanStoppedAtTheChooser, tag);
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

}  // namespace
}  // namespace setup::testing
