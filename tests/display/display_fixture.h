#pragma once
// velan as a process of its own on an X server of the test's own (with a
// window manager when the case asks), driven by an events file; what the X
// server shows is read at the shots the program writes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/save_file.h"
#include "tests/display/x_server.h"
#include "tests/platform/test_png.h"
#include "tests/shell/velan_fixture.h"

namespace display_testing {

using velan_testing::fs::path;

class DisplayFixture : public velan_testing::VelanFixture {
 protected:
  // Skips, saying so, when no X server can start.
  void StartDisplay(platform::Size screen, bool window_manager) {
    std::string why;
    if (!server_.Start(screen, &why)) GTEST_SKIP() << "no X server could start: " << why;
    if (window_manager) {
      ASSERT_TRUE(server_.StartWindowManager(&why)) << why;
    }
    VelanFixture::SetUp();
    // Task texts shown at once: nothing moves while a shot is compared.
    tree_.settings[3] = '0';
    WriteTree();
  }
  void TearDown() override {
    EndProcess(velan_);
    VelanFixture::TearDown();
  }

  pid_t Launch(const std::string& events) { return LaunchProgram("shell/velan", program_, events); }
  // A program of the build (its path under the build folder) in the folder.
  pid_t LaunchProgram(const std::string& name, const path& folder, const std::string& events,
                      const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    const path event_file = root_ / "events";
    velan_testing::WriteHost(event_file, events);
    const std::string program = std::string(VELAN_BINARY_DIR) + "/" + name;
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folder.c_str()) != 0) _exit(120);
      setenv("VELAN_DRIVES", (root_ / "drives").c_str(), 1);
      setenv("VELAN_WINDOWS_FOLDER", windows_.c_str(), 1);
      setenv("DISPLAY", server_.Name().c_str(), 1);
      for (const auto& [variable, value] : environment) setenv(variable.c_str(), value.c_str(), 1);
      // A sanitizer build's leak check reports its suppressions on standard
      // error, which is the program's own output here.
      const char* lsan = std::getenv("LSAN_OPTIONS");
      setenv("LSAN_OPTIONS", (std::string(lsan ? lsan : "") + ":print_suppressions=0").c_str(), 1);
      if (!freopen((root_ / "stderr").c_str(), "w", stderr)) _exit(121);
      execl(program.c_str(), program.c_str(), "--events", event_file.c_str(), nullptr);
      _exit(122);
    }
    return pid;
  }

  // Waits for the shot the program writes, then reads what the X server
  // shows; the events file keeps the screen still for a while after it.
  std::optional<testpng::Picture> AwaitShot(const std::string& name, platform::Surface* root) {
    const path file = root_ / name;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::optional<testpng::Picture> shot;
    while (!(shot = testpng::Read(file.string()))) {
      int status = 0;
      if (waitpid(velan_, &status, WNOHANG) == velan_) {
        velan_ = -1;
        ADD_FAILURE() << "velan ended before " << name << ": " << velan_testing::ReadHost(root_ / "stderr");
        return std::nullopt;
      }
      if (std::chrono::steady_clock::now() > end) {
        ADD_FAILURE() << "no " << name;
        return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The frame of the shot reaches the host at the next present.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (root) {
      std::optional<platform::Surface> seen = server_.CaptureRoot();
      EXPECT_TRUE(seen.has_value());
      if (seen) *root = std::move(*seen);
    }
    return shot;
  }

  // Waits up to the limit for what must come; whether it did.
  static bool Await(std::chrono::milliseconds limit, const auto& done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  // Whether velan has ended, within the limit; its wait status in status.
  bool Ended(std::chrono::milliseconds limit, int* status) {
    const bool ended = Await(limit, [&] { return waitpid(velan_, status, WNOHANG) == velan_; });
    if (ended) velan_ = -1;
    return ended;
  }

  // What the end of a session under velan leaves: velan.cfg and j.dat
  // closed for the user; after a run the run saved for a resume (one whole
  // record of the user) and its entry in j.dat with an end, else no saved run.
  void ExpectSessionClosed(bool run, const std::string& user = "Ivanov") {
    EXPECT_EQ(velan_testing::ReadHost(workplace_ / "velan.cfg"), Cfg('0', user));
    const WorkplaceStruct j = JDat();
    EXPECT_EQ(j.status, 0);
    const std::string saved = velan_testing::ReadHost(program_ / "DEMO" / "temp.$$$");
    if (!run) {
      EXPECT_TRUE(saved.empty()) << "a saved run";
      return;
    }
    ASSERT_EQ(j.entry_count, 1);
    EXPECT_NE(j.sessions[0].end.year, 0) << "the entry has no end";
    ASSERT_EQ(saved.size(), SaveFile::kSize) << "no saved run";
    const auto* bytes = reinterpret_cast<const uint8_t*>(saved.data());
    EXPECT_TRUE(SaveFileStringsTerminated(bytes));
    auto record = std::make_unique<SaveFile>();
    DecodeSaveFile(bytes, *record);
    EXPECT_EQ(record->UserName, user);
  }

  XServer server_;
  pid_t velan_ = -1;
};

}  // namespace display_testing
