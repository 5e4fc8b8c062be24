// killrun VELAN [RUNS] [EVENTS...]: starts velan headless on a fresh demo
// classroom again and again, kills it (SIGKILL) at a random moment of its run
// and checks that the files it writes are whole and each one as it stood
// before one of its writes or after it: temp.$$$, errors.mst and examen.mst
// of the course, j.dat and velan.cfg of the workplace. Without EVENTS it plays
// the demo session, the session interrupted with F12, the demo attestation
// and the attestation interrupted with F12.
//
// The states a file may be found in come from runs that are not killed at
// random: for every prefix of an event file, velan plays the prefix and then
// waits on its virtual clock for weeks; killed in that wait, it leaves each
// file as the prefix's writes made it. The start and end times of j.dat's
// sessions are the host's clock: they must be dates (or zero) and are masked
// before the comparison. Exit code 1 on a torn file, with the run and the
// file named.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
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
  std::ofstream(tree / "s" / "NET" / "CLASS1" / "lv.ini") << "1";
  return true;
}

// The drive table names the folders of one copy of the classroom: each copy
// gets its own, so that a run writes into its copy and nowhere else.
void WriteDrives(const fs::path& tree) {
  std::ofstream(tree / "drives") << "C: " << (tree / "c").string() << " fixed\nS: " << (tree / "s").string()
                                 << " remote\n";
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

// The files whose states are compared, under the classroom's folder.
const char* const kWatched[] = {"c/VELAN/DEMO/temp.$$$", "c/VELAN/DEMO/errors.mst", "c/VELAN/DEMO/examen.mst",
                                "s/NET/CLASS1/W1/j.dat", "s/NET/CLASS1/W1/velan.cfg"};

bool DateOrZero(const SystemTime& t) {
  if (t.year == 0 && t.month == 0 && t.day_of_week == 0 && t.day == 0 && t.hour == 0 && t.minute == 0 &&
      t.second == 0 && t.milliseconds == 0)
    return true;
  return t.year >= 2000 && t.month >= 1 && t.month <= 12 && t.day_of_week <= 6 && t.day >= 1 && t.day <= 31 &&
         t.hour < 24 && t.minute < 60 && t.second < 60 && t.milliseconds < 1000;
}

// j.dat's bytes with the times of its used sessions zeroed, once each is a
// date or zero; the bytes as they are otherwise.
std::string MaskSessionTimes(std::string bytes) {
  if (bytes.size() != workplace_layout::kSize) return bytes;
  WorkplaceBytes b{};
  std::copy(bytes.begin(), bytes.end(), b.begin());
  const WorkplaceStruct r = DecodeWorkplace(b);
  for (int i = 0; i < r.entry_count && i < 10; ++i) {
    if (!DateOrZero(r.sessions[i].start) || !DateOrZero(r.sessions[i].end)) return bytes;
    const size_t at = workplace_layout::kSessions + static_cast<size_t>(i) * workplace_layout::kSessionSize;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + workplace_layout::kSessionStart),
                workplace_layout::kSessionTitle - workplace_layout::kSessionStart, '\0');
  }
  return bytes;
}

// Each watched file's bytes, nothing for a missing one.
using FileStates = std::map<std::string, std::optional<std::string>>;

FileStates Capture(const fs::path& tree) {
  FileStates states;
  for (const char* name : kWatched) {
    const fs::path path = tree / name;
    if (!fs::exists(path)) {
      states[name] = std::nullopt;
      continue;
    }
    std::string bytes = ReadFile(path);
    states[name] = path.filename() == "j.dat" ? MaskSessionTimes(std::move(bytes)) : std::move(bytes);
  }
  return states;
}

// The lines of an event file; the actions are the lines that are neither
// empty nor comments.
std::vector<std::string> EventLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool IsAction(const std::string& line) {
  const size_t at = line.find_first_not_of(" \t\r");
  return at != std::string::npos && line[at] != '#';
}

// The virtual clock's longest wait, more than three weeks: velan stands still
// in it, with every write of the lines before done.
constexpr const char* kPark = "wait 2147483647\n";

// Starts velan on a fresh copy of the pristine classroom.
Run StartFresh(const std::string& velan, const fs::path& root, const std::string& events) {
  fs::remove_all(root / "tree");
  fs::copy(root / "pristine", root / "tree", fs::copy_options::recursive);
  WriteDrives(root / "tree");
  return Start(velan, root / "tree", events);
}

void Sleep(double ms) {
  timespec pause{static_cast<time_t>(ms / 1000), static_cast<long>(std::fmod(ms, 1000.0) * 1e6)};
  nanosleep(&pause, nullptr);
}

// Kills the run unless it has ended; true when it had ended by itself.
bool Kill(const Run& run) {
  int status = 0;
  if (waitpid(run.pid, &status, WNOHANG) == run.pid) return true;
  kill(run.pid, SIGKILL);
  waitpid(run.pid, &status, 0);
  return false;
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
  if (scripts.empty()) {
    const fs::path source = VELAN_SOURCE_DIR;
    for (const fs::path& events : {source / "demo" / "session.events", source / "tools" / "killrun" / "interrupt.events",
                                   source / "tools" / "killrun" / "attestation.events",
                                   source / "tools" / "killrun" / "attestation_interrupt.events"})
      scripts.push_back(events.string());
  }

  const fs::path root = fs::temp_directory_path() / ("velan-killrun-" + std::to_string(::getpid()));
  std::string error;
  if (!MakeClassroom(root / "pristine", &error)) {
    std::fprintf(stderr, "killrun: %s\n", error.c_str());
    return 1;
  }
  const FileStates pristine = Capture(root / "pristine");

  // How long a whole run takes (the fastest of three, so that the kills fall
  // inside it), and what it leaves at its end.
  std::vector<double> whole_ms(scripts.size(), 1e9);
  std::vector<std::map<std::string, std::set<std::optional<std::string>>>> allowed(scripts.size());
  for (size_t s = 0; s < scripts.size(); ++s) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      Run run = StartFresh(velan, root, scripts[s]);
      auto t0 = Clock::now();
      int status = 0;
      if (run.pid < 0 || waitpid(run.pid, &status, 0) < 0) {
        std::fprintf(stderr, "killrun: cannot start %s\n", velan.c_str());
        return 1;
      }
      whole_ms[s] = std::min(whole_ms[s], std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      for (const auto& [file, state] : Capture(root / "tree")) allowed[s][file].insert(state);
    }
    for (const auto& [file, state] : pristine) allowed[s][file].insert(state);
  }

  // The states between the writes: each prefix of the event file played and
  // held in a long wait, then killed there. A prefix takes no longer than the
  // whole run, so the kill falls into its wait.
  const fs::path park = root / "park.events";
  for (size_t s = 0; s < scripts.size(); ++s) {
    const std::vector<std::string> lines = EventLines(scripts[s]);
    std::string prefix;
    for (size_t n = 0; n <= lines.size(); ++n) {
      if (n < lines.size() && !IsAction(lines[n])) {
        prefix += lines[n] + "\n";
        continue;
      }
      std::ofstream(park) << prefix << kPark;
      Run run = StartFresh(velan, root, park.string());
      if (run.pid < 0) return 1;
      Sleep(2 * whole_ms[s] + 100);
      Kill(run);
      for (const auto& [file, state] : Capture(root / "tree")) allowed[s][file].insert(state);
      if (n < lines.size()) prefix += lines[n] + "\n";
    }
    std::string learnt;
    for (const auto& [file, states] : allowed[s])
      learnt += " " + fs::path(file).filename().string() + " " + std::to_string(states.size());
    std::printf("killrun: %s: states%s\n", fs::path(scripts[s]).filename().c_str(), learnt.c_str());
  }

  std::mt19937 random(12345);
  int torn = 0, ended_before = 0;
  for (int i = 0; i < runs; ++i) {
    const size_t s = static_cast<size_t>(i) % scripts.size();
    std::uniform_real_distribution<double> moment(0.0, whole_ms[s]);
    const double at_ms = moment(random);
    Run run = StartFresh(velan, root, scripts[s]);
    if (run.pid < 0) return 1;
    Sleep(at_ms);
    if (Kill(run)) ++ended_before;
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
    bool whole = true;
    for (const Check& c : checks) {
      if (!c.fault) continue;
      ++torn;
      whole = false;
      std::fprintf(stderr, "killrun: run %d (%s) killed at %.1f ms: %s %s\n", i,
                   fs::path(scripts[s]).filename().c_str(), at_ms, c.file, c.fault);
    }
    if (!whole) continue;
    for (const auto& [file, state] : Capture(tree)) {
      if (allowed[s][file].count(state)) continue;
      ++torn;
      std::fprintf(stderr, "killrun: run %d (%s) killed at %.1f ms: %s (%zu bytes) neither before nor after a write\n",
                   i, fs::path(scripts[s]).filename().c_str(), at_ms, file.c_str(), state ? state->size() : 0);
    }
  }
  fs::remove_all(root);
  std::printf("killrun: %d runs, %d ended before their kill, %d torn files\n", runs, ended_before, torn);
  return torn == 0 ? 0 : 1;
}
