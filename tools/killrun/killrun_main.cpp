// killrun VELAN [RUNS] [EVENTS...]: starts velan headless on a fresh demo
// classroom again and again, kills it (SIGKILL) at a random moment of its run
// and checks that the files it writes are whole: temp.$$$ and errors.mst a
// whole number of records with terminated texts, j.dat one record, velan.cfg
// readable. Without EVENTS it plays the demo session. Exit code 1 on a torn
// file, with the run and the file named.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/save_file.h"
#include "common/velan_config.h"
#include "common/workplace_struct.h"
#include "platform/text/cp1251.h"
#include "tools/coursebuild/course_builder.h"
#include "tools/demoart/demo_pictures.h"
#include "tools/mkworkplace/workplace_tree.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The demo classroom as demo.sh lays it out, under root/pristine.
bool MakeClassroom(const fs::path& tree, std::string* error) {
  const fs::path program = tree / "c" / "VELAN";
  *error = coursebuild::BuildCourse(ReadFile(fs::path(VELAN_SOURCE_DIR) / "demo" / "demo.src"), program / "DEMO");
  if (!error->empty()) return false;
  if (!demoart::WriteDemoArt((program / "DEMO" / "data").string(), error)) return false;
  mkworkplace::WorkplaceTree w;
  w.workplace_host = (tree / "s" / "NET" / "CLASS1" / "W1").string();
  w.program_host = program.string();
  w.windows_host = (tree / "c" / "WINDOWS").string();
  w.workplace_path = "S:\\NET\\CLASS1\\W1\\";
  w.courses.push_back({platform::text::Cp1251FromUtf8("Сохранение документа"), "DEMO", ""});
  if (!mkworkplace::WriteWorkplaceTree(w, error)) return false;
  std::ofstream(tree / "drives") << "C: " << (tree / "c").string() << " fixed\nS: " << (tree / "s").string()
                                 << " remote\n";
  return true;
}

struct Run {
  pid_t pid = -1;
};

Run Start(const std::string& velan, const fs::path& tree, const std::string& events) {
  const std::string drives = "VELAN_DRIVES=" + (tree / "drives").string();
  const std::string windows = "VELAN_WINDOWS_FOLDER=" + (tree / "c" / "WINDOWS").string();
  std::vector<std::string> env_strings = {drives, windows};
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("VELAN_DRIVES=", 0) != 0 && v.rfind("VELAN_WINDOWS_FOLDER=", 0) != 0) env_strings.push_back(v);
  }
  std::vector<char*> env;
  for (std::string& s : env_strings) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> args = {velan, "--headless", "--events", events};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string program = (tree / "c" / "VELAN").string();
  posix_spawn_file_actions_addchdir_np(&actions, program.c_str());
  Run run;
  if (posix_spawn(&run.pid, velan.c_str(), &actions, nullptr, argv.data(), env.data()) != 0) run.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// A file of saved runs: whole records, each with its texts terminated.
const char* CheckRecords(const fs::path& path) {
  if (!fs::exists(path)) return nullptr;
  std::string bytes = ReadFile(path);
  if (bytes.size() % SaveFile::kSize != 0) return "not a whole number of records";
  for (size_t at = 0; at < bytes.size(); at += SaveFile::kSize) {
    if (!SaveFileStringsTerminated(reinterpret_cast<const uint8_t*>(bytes.data()) + at)) return "a torn record";
  }
  return nullptr;
}

const char* CheckWorkplace(const fs::path& path) {
  if (!fs::exists(path)) return "missing";
  if (fs::file_size(path) != workplace_layout::kSize) return "not one record";
  return nullptr;
}

const char* CheckConfig(const fs::path& path) {
  if (!fs::exists(path)) return "missing";
  VelanConfig config;
  if (ParseVelanConfig(ReadFile(path), config) != VelanConfigError::None) return "unreadable";
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: killrun VELAN [RUNS] [EVENTS...]\n", stderr);
    return 2;
  }
  const std::string velan = fs::absolute(argv[1]).string();
  const int runs = argc > 2 ? std::atoi(argv[2]) : 1000;
  std::vector<std::string> scripts;
  for (int i = 3; i < argc; ++i) scripts.push_back(fs::absolute(argv[i]).string());
  if (scripts.empty()) scripts.push_back((fs::path(VELAN_SOURCE_DIR) / "demo" / "session.events").string());

  const fs::path root = fs::temp_directory_path() / ("velan-killrun-" + std::to_string(::getpid()));
  std::string error;
  if (!MakeClassroom(root / "pristine", &error)) {
    std::fprintf(stderr, "killrun: %s\n", error.c_str());
    return 1;
  }

  // How long a whole run takes, so that the kills fall inside it.
  std::vector<double> whole_ms;
  for (const std::string& events : scripts) {
    fs::remove_all(root / "tree");
    fs::copy(root / "pristine", root / "tree", fs::copy_options::recursive);
    auto t0 = Clock::now();
    Run run = Start(velan, root / "tree", events);
    int status = 0;
    if (run.pid < 0 || waitpid(run.pid, &status, 0) < 0) {
      std::fprintf(stderr, "killrun: cannot start %s\n", velan.c_str());
      return 1;
    }
    whole_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }

  std::mt19937 random(12345);
  int torn = 0, ended_before = 0;
  for (int i = 0; i < runs; ++i) {
    const size_t s = static_cast<size_t>(i) % scripts.size();
    fs::remove_all(root / "tree");
    fs::copy(root / "pristine", root / "tree", fs::copy_options::recursive);
    std::uniform_real_distribution<double> moment(0.0, whole_ms[s]);
    const double at_ms = moment(random);
    Run run = Start(velan, root / "tree", scripts[s]);
    if (run.pid < 0) return 1;
    timespec pause{static_cast<time_t>(at_ms / 1000), static_cast<long>(std::fmod(at_ms, 1000.0) * 1e6)};
    nanosleep(&pause, nullptr);
    int status = 0;
    if (waitpid(run.pid, &status, WNOHANG) == run.pid) {
      ++ended_before;
    } else {
      kill(run.pid, SIGKILL);
      waitpid(run.pid, &status, 0);
    }
    const fs::path tree = root / "tree";
    const fs::path course = tree / "c" / "VELAN" / "DEMO";
    const fs::path workplace = tree / "s" / "NET" / "CLASS1" / "W1";
    struct Check {
      const char* file;
      const char* fault;
    } checks[] = {
        {"temp.$$$", CheckRecords(course / "temp.$$$")},
        {"errors.mst", CheckRecords(course / "errors.mst")},
        {"j.dat", CheckWorkplace(workplace / "j.dat")},
        {"velan.cfg", CheckConfig(workplace / "velan.cfg")},
    };
    for (const Check& c : checks) {
      if (!c.fault) continue;
      ++torn;
      std::fprintf(stderr, "killrun: run %d killed at %.1f ms: %s %s\n", i, at_ms, c.file, c.fault);
    }
  }
  fs::remove_all(root);
  std::printf("killrun: %d runs, %d ended before their kill, %d torn files\n", runs, ended_before, torn);
  return torn == 0 ? 0 : 1;
}
