// The start of velan: a headless process on a workplace with ten courses,
// from its start to the first idle of its main window (the empty event input
// is played out there and the program leaves), beside a process that only
// starts and exits.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/run_program.h"
#include "platform/text/cp1251.h"
#include "tools/coursebuild/course_builder.h"
#include "tools/demoart/demo_pictures.h"
#include "tools/mkworkplace/workplace_tree.h"

namespace {

namespace fs = std::filesystem;

// C:\VELAN with ten copies of the demo course, S:\NET\CLASS1\W1 with a free
// workplace; registration at start is off, so the first idle is the chooser.
struct TenCourses {
  fs::path root = fs::temp_directory_path() / ("velan-start-bench-" + std::to_string(::getpid()));
  fs::path program = root / "c" / "VELAN";
  fs::path events = root / "none.events";
  std::vector<std::string> env;

  TenCourses() {
    std::ifstream in(fs::path(VELAN_SOURCE_DIR) / "demo" / "demo.src", std::ios::binary);
    std::stringstream source;
    source << in.rdbuf();
    mkworkplace::WorkplaceTree tree;
    tree.workplace_host = (root / "s" / "NET" / "CLASS1" / "W1").string();
    tree.program_host = program.string();
    tree.windows_host = (root / "c" / "WINDOWS").string();
    tree.workplace_path = "S:\\NET\\CLASS1\\W1\\";
    tree.settings = "011111000";
    for (int i = 0; i < 10; ++i) {
      const std::string name = "DEMO" + std::to_string(i);
      std::string error = coursebuild::BuildCourse(source.str(), program / name);
      if (!error.empty() || !demoart::WriteDemoArt((program / name / "data").string(), &error))
        throw std::runtime_error(error);
      tree.courses.push_back({platform::text::Cp1251FromUtf8("Курс ") + std::to_string(i), name, ""});
    }
    std::string error;
    if (!mkworkplace::WriteWorkplaceTree(tree, &error)) throw std::runtime_error(error);
    std::ofstream(root / "drives") << "C: " << (root / "c").string() << " fixed\nS: " << (root / "s").string()
                                   << " remote\n";
    std::ofstream(events) << "# nothing: the program leaves at its first idle\n";
    env = {"VELAN_DRIVES=" + (root / "drives").string(), "VELAN_WINDOWS_FOLDER=" + tree.windows_host};
  }
  ~TenCourses() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

void BM_ProcessThatOnlyStartsAndExits(benchmark::State& state) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  for (auto _ : state)
    if (bench::RunProgram({self, "--exit-only"}, {}, {}) != 0) state.SkipWithError("the process failed");
}
BENCHMARK(BM_ProcessThatOnlyStartsAndExits)->Unit(benchmark::kMillisecond);

void BM_VelanToItsFirstIdle(benchmark::State& state) {
  static TenCourses tree;
  const std::string velan = std::string(VELAN_BINARY_DIR) + "/shell/velan";
  for (auto _ : state)
    if (bench::RunProgram({velan, "--headless", "--events", tree.events.string()}, tree.program, tree.env) != 0)
      state.SkipWithError("velan failed");
}
BENCHMARK(BM_VelanToItsFirstIdle)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--exit-only") == 0) return 0;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
