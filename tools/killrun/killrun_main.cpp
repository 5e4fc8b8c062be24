// killrun VELAN [RUNS] [EVENTS...]: starts velan headless on a fresh demo
// classroom again and again, kills it (SIGKILL) at a random moment of its run
// and checks that the files it writes are whole and each one as it stood
// after one of its writes (or before the first): answers.txt, temp.$$$,
// errors.mst and examen.mst of the course, j.dat and velan.cfg of the
// workplace. Without EVENTS it plays the demo session, the session interrupted
// with F12, the demo attestation and the attestation interrupted with F12.
//
// The states a file may be found in come from a run that is not killed: with
// VELAN_WRITE_TRACE set, velan records each file's bytes after every write it
// makes. errors.mst and examen.mst are appended in one write, which a kill may
// cut: their whole records must be a state, the rest the start of the next.
// The start and end times of j.dat's sessions are the host's clock: they must
// be dates (or zero) and are masked before the comparison.
//
// A kill between a temporary file and its rename may leave the temporary;
// after each kill velan starts once more on the same files, and no
// temporary may be left after that start. Exit code 1 on a torn file or a
// temporary left, with the run and the file named.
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
#include <cstring>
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

constexpr const char* kUsage =
    "usage: killrun [--seed N] VELAN [RUNS] [EVENTS...]\n"
    "  Kills velan (headless) RUNS times (1000 by default) at random moments of\n"
    "  the event files (the demo session, its F12 interruption, the demo\n"
    "  attestation and its F12 interruption by default) and checks that every\n"
    "  file it writes is whole, in a state one of its writes left, and that no\n"
    "  temporary file is left once velan has started again. --seed picks other\n"
    "  moments (12345 by default), so that several killruns can share the work.\n";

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

// velan on the classroom copy tree; with a trace file, every write's state
// goes into it.
Run Start(const std::string& velan, const fs::path& tree, const std::string& events, const fs::path& trace = {}) {
  std::vector<std::string> env_strings = {"VELAN_DRIVES=" + (tree / "drives").string(),
                                          "VELAN_WINDOWS_FOLDER=" + (tree / "c" / "WINDOWS").string()};
  if (!trace.empty()) env_strings.push_back("VELAN_WRITE_TRACE=" + trace.string());
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("VELAN_DRIVES=", 0) != 0 && v.rfind("VELAN_WINDOWS_FOLDER=", 0) != 0 &&
        v.rfind("VELAN_WRITE_TRACE=", 0) != 0)
      env_strings.push_back(v);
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

const char* CheckAnswers(const fs::path& path) {
  if (!fs::exists(path)) return nullptr;
  return fs::file_size(path) % 128 == 0 ? nullptr : "not a whole number of 128-byte lines";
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
const char* const kWatched[] = {"c/VELAN/DEMO/answers.txt", "c/VELAN/DEMO/temp.$$$",     "c/VELAN/DEMO/errors.mst",
                                "c/VELAN/DEMO/examen.mst",  "s/NET/CLASS1/W1/j.dat", "s/NET/CLASS1/W1/velan.cfg"};

// Where a file's last whole record ends: a kill may cut the one being appended.
size_t WholeEnd(const std::string& file, const std::string& bytes) {
  if (file.ends_with("errors.mst")) return bytes.size() - bytes.size() % SaveFile::kSize;
  if (file.ends_with("examen.mst")) {
    const size_t at = bytes.rfind("<stop>\r\n");
    return at == std::string::npos ? 0 : at + 8;
  }
  return bytes.size();
}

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

using State = std::optional<std::string>;  // nothing for a missing file
using FileStates = std::map<std::string, State>;

State Comparable(const std::string& file, State state) {
  if (state && file.ends_with("j.dat")) return MaskSessionTimes(std::move(*state));
  return state;
}

FileStates Capture(const fs::path& tree) {
  FileStates states;
  for (const char* name : kWatched) {
    const fs::path path = tree / name;
    states[name] = fs::exists(path) ? Comparable(name, ReadFile(path)) : std::nullopt;
  }
  return states;
}

// The states of the watched files that a traced run recorded, in order.
std::vector<std::pair<std::string, State>> ReadTrace(const fs::path& trace, const fs::path& tree) {
  std::vector<std::pair<std::string, State>> out;
  const std::string text = ReadFile(trace);
  const std::string prefix = tree.string() + "/";
  size_t at = 0;
  while (at < text.size()) {
    const size_t tab = text.find('\t', at);
    const size_t eol = text.find('\n', tab == std::string::npos ? at : tab);
    if (tab == std::string::npos || eol == std::string::npos) break;
    const std::string host = text.substr(at, tab - at);
    const long long size = std::atoll(text.substr(tab + 1, eol - tab - 1).c_str());
    at = eol + 1;
    State state;
    if (size >= 0) {
      if (at + static_cast<size_t>(size) > text.size()) break;
      state = text.substr(at, static_cast<size_t>(size));
      at += static_cast<size_t>(size);
    }
    if (host.rfind(prefix, 0) != 0) continue;
    const std::string name = host.substr(prefix.size());
    for (const char* w : kWatched)
      if (name == w) out.emplace_back(name, Comparable(name, std::move(state)));
  }
  return out;
}

// The temporaries of a replacement through a rename, anywhere in the tree.
std::vector<fs::path> Temporaries(const fs::path& tree) {
  std::vector<fs::path> found;
  for (const auto& e : fs::recursive_directory_iterator(tree)) {
    const std::string name = e.path().filename().string();
    if (name.size() > 5 && name[0] == '.' && name.ends_with(".tmp")) found.push_back(e.path());
  }
  return found;
}

// Starts velan on a fresh copy of the pristine classroom.
Run StartFresh(const std::string& velan, const fs::path& root, const std::string& events, const fs::path& trace = {}) {
  fs::remove_all(root / "tree");
  fs::copy(root / "pristine", root / "tree", fs::copy_options::recursive);
  WriteDrives(root / "tree");
  return Start(velan, root / "tree", events, trace);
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

// Whether the run has ended (and is gone), without waiting for it.
bool Ended(const Run& run) {
  int status = 0;
  return waitpid(run.pid, &status, WNOHANG) == run.pid;
}

bool WaitFor(const Run& run) {
  int status = 0;
  return run.pid >= 0 && waitpid(run.pid, &status, 0) == run.pid;
}

// Whether the file's state after a kill is one its writes can leave.
bool Allowed(const std::string& file, const State& state, const std::set<State>& allowed) {
  if (allowed.count(state)) return true;
  if (!state) return false;
  const size_t whole = WholeEnd(file, *state);
  if (whole == state->size() || !allowed.count(state->substr(0, whole))) return false;
  // An append cut short: the start of a state its write was making.
  for (const State& s : allowed)
    if (s && s->size() > state->size() && s->compare(0, state->size(), *state) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Options first, checked before anything is made.
  std::vector<std::string> args;
  unsigned seed = 12345;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
      continue;
    }
    if (a[0] == '-') {
      std::fprintf(stderr, "killrun: unknown option %s\n%s", argv[i], kUsage);
      return 2;
    }
    args.push_back(a);
  }
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string velan = fs::absolute(args[0]).string();
  if (::access(velan.c_str(), X_OK) != 0 || fs::is_directory(velan)) {
    std::fprintf(stderr, "killrun: %s is not a program\n%s", velan.c_str(), kUsage);
    return 2;
  }
  const int runs = args.size() > 1 ? std::atoi(args[1].c_str()) : 1000;
  std::vector<std::string> scripts;
  for (size_t i = 2; i < args.size(); ++i) scripts.push_back(fs::absolute(args[i]).string());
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
    fs::remove_all(root);
    return 1;
  }
  const FileStates pristine = Capture(root / "pristine");
  // The next start after a kill: velan starts on what the kill left and leaves.
  const fs::path again = root / "again.events";
  std::ofstream(again) << "wait 100\n";

  // How long a whole run takes (the fastest of three, so that the kills fall
  // inside it), and every state its writes leave.
  std::vector<double> whole_ms(scripts.size(), 1e9);
  std::vector<std::map<std::string, std::set<State>>> allowed(scripts.size());
  const fs::path trace = root / "trace";
  for (size_t s = 0; s < scripts.size(); ++s) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      Run run = StartFresh(velan, root, scripts[s]);
      auto t0 = Clock::now();
      if (!WaitFor(run)) {
        std::fprintf(stderr, "killrun: cannot start %s\n", velan.c_str());
        fs::remove_all(root);
        return 1;
      }
      whole_ms[s] = std::min(whole_ms[s], std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    fs::remove(trace);
    if (!WaitFor(StartFresh(velan, root, scripts[s], trace))) return 1;
    for (auto& [file, state] : ReadTrace(trace, root / "tree")) allowed[s][file].insert(std::move(state));
    for (const auto& [file, state] : Capture(root / "tree")) allowed[s][file].insert(state);
    for (const auto& [file, state] : pristine) allowed[s][file].insert(state);
    std::string learnt;
    for (const auto& [file, states] : allowed[s])
      learnt += " " + fs::path(file).filename().string() + " " + std::to_string(states.size());
    std::printf("killrun: %s: %.0f ms, states%s\n", fs::path(scripts[s]).filename().c_str(), whole_ms[s],
                learnt.c_str());
  }

  std::mt19937 random(seed);
  int torn = 0, ended_before = 0, left_by_kills = 0, left = 0;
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
    const std::string name = fs::path(scripts[s]).filename().string();
    const char* script = name.c_str();
    struct Check {
      const char* file;
      const char* fault;
    } checks[] = {
        {"answers.txt", CheckAnswers(course / "answers.txt")},
        {"temp.$$$", CheckRecords(course / "temp.$$$")},
        {"j.dat", CheckWorkplace(workplace / "j.dat")},
        {"velan.cfg", CheckConfig(workplace / "velan.cfg")},
    };
    bool whole = true;
    for (const Check& c : checks) {
      if (!c.fault) continue;
      ++torn;
      whole = false;
      std::fprintf(stderr, "killrun: run %d (%s) killed at %.1f ms: %s %s\n", i, script, at_ms, c.file, c.fault);
    }
    if (whole) {
      for (const auto& [file, state] : Capture(tree)) {
        if (Allowed(file, state, allowed[s][file])) continue;
        ++torn;
        std::fprintf(stderr,
                     "killrun: run %d (%s) killed at %.1f ms: %s (%zu bytes) in no state its writes leave\n", i,
                     script, at_ms, file.c_str(), state ? state->size() : 0);
      }
    }
    left_by_kills += static_cast<int>(Temporaries(tree).size());
    // The start has its own short run; one that hangs is killed after a while.
    Run next = Start(velan, tree, again.string());
    if (next.pid < 0) return 1;
    bool ended = false;
    for (int waited = 0; waited < 600 && !(ended = Ended(next)); ++waited) Sleep(50);
    if (!ended) Kill(next);
    for (const fs::path& t : Temporaries(tree)) {
      ++left;
      std::fprintf(stderr, "killrun: run %d (%s) killed at %.1f ms: %s left after the next start\n", i, script,
                   at_ms, fs::relative(t, tree).c_str());
    }
  }
  fs::remove_all(root);
  std::printf("killrun: %d runs, %d ended before their kill, %d torn files, %d temporaries left "
              "(%d left by a kill, removed by the next start)\n",
              runs, ended_before, torn, left, left_by_kills);
  return torn == 0 && left == 0 ? 0 : 1;
}
