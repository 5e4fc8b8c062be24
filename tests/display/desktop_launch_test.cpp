// A school's computer as setup leaves it, started as a desktop starts it: the
// drive table in the administrator's place for the computer, setup run from
// the server's SETUP folder with no setting of ours in its environment, and
// then each installed desktop entry run as a desktop runs it (its Exec in its
// Path, an environment of only DISPLAY, HOME and XDG_*). The student's program
// must come up in network mode with the registration and the installed
// course in its chooser.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/display/display_fixture.h"

namespace display_testing {
namespace {

using namespace std::chrono_literals;
namespace fs = velan_testing::fs;
using velan_testing::ReadHost;
using velan_testing::WriteHost;

// The keys of a desktop entry's [Desktop Entry] group, values unescaped.
std::map<std::string, std::string> ReadDesktopEntry(const path& file) {
  std::map<std::string, std::string> keys;
  const std::string text = ReadHost(file);
  size_t at = 0;
  bool in_group = false;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line[0] == '[') {
      in_group = line == "[Desktop Entry]";
      continue;
    }
    const size_t eq = line.find('=');
    if (!in_group || eq == std::string::npos) continue;
    std::string value;
    const std::string raw = line.substr(eq + 1);
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '\\' || i + 1 == raw.size()) {
        value += raw[i];
        continue;
      }
      switch (raw[++i]) {
        case 's': value += ' '; break;
        case 'n': value += '\n'; break;
        case 't': value += '\t'; break;
        case 'r': value += '\r'; break;
        default: value += raw[i];
      }
    }
    keys[line.substr(0, eq)] = value;
  }
  return keys;
}

// An Exec value split into its arguments as a desktop splits it: blanks part
// them, double quotes hold them together with \" \` \$ \\ escaped, %% is %.
std::vector<std::string> ExecArguments(const std::string& exec) {
  std::vector<std::string> args;
  std::string arg;
  bool quoted = false, any = false;
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < exec.size()) {
        arg += exec[++i];
      } else {
        arg += c;
      }
    } else if (c == '"') {
      quoted = any = true;
    } else if (c == ' ') {
      if (any) args.push_back(arg);
      arg.clear();
      any = false;
    } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
      arg += exec[++i];
      any = true;
    } else {
      arg += c;
      any = true;
    }
  }
  if (any) args.push_back(arg);
  return args;
}

class DesktopLaunchTest : public DisplayFixture {
 protected:
  void SetUp() override {
    StartDisplay({1024, 768}, true);
    if (IsSkipped() || HasFatalFailure()) return;
    school_ = root_ / "school";
    computer_ = school_ / "c";
    server_folder_ = school_ / "server";
    home_ = computer_ / "home" / "student";
    config_dirs_ = school_ / "etc-xdg";
    fs::create_directories(home_);
    // The administrator's table for the computer, in the system-wide place.
    WriteHost(config_dirs_ / "velan" / "drives",
              "C: " + computer_.string() + " fixed\nS: " + server_folder_.string() + " remote\n");
    WriteHost(home_ / ".config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    // The demo course that the fixture built, packed with the real program.
    const std::string mkdist = velan_testing::Tool("mkdist") + " --velan '" + VELAN_BINARY_DIR + "/shell/velan' '" +
                               (server_folder_ / "NET").string() + "' '" + (program_ / "DEMO").string() +
                               "' 'Документ' 'Текстовый редактор' '" + VELAN_BINARY_DIR +
                               "/resources/art/search.avi' >/dev/null 2>&1";
    ASSERT_EQ(velan_testing::Shell(mkdist), 0) << mkdist;
    for (const char* install : {"teacher", "courses"}) {
      const std::string events = std::string(VELAN_SOURCE_DIR) + "/demo/installer/" + install + ".events";
      // The distribution's own installer, run from its folder.
      ASSERT_EQ(RunClean((server_folder_ / "NET" / "SETUP" / "setup").string(), server_folder_ / "NET" / "SETUP",
                         {"--headless", "--events", events}, false),
                0)
          << install << ": " << ReadHost(root_ / "clean.stderr");
      ASSERT_NE(ReadHost(root_ / "clean.stderr").find("завершена успешно\n"), std::string::npos)
          << install << ": " << ReadHost(root_ / "clean.stderr");
    }
    // The teacher's program, which this system does not have, makes j.dat.
    ASSERT_EQ(velan_testing::Shell(velan_testing::Tool("mkworkplace") + " --record '" +
                                   (server_folder_ / "NET" / "CLASS1" / "W1").string() + "'"),
              0);
  }

  // The environment a desktop gives a program it starts: only these.
  std::vector<std::pair<std::string, std::string>> DesktopEnvironment(bool display) const {
    std::vector<std::pair<std::string, std::string>> env = {{"HOME", home_.string()},
                                                            {"XDG_CONFIG_DIRS", config_dirs_.string()}};
    if (display) env.emplace_back("DISPLAY", server_.Name());
    // The sanitizer build's own options are the build's, not a setting of ours.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
      if (const char* v = std::getenv(name)) env.emplace_back(name, v);
    return env;
  }
  pid_t StartClean(const std::string& program, const path& folder, const std::vector<std::string>& args, bool display) {
    const auto env = DesktopEnvironment(display);
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folder.c_str()) != 0) _exit(120);
      clearenv();
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      if (!freopen((root_ / "clean.stderr").c_str(), "w", stderr)) _exit(121);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(122);
    }
    return pid;
  }
  int RunClean(const std::string& program, const path& folder, const std::vector<std::string>& args, bool display) {
    int status = 0;
    waitpid(StartClean(program, folder, args, display), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<path> Entries() const {
    std::vector<path> entries;
    for (const path& folder : {home_ / "Desktop", home_ / ".local" / "share" / "applications"}) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".desktop") entries.push_back(e.path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }

  void Type(const std::string& keys) {
    for (char c : keys) ASSERT_TRUE(server_.PressKeys({std::string(1, c)})) << c;
  }

  // What is in front in velan's window, told by the navy of the active
  // caption: the chooser's frame is as wide as the chooser, a dialog's or a
  // box's caption narrower, the training screen has none.
  enum class Front { Chooser, Dialog, Other };
  Front InFront() {
    const std::optional<platform::Surface> root = server_.CaptureRoot();
    if (!root) return Front::Other;
    int widest = 0;
    for (int y = 0; y < root->height; ++y) {
      int run = 0;
      for (int x = 0; x < root->width; ++x) {
        run = (root->Pixel(x, y) & 0xFFFFFF) == 0x000080 ? run + 1 : 0;
        widest = std::max(widest, run);
      }
    }
    return widest >= 450 ? Front::Chooser : widest >= 150 ? Front::Dialog : Front::Other;
  }
  void AwaitInFront(Front front, const char* what) {
    ASSERT_TRUE(Await(60s, [&] { return InFront() == front; }))
        << "no " << what << " in front; " << ReadHost(root_ / "clean.stderr");
  }

  // Starts the entry as a desktop does; the registration (its question the
  // first time, while the workplace is free), then the first course from the
  // chooser, the run left with the window manager's close, and velan's own
  // way out.
  void StartsTheCourse(const path& entry, bool first) {
    const auto keys = ReadDesktopEntry(entry);
    ASSERT_TRUE(keys.count("Exec") && keys.count("Path")) << entry;
    const std::vector<std::string> args = ExecArguments(keys.at("Exec"));
    ASSERT_FALSE(args.empty()) << keys.at("Exec");
    velan_ = StartClean(args[0], keys.at("Path"), {args.begin() + 1, args.end()}, true);
    AwaitInFront(Front::Dialog, "registration");
    if (HasFatalFailure()) return;
    Type("ivanov");
    ASSERT_TRUE(server_.PressKeys({"Tab"}));
    Type("5a");
    ASSERT_TRUE(server_.PressKeys({"Return"}));
    if (first) {
      std::this_thread::sleep_for(1s);
      AwaitInFront(Front::Dialog, "question");
      ASSERT_TRUE(server_.PressKeys({"Return"}));
    }
    AwaitInFront(Front::Chooser, "chooser");
    if (HasFatalFailure()) return;
    const platform::Rect display{0, 0, 1024, 768};
    ASSERT_TRUE(server_.PressKeys({"Return"}));
    ASSERT_TRUE(Await(60s, [&] { return server_.WindowOfProcess(velan_) == display; }))
        << entry << ": no training screen; " << ReadHost(root_ / "clean.stderr");
    ASSERT_TRUE(server_.CloseWindowOfProcess(velan_));
    ASSERT_TRUE(Await(60s, [&] {
      const std::optional<platform::Rect> w = server_.WindowOfProcess(velan_);
      return w && w->Width() < display.Width();
    })) << entry << ": the run did not end";
    ASSERT_TRUE(server_.CloseWindowOfProcess(velan_));
    int status = 0;
    ASSERT_TRUE(Ended(60s, &status)) << entry << ": velan did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << ReadHost(root_ / "clean.stderr");
  }

  path school_, computer_, server_folder_, home_, config_dirs_;
};

TEST_F(DesktopLaunchTest, TheShortcutAndTheMenuItemStartTheInstalledVelanInNetworkMode) {
  const std::vector<path> entries = Entries();
  ASSERT_FALSE(entries.empty());
  for (const path& entry : entries) {
    // Not an error, a warning or a hint.
    EXPECT_EQ(velan_testing::Shell("desktop-file-validate '" + entry.string() + "' >'" +
                                   (root_ / "validate.out").string() + "' 2>&1"),
              0)
        << entry;
    EXPECT_EQ(ReadHost(root_ / "validate.out"), "") << entry;
  }
  const path program = computer_ / "Велан";
  // The real student program, installed with its run bit.
  EXPECT_EQ(ReadHost(program / "velan.exe"), ReadHost(path(VELAN_BINARY_DIR) / "shell" / "velan"));
  EXPECT_EQ(access((program / "velan.exe").c_str(), X_OK), 0);

  std::vector<path> velan_entries;
  for (const path& entry : entries) {
    const auto keys = ReadDesktopEntry(entry);
    ASSERT_TRUE(keys.count("Exec") && keys.count("Path")) << entry;
    const std::vector<std::string> args = ExecArguments(keys.at("Exec"));
    if (args.front() == (program / "velan.exe").string()) {
      velan_entries.push_back(entry);
      // The program's icon, beside it.
      ASSERT_TRUE(keys.count("Icon")) << entry;
      EXPECT_EQ(keys.at("Icon"), (program / "velan.png").string()) << entry;
      EXPECT_EQ(ReadHost(keys.at("Icon")).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << entry;
    }
    // The teacher module's stand-in runs as its entries start it; the readme
    // is opened by the desktop's own xdg-open, which is not run here.
    if (args.front() == (program / "net.exe").string()) {
      EXPECT_EQ(keys.at("Path"), program.string()) << entry;
      EXPECT_EQ(RunClean(args.front(), keys.at("Path"), {args.begin() + 1, args.end()}, true), 0) << entry;
    }
  }
  // The desktop shortcut and the menu item.
  ASSERT_EQ(velan_entries.size(), 2u);
  const path workplace = server_folder_ / "NET" / "CLASS1" / "W1";
  for (size_t i = 0; i < velan_entries.size(); ++i) {
    SCOPED_TRACE(velan_entries[i].string());
    StartsTheCourse(velan_entries[i], i == 0);
    if (HasFatalFailure()) return;
    // Network mode: the workplace on S: holds the session, the student and
    // the course that the chooser started.
    const std::string err = ReadHost(root_ / "clean.stderr");
    EXPECT_EQ(err.find("Нет доступа к серверу"), std::string::npos) << err;
    const WorkplaceStruct record = JDat(workplace);
    EXPECT_STREQ(record.student_name, "ivanov");
    EXPECT_EQ(record.entry_count, static_cast<int>(i + 1));
    EXPECT_EQ(std::string(record.sessions[i].title), platform::text::Cp1251FromUtf8("Документ"));
    const std::string cfg = ReadHost(workplace / "velan.cfg");
    ASSERT_GE(cfg.size(), 9u);
    EXPECT_EQ(cfg[8], '0') << "the session is not closed";
    EXPECT_TRUE(fs::exists(program / "DEMO" / "answers.txt"));
  }
}

}  // namespace
}  // namespace display_testing
