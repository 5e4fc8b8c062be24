#pragma once
// A temporary classroom for runs of the program velan: drive C: with the
// Windows folder and the program folder C:\VELAN (the demo course as DEMO and
// a copy as DEMO2), drive S: with the workplace S:\NET\CLASS1\W1 as the
// installer and the teacher's program leave it. velan runs as a process of
// its own, headless, with an event file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/kurs_struct.h"
#include "common/workplace_struct.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "tools/mkworkplace/workplace_tree.h"

namespace velan_testing {

namespace fs = std::filesystem;
using namespace platform::text::literals;

inline std::string ReadHost(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteHost(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The line a program writes on standard error for what a box says: its name,
// ": ", the text with its line breaks as blanks.
inline std::string SaidLine(std::string_view program, std::string_view text_utf8) {
  std::string line;
  for (size_t i = 0; i < text_utf8.size(); ++i) {
    if (text_utf8[i] == '\r' && i + 1 < text_utf8.size() && text_utf8[i + 1] == '\n') continue;
    line += text_utf8[i] == '\r' || text_utf8[i] == '\n' ? ' ' : text_utf8[i];
  }
  return std::string(program) + ": " + line + "\n";
}

inline std::string Tool(const std::string& name) { return std::string(VELAN_BINARY_DIR) + "/tools/" + name + "/" + name; }

// What the headless screen prints for a box: title, ": ", the text.
inline std::string Box(std::string_view title_utf8, std::string_view text_utf8) {
  return "[message box] " + std::string(title_utf8) + ": " + std::string(text_utf8) + "\n";
}

// The demo course's lesson once the run is up, from its first frame to its
// end with two wrong answers (demo/lesson.events), and the answer lines it
// leaves with the start line.
inline const std::string kDemoRun = ReadHost(fs::path(VELAN_SOURCE_DIR) / "demo" / "lesson.events");
inline constexpr size_t kDemoRunLines = 21;

// The lesson from the comment line that begins with marker on.
inline std::string DemoRunFrom(std::string_view marker) {
  const size_t at = kDemoRun.find("\n# " + std::string(marker));
  return at == std::string::npos ? std::string() : kDemoRun.substr(at + 1);
}

// The lesson with a pause of ms before its editor part: a run that is up
// that much longer, with as many answer lines.
inline std::string DemoRunPausedBeforeTheEditor(int ms) {
  const std::string editor = DemoRunFrom("The editor");
  return kDemoRun.substr(0, kDemoRun.size() - editor.size()) + "wait " + std::to_string(ms) + "\n" + editor;
}

// Registration with a Latin name and group, confirmed.
inline constexpr const char* kRegister =
    "wait 100\n"
    "type Ivanov\n"
    "key TAB\n"
    "type 5A\n"
    "key RETURN\n"
    "answer yes\n"
    "wait 100\n";

class VelanFixture : public ::testing::Test {
 public:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "velan-shell-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    c_ = root_ / "c";
    s_ = root_ / "s";
    program_ = c_ / "VELAN";
    windows_ = c_ / "WINDOWS";
    workplace_ = s_ / "NET" / "CLASS1" / "W1";
    fs::create_directories(windows_);
    fs::create_directories(workplace_);
    WriteHost(root_ / "drives", "C: " + c_.string() + " fixed\nS: " + s_.string() + " remote\n");
    ASSERT_EQ(Shell(Tool("coursebuild") + " " + VELAN_SOURCE_DIR + "/demo/demo.src " + (program_ / "DEMO").string() +
                    " >/dev/null"),
              0);
    ASSERT_EQ(Shell(Tool("demoart") + " " + (program_ / "DEMO" / "data").string()), 0);
    fs::copy(program_ / "DEMO", program_ / "DEMO2", fs::copy_options::recursive);
    fs::rename(program_ / "DEMO2" / "DEMO.ips", program_ / "DEMO2" / "DEMO2.ips");
    fs::rename(program_ / "DEMO2" / "DEMO.tps", program_ / "DEMO2" / "DEMO2.tps");
    tree_.workplace_host = workplace_.string();
    tree_.program_host = program_.string();
    tree_.windows_host = windows_.string();
    tree_.workplace_path = "S:\\NET\\CLASS1\\W1\\";
    tree_.courses = {{"Демо"_cp1251, "DEMO", ""}, {"Второй"_cp1251, "DEMO2", ""}};
  }

  void TearDown() override {
    // A velan that a failed check left holding.
    for (const auto& [pid, file] : err_files_)
      if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void WriteTree() {
    std::string error;
    ASSERT_TRUE(mkworkplace::WriteWorkplaceTree(tree_, &error)) << error;
  }

  // Runs velan in folder (the program folder by default) with the events; its
  // exit code, its standard error in err_.
  int Run(const std::string& events, const fs::path& folder = {}, const fs::path& windows = {}) {
    return Wait(Start(events, folder, windows, "1"));
  }
  pid_t Start(const std::string& events, const fs::path& folder, const fs::path& windows, const std::string& tag) {
    const fs::path event_file = root_ / ("events" + tag);
    WriteHost(event_file, events);
    const std::string program = std::string(VELAN_BINARY_DIR) + "/shell/velan";
    const fs::path err_file = root_ / ("stderr" + tag);
    const fs::path cwd = folder.empty() ? program_ : folder;
    const fs::path win = windows.empty() ? windows_ : windows;
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(cwd.c_str()) != 0) _exit(120);
      setenv("VELAN_DRIVES", (root_ / "drives").c_str(), 1);
      setenv("VELAN_WINDOWS_FOLDER", win.c_str(), 1);
      FILE* f = freopen(err_file.c_str(), "w", stderr);
      if (!f) _exit(121);
      // A student who is not the owner of what the test made: the rights of
      // files and folders hold for it, as they do not for root.
      if (as_student_ && ::geteuid() == 0 && (::setgid(kStudentId) != 0 || ::setuid(kStudentId) != 0)) _exit(124);
      if (file_size_limit_ > 0) {
        // A disk that fills up: writes beyond the limit fail with EFBIG.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {file_size_limit_, file_size_limit_};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(123);
      }
      execl(program.c_str(), program.c_str(), "--headless", "--events", event_file.c_str(), nullptr);
      _exit(122);
    }
    err_files_[pid] = err_file;
    return pid;
  }
  int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    err_ = ReadHost(err_files_[pid]);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Shown(std::string_view title, std::string_view text) const {
    return err_.find(Box(title, text)) != std::string::npos;
  }
  bool Said(std::string_view text) const { return err_.find(SaidLine("velan", text)) != std::string::npos; }

  WorkplaceStruct JDat(const fs::path& folder = {}) {
    std::string bytes = ReadHost((folder.empty() ? workplace_ : folder) / "j.dat");
    EXPECT_EQ(bytes.size(), workplace_layout::kSize);
    WorkplaceBytes b{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), b.size()), b.begin());
    return DecodeWorkplace(b);
  }
  void PutJDat(const WorkplaceStruct& r, const fs::path& folder = {}) {
    WorkplaceBytes b = EncodeWorkplace(r);
    WriteHost((folder.empty() ? workplace_ : folder) / "j.dat", std::string(b.begin(), b.end()));
  }
  // Opens a file of the tree as another program that lets nobody else at it
  // would, for as long as the handle lives.
  std::unique_ptr<platform::file::File> Hold(const fs::path& host) {
    namespace pf = platform::file;
    pf::SetDriveTable({{"H:", host.parent_path().string(), pf::DriveType::Fixed}});
    return pf::File::Open("H:\\" + platform::text::Cp1251FromUtf8(host.filename().string()), pf::Access::Read,
                          pf::Share::Exclusive, pf::Disposition::OpenExisting);
  }
  // velan.cfg as the tree wrote it, with the given session flag and user name.
  std::string Cfg(char session, const std::string& user = "Неизвестный"_cp1251) {
    std::string settings = tree_.settings;
    settings[8] = session;
    return settings + "\r\n" + user + "\r\nNETVERSION\r\n" + "Демо:DEMO\r\nВторой:DEMO2\r\n"_cp1251;
  }

  // The tree as the student's own, for a run as_student_: each file and
  // folder keeps its rights, which then hold for velan.
  void GiveTreeToStudent() {
    if (::geteuid() != 0) return;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root_)) {
      if (!e.is_symlink()) {
        ASSERT_EQ(::chown(e.path().c_str(), kStudentId, kStudentId), 0) << e.path();
      }
    }
    ASSERT_EQ(::chown(root_.c_str(), kStudentId, kStudentId), 0);
  }

  static constexpr uid_t kStudentId = 65534;  // nobody
  fs::path root_, c_, s_, program_, windows_, workplace_;
  // velan runs as a user other than root (when the test runs as root).
  bool as_student_ = false;
  mkworkplace::WorkplaceTree tree_;
  std::string err_;
  std::map<pid_t, fs::path> err_files_;
  // Bytes a file of the program may grow to; 0 for no limit.
  rlim_t file_size_limit_ = 0;
};

}  // namespace velan_testing
