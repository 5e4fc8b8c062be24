// setup killed at every change it makes to the files of a re-installation or
// of a teacher install (a power cut, a reset): the next start puts the earlier
// state back or finishes the new one, desktop shortcut and menu group
// included, and leaves nothing held or half copied.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "platform/text/cp1251.h"
#include "setup_fixture.h"

namespace setup::testing {
namespace {

using namespace platform::text::literals;

// The courses install of workplace 1 through the pages.
constexpr const char* kInstall =
    "wait 100\n"
    "key RETURN\n"     // the agreement
    "wait 100\n"
    "click 273 338\n"  // "Обучающие курсы"
    "click 296 486\n"  // "Далее >"
    "wait 100\n"
    "key TAB\n"        // to "Далее >" on the course page
    "key SPACE\n"
    "answer ok\n"
    "wait 4000\n";
// A start that goes to the course page and is cancelled there: the target
// page's probes run again, nothing is installed.
constexpr const char* kStartAndCancel =
    "wait 100\n"
    "key RETURN\n"
    "wait 100\n"
    "click 273 338\n"
    "click 296 486\n"
    "wait 100\n"
    "key ESCAPE\n"
    "answer ok\n"      // "Прервать установку ?"
    "wait 100\n";

// The teacher module of class 1 into C:\Велан, as demo/installer/teacher.events.
constexpr const char* kTeacherInstall =
    "wait 100\n"
    "key RETURN\n"    // the agreement
    "wait 100\n"
    "key RETURN\n"    // the target page in its teacher-module mode
    "answer ok\n"
    "wait 4000\n";

constexpr int kShards = 4;

class SetupKillTest : public SetupFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    SetupFixture::SetUp();
    // Two small courses; the earlier installation has both.
    dist_.courses = {
        {"Word 97", "word", "WORD97", true, "Текст"_cp1251, {"word97.tps", "word97.ips"}, {"pic1.bmp"}, ""},
        {"Основы Windows"_cp1251, "win", "WIN95", true, "Окна"_cp1251, {"win95.tps"}, {"desk.bmp"}, ""},
    };
    WriteDist();
    fs::create_directories(s_ / "NET" / "CLASS1");
    WriteHost(root_ / "drives", "C: " + c_.string() + " fixed\nS: " + s_.string() + " remote\n");
  }

  struct Outcome {
    bool killed = false;
    int code = -1;
  };

  // setup from the SETUP folder with the event script; killed before its
  // kill_at-th change of a file when kill_at is above 0.
  Outcome Run(const std::string& events, long long kill_at = 0) {
    WriteHost(root_ / "events", events);
    const std::string program = std::string(VELAN_BINARY_DIR) + "/setup/setup";
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir((s_ / "NET" / "SETUP").c_str()) != 0) _exit(120);
      setenv("VELAN_DRIVES", (root_ / "drives").c_str(), 1);
      setenv("VELAN_WINDOWS_FOLDER", (c_ / "WINDOWS").c_str(), 1);
      setenv("VELAN_COMPUTER_NAME", "PC7", 1);
      if (kill_at > 0) {
        setenv("VELAN_KILL_AT_CHANGE", std::to_string(kill_at).c_str(), 1);
      } else {
        unsetenv("VELAN_KILL_AT_CHANGE");
      }
      if (!freopen((root_ / "stderr").c_str(), "w", stderr)) _exit(121);
      execl(program.c_str(), program.c_str(), "--headless", "--events", (root_ / "events").c_str(), nullptr);
      _exit(122);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome o;
    o.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
  }

  // The folders that an installation changes: the program folder, the class
  // on the server, the Windows folder, and the desktop's shortcut and menu
  // folders (XDG_DESKTOP_DIR, XDG_DATA_HOME, XDG_CONFIG_HOME of the fixture).
  std::vector<std::pair<std::string, fs::path>> Changed() {
    return {{"C:\\Велан", c_ / "Велан"},  {"CLASS1", s_ / "NET" / "CLASS1"}, {"WINDOWS", c_ / "WINDOWS"},
            {"desktop", root_ / "desktop"}, {"data", root_ / "data"},         {"config", root_ / "config"}};
  }

  // Those folders, byte for byte.
  std::vector<std::string> Snapshot() {
    std::vector<std::string> all;
    for (const auto& [label, folder] : Changed()) {
      if (!fs::exists(folder)) continue;
      all.push_back(label + "/");
      for (std::string& e : TreeOf(folder)) all.push_back(label + "/" + e);
    }
    return all;
  }

  // What an installation may never leave once a start has been: held files,
  // copies under temporary names, probes, the journal, rewrites' temporaries.
  std::vector<std::string> Leftovers() {
    std::vector<std::string> found;
    for (const fs::path& top : {c_, s_ / "NET" / "CLASS1", root_ / "desktop", root_ / "data", root_ / "config"}) {
      if (!fs::exists(top)) continue;
      for (auto& e : fs::recursive_directory_iterator(top)) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".$$$") || (name.starts_with(".") && name.ends_with(".tmp")))
          found.push_back(fs::relative(e.path(), root_).string());
      }
    }
    return found;
  }

  // C:, the class and the desktop's folders, with the files' permissions.
  std::vector<std::pair<std::string, fs::path>> Saved() {
    return {{"c", c_},
            {"CLASS1", s_ / "NET" / "CLASS1"},
            {"desktop", root_ / "desktop"},
            {"data", root_ / "data"},
            {"config", root_ / "config"}};
  }
  void SaveTree(const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& [name, folder] : Saved())
      if (fs::exists(folder)) fs::copy(folder, to / name, fs::copy_options::recursive);
  }
  void RestoreTree(const fs::path& from) {
    for (const auto& [name, folder] : Saved()) {
      fs::remove_all(folder);
      if (fs::exists(from / name)) fs::copy(from / name, folder, fs::copy_options::recursive);
    }
  }

  // After the kill and the next start: the earlier installation or the new
  // one, whole, and nothing left over.
  void ExpectWhole(const std::string& what) {
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << what;
    const std::vector<std::string> now = Snapshot();
    if (now == earlier_) {
      ++found_earlier_;
    } else if (now == installed_) {
      ++found_installed_;
    } else {
      ADD_FAILURE() << what << ": neither the earlier installation nor the new one:\n"
                    << ::testing::PrintToString(now);
    }
  }

  // Every kill point of this shard of the run of events from the earlier
  // state saved under root_/earlier, until a run goes through without
  // reaching it; each followed by a start that is cancelled, then checked.
  void KillAtEveryChange(const char* events, int shard) {
    long long k = 1 + shard;
    int kills = 0;
    for (;; k += kShards) {
      RestoreTree(root_ / "earlier");
      const Outcome o = Run(events, k);
      if (!o.killed) {
        ASSERT_EQ(o.code, 0);
        break;
      }
      ++kills;
      if (kills % 12 == 6 && fs::exists(c_ / "WINDOWS" / "setup.$$$")) {
        // The next start killed too, at every change of its replay in turn,
        // until one finishes the replay: the start after it still puts it right.
        SaveTree(root_ / "killed");
        for (long long j = 1;; ++j) {
          RestoreTree(root_ / "killed");
          ASSERT_TRUE(Run(kStartAndCancel, j).killed) << k << " " << j;
          const bool replayed = !fs::exists(c_ / "WINDOWS" / "setup.$$$");
          ASSERT_EQ(Run(kStartAndCancel).code, 0);
          ExpectWhole("killed at change " + std::to_string(k) + ", its next start at change " + std::to_string(j));
          if (replayed) break;
        }
        continue;
      }
      ASSERT_EQ(Run(kStartAndCancel).code, 0);
      ExpectWhole("killed at change " + std::to_string(k));
      // A later install over what the kill and the start left is whole.
      if (kills % 8 == 1) {
        ASSERT_EQ(Run(events).code, 0);
        EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << k;
        EXPECT_EQ(Snapshot(), installed_) << "installed after the kill at change " << k;
      }
    }
    kills_ = kills;
    std::printf("shard %d: %d kills, %d earlier states put back, %d new ones finished\n", shard, kills,
                found_earlier_, found_installed_);
  }

  std::vector<std::string> earlier_, installed_;
  int found_earlier_ = 0, found_installed_ = 0;
  int kills_ = 0;
};

TEST_P(SetupKillTest, AKillAtAnyChangeOfAReinstallIsPutRightByTheNextStart) {
  const int shard = GetParam();
  // The earlier installation: both courses.
  ASSERT_EQ(Run(kInstall).code, 0);
  ASSERT_NE(ReadHost(root_ / "stderr").find("завершена успешно"), std::string::npos) << ReadHost(root_ / "stderr");
  // The desktop's files as an older setup left them: other bytes in the
  // shortcut, the menu item and the icon, the group's folder entry and its folder
  // missing, so that the re-install rewrites, makes and notes each of them.
  const fs::path shortcut = root_ / "desktop" / "Велан.desktop";
  const fs::path item = root_ / "data" / "applications" / "velan-Велан-Велан.desktop";
  const fs::path icon = c_ / "Велан" / "velan.png";
  ASSERT_TRUE(fs::exists(shortcut) && fs::exists(item) && fs::exists(icon));
  const std::string png = ReadHost(icon);
  WriteHost(shortcut, ReadHost(shortcut) + "X-Older=1\n");
  WriteHost(item, ReadHost(item) + "X-Older=1\n");
  WriteHost(icon, "older icon");
  ASSERT_TRUE(fs::remove_all(root_ / "data" / "desktop-directories") > 0);
  earlier_ = Snapshot();
  SaveTree(root_ / "earlier");

  // The new distribution: other bytes in every file, and the second course no
  // longer chosen, so that the re-install moves files aside, replaces them
  // and takes a course away.
  dist_.courses[1].preselected = false;
  WriteDist();
  for (auto& e : fs::recursive_directory_iterator(s_ / "NET" / "SETUP")) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && (name.ends_with(".tps") || name.ends_with(".ips") || name.ends_with(".bmp") ||
                                name == "velan.exe"))
      WriteHost(e.path(), "new " + ReadHost(e.path()));
  }
  ASSERT_EQ(Run(kInstall).code, 0);
  installed_ = Snapshot();
  ASSERT_NE(installed_, earlier_);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "a successful install leaves nothing held";
  EXPECT_EQ(ReadHost(shortcut).find("X-Older"), std::string::npos);
  EXPECT_EQ(ReadHost(icon), png);
  EXPECT_TRUE(fs::exists(root_ / "data" / "desktop-directories"));

  KillAtEveryChange(kInstall, shard);
  EXPECT_GT(kills_, 40);
}

// A teacher install into a class that has no record yet: a kill before the
// commit leaves no class record, no class files and no vnet.ini behind.
TEST_P(SetupKillTest, AKillAtAnyChangeOfATeacherInstallIsPutRightByTheNextStart) {
  const int shard = GetParam();
  fs::create_directories(s_ / "NET" / "CLASS1" / "INFO");
  earlier_ = Snapshot();
  SaveTree(root_ / "earlier");
  ASSERT_EQ(Run(kTeacherInstall).code, 0);
  ASSERT_NE(ReadHost(root_ / "stderr").find("Установка модуля преподавателя завершена успешно"), std::string::npos)
      << ReadHost(root_ / "stderr");
  installed_ = Snapshot();
  for (const fs::path& f : {s_ / "NET" / "CLASS1" / "INFO" / "class.ini", s_ / "NET" / "CLASS1" / "common.dat",
                            s_ / "NET" / "CLASS1" / "users.cfg", c_ / "WINDOWS" / "vnet.ini",
                            root_ / "desktop" / "Модуль преподавателя.desktop", c_ / "Велан" / "net.png"})
    EXPECT_TRUE(fs::exists(f)) << f;

  KillAtEveryChange(kTeacherInstall, shard);
  EXPECT_GT(kills_, 10);
}

INSTANTIATE_TEST_SUITE_P(Shards, SetupKillTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace setup::testing
