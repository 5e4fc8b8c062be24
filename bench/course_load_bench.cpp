// Loading a course: a generated course of 512 frames × 60 lines with full tool
// files, beside reading the same files whole into memory; and the start of a
// headless run of the demo course to its first wait, beside a process that
// only opens a headless window and exits.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/course_root.h"
#include "engine/run/course_paths.h"
#include "engine/screen/scrn_window.h"
#include "platform/driver/program_start.h"
#include "platform/file/file_layer.h"
#include "platform/window/application.h"
#include "platform/window/window.h"
#include "tools/coursebuild/course_builder.h"
#include "tools/demoart/demo_pictures.h"

// POSIX leaves this declaration to the program. RunProgram hands it on, so children inherit this
// process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The names serve both as section headings of the generated source and as the files read back by
// Files(). Their number must agree with kToolFileCount, by which the text is shared out.
constexpr const char* kToolFiles[] = {"message.sit", "task.sit", "textarea.sit", "moving.sit", "rubber.sit",
                                      "menu.sit",    "list.sit", "run.sit",      "region.sit", "text.sit"};

fs::path TempRoot(const char* what) {
  // The process id keeps the folders of simultaneous runs apart, and what separates the two
  // courses within one run.
  return fs::temp_directory_path() / ("velan-" + std::string(what) + "-" + std::to_string(::getpid()));
}

// 512 frames of 60 lines, and ten tool files that fill the tool text but for
// a margin.
std::string BigCourseSource() {
  std::string source = "[script]\n";
  for (int f = 0; f < 512; ++f) {
    source += "frame " + std::string(f == 0 ? "welcome" : "f" + std::to_string(f)) + "\n";
    // The assigned values run on through the frames, from 0 to 511 * 60 + 59 = 30719, so no two
    // lines of the script are alike.
    for (int l = 0; l < 60; ++l) source += "| x=" + std::to_string(f * 60 + l) + " | +" + std::to_string(l) + " |\n";
  }
  const size_t per_file = (kToolTextSize - 1024) / kToolFileCount;
  for (const char* name : kToolFiles) {
    source += "[" + std::string(name) + "]\n";
    size_t written = 0;
    // The 64 bytes are room for one more line. A line takes 43 characters, the number twice and 2
    // for its end, so 47 for number 0 and 53 for number 1000; the share is therefore never
    // overrun.
    for (int n = 0; written + 64 < per_file; ++n) {
      std::string line = "label" + std::to_string(n) + ":,10,20,30,40,text of the line number " + std::to_string(n);
      // Counts two bytes for the line end, although the source text itself carries one.
      written += line.size() + 2;
      source += line + "\n";
    }
  }
  return source;
}

struct BigCourse {
  fs::path root = TempRoot("course-load-bench");
  fs::path folder = root / "BIG";
  std::unique_ptr<TScrnWindow> screen;

  BigCourse() {
    std::string error = coursebuild::BuildCourse(BigCourseSource(), folder);
    if (!error.empty()) throw std::runtime_error(error);
    StartStruct start;
    start.CourseFolder = "BIG";
    screen = std::make_unique<TScrnWindow>(nullptr, "", start);
    // CourseRoot is a global and is set before SetCoursePaths, which sets up the screen's paths
    // for the course under it.
    CourseRoot = platform::file::WindowsPathOf(root.string()) + "\\";
    SetCoursePaths(*screen);
    screen->Session->ScriptName = "BIG.tps";
  }
  ~BigCourse() {
    // The screen is released before its course folder is deleted.
    screen.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> files = {"BIG.ips", "BIG.tps"};
    files.insert(files.end(), std::begin(kToolFiles), std::end(kToolFiles));
    for (std::string& f : files) f = std::string(screen->CourseFolder.view()) + f;
    return files;
  }
};

BigCourse& Course() {
  // Built on first use and shared by both course benchmarks, then removed at exit. A child started
  // with --open-window-only does not get here, so it does not pay for building the course.
  static BigCourse course;
  return course;
}

void BM_ReadCourseFilesWhole(benchmark::State& state) {
  const std::vector<std::string> files = Course().Files();
  int64_t bytes = 0;
  for (auto _ : state) {
    // Starts again in each iteration, so that after the loop it holds the size of one pass, which
    // is then multiplied by the iterations.
    bytes = 0;
    for (const std::string& f : files) {
      auto data = platform::file::ReadAll(f);
      bytes += static_cast<int64_t>(data->size());
      benchmark::DoNotOptimize(data->data());
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadCourseFilesWhole)->Unit(benchmark::kMicrosecond);

void BM_LoadCourse(benchmark::State& state) {
  // The same screen is loaded over and over, so from the second iteration on a load replaces the
  // course already held.
  TScrnWindow& w = *Course().screen;
  for (auto _ : state) {
    w.LoadCourseScript();
    w.LoadToolFiles();
    benchmark::DoNotOptimize(w.CadrCount);
  }
  // Checked once, outside the timing: frame 511 is the last one, so a script cut short at either
  // limit shows up here.
  if (w.CadrCount != 512 || w.Cadrs[511].LineCount != 60) state.SkipWithError("the course did not load whole");
}
BENCHMARK(BM_LoadCourse)->Unit(benchmark::kMicrosecond);

// Runs a program to its end; its exit code, or -1 when it could not start.
int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which outlive the spawn. The cast is there because
  // posix_spawn takes char* without writing through it.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Silences the child's error output; its standard output still goes where this program's goes.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so the first argument has to be the path of the program.
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal also yields -1, so callers can treat any nonzero result as failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct DemoCourse {
  fs::path root = TempRoot("demo-start-bench");
  fs::path folder = root / "DEMO";
  fs::path events = root / "none.events";

  DemoCourse() {
    std::ifstream in(fs::path(VELAN_SOURCE_DIR) / "demo" / "demo.src", std::ios::binary);
    std::stringstream source;
    source << in.rdbuf();
    std::string error = coursebuild::BuildCourse(source.str(), folder);
    // The pictures are written only once the course has been built; either failure leaves its text
    // in error.
    if (!error.empty() || !demoart::WriteDemoArt((folder / "data").string(), &error)) {
      throw std::runtime_error(error);
    }
    std::ofstream(events) << "# nothing: the run ends at its first wait\n";
  }
  ~DemoCourse() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// The kernel's link names the running binary whatever argv[0] or the current folder is.
std::string SelfPath() { return fs::read_symlink("/proc/self/exe").string(); }

void BM_ProcessOpeningAHeadlessWindow(benchmark::State& state) {
  const std::string self = SelfPath();
  for (auto _ : state) {
    // Starts this same binary again, and main turns the flag into OpenWindowOnly. The time thus
    // includes creating and loading a process, as the demo run's does.
    if (RunProgram({self, "--open-window-only"}) != 0) state.SkipWithError("the window program failed");
  }
}
BENCHMARK(BM_ProcessOpeningAHeadlessWindow)->Unit(benchmark::kMillisecond);

void BM_DemoRunToItsFirstWait(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the demo is built once, outside the timed loop.
  static DemoCourse demo;
  const std::string player = std::string(VELAN_BINARY_DIR) + "/tools/courseplay/courseplay";
  for (auto _ : state) {
    if (RunProgram({player, "--headless", "--events", demo.events.string(), demo.folder.string()}) != 0) {
      state.SkipWithError("the demo run failed");
    }
  }
}
BENCHMARK(BM_DemoRunToItsFirstWait)->Unit(benchmark::kMillisecond);

// The baseline process: the platform started headless, one window created and
// shown, the loop run until the (empty) input is played out.
int OpenWindowOnly(const char* program) {
  char headless[] = "--headless";
  char* argv[] = {const_cast<char*>(program), headless, nullptr};
  // Comes before the window is made. The 1 returned on failure reaches the parent as a nonzero
  // exit code and marks the benchmark as failed.
  if (!platform::StartPlatform(2, argv)) return 1;
  auto window = std::make_unique<platform::TWindow>(nullptr, "Velan");
  window->Create();
  return platform::RunMessageLoop();
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the benchmark library starts: a child that went on to the benchmarks would
  // spawn further children of its own.
  if (argc == 2 && std::strcmp(argv[1], "--open-window-only") == 0) return OpenWindowOnly(argv[0]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
