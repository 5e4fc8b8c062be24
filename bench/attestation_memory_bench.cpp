// The memory of a long attestation: velan headless on a workplace whose course
// has an attestation of 250 questions on two alternating frames, answered one
// every 7.2 s of the virtual clock for 30 minutes (every third answer wrong,
// so errors.mst and the answer log grow all the way). Its peak resident size
// is held to 1.5 times the size of the same program right after the
// attestation has started up (the first question shown, then the program
// leaves).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/run_program.h"
#include "common/save_file.h"
#include "platform/text/cp1251.h"
#include "tools/coursebuild/course_builder.h"
#include "tools/demoart/demo_pictures.h"
#include "tools/mkworkplace/workplace_tree.h"

namespace {

namespace fs = std::filesystem;

constexpr int kQuestions = 250;
constexpr int kStepMs = 7200;  // 250 answers of 7.2 s: 30 minutes
constexpr double kTarget = 1.5;

// The course: a training script that only ends, and the attestation. Each
// frame's picture goes when the frame is left, so the slots stay few.
constexpr const char* kCourse = R"([script]
frame welcome desk
| end |

[attestation]
frame welcome desk
| answer(250)               | q1 |
frame q1 editor
| write(300,300,_hint2)     |    |
| readall                   |    |
| if(m_clicked(filemenu,l)) | 6  |
| note(0)                   |    |
| goto                      | 7  |
| note(1)                   |    |
| restore(_hint2)           | q2 | drop
frame q2 savedlg 200 150
| write(240,420,_hint4)     |    |
| readall                   |    |
| if(m_clicked(savebtn,l))  | 6  |
| note(0)                   |    |
| goto                      | 7  |
| note(1)                   |    |
| restore(_hint4)           | q1 | drop

[region.sit]
filemenu:
4,6,22,44,22,44,40,6,40
savebtn:
4,370,320,470,320,470,346,370,346

[pictures]
desk.bmp
editor.bmp
savedlg.bmp
hint2.bmp
hint4.bmp
)";

// The Attestation command of the chooser's course, and the first question.
constexpr const char* kStart = "wait 100\nkey F10\nkey DOWN\nkey DOWN\nkey RETURN\nwait 1000\n";

// Runs velan in folder; its peak resident size in KiB, -1 when it failed.
long PeakKiB(const std::string& velan, const fs::path& events, const fs::path& folder,
             const std::vector<std::string>& env) {
  rusage usage{};
  if (bench::RunProgram({velan, "--headless", "--events", events.string()}, folder, env, &usage) != 0) return -1;
  return usage.ru_maxrss;
}

// A workplace with the course as LONG, registration off, graded at level 1.
struct Classroom {
  fs::path root = fs::temp_directory_path() / ("velan-memory-bench-" + std::to_string(::getpid()));
  fs::path program = root / "c" / "VELAN";
  fs::path pristine = root / "pristine";
  std::vector<std::string> env;

  Classroom() {
    std::string error = coursebuild::BuildCourse(kCourse, pristine / "LONG");
    if (!error.empty() || !demoart::WriteDemoArt((pristine / "LONG" / "data").string(), &error))
      throw std::runtime_error(error);
    std::ofstream(root / "drives") << "C: " << (root / "c").string() << " fixed\nS: " << (root / "s").string()
                                   << " remote\n";
    env = {"VELAN_DRIVES=" + (root / "drives").string(), "VELAN_WINDOWS_FOLDER=" + (root / "c" / "WINDOWS").string()};
    std::string start(kStart), whole(kStart);
    for (int q = 0; q < kQuestions; ++q) {
      const bool wrong = q % 3 == 2;
      const char* click = q % 2 == 0 ? (wrong ? "click 400 500" : "click 20 30") : (wrong ? "click 10 10" : "click 400 330");
      whole += "wait " + std::to_string(kStepMs - 200) + "\n" + click + "\nwait 200\n";
    }
    std::ofstream(root / "start.events") << start;
    std::ofstream(root / "whole.events") << whole;
  }
  ~Classroom() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // A fresh copy of the workplace and the course for one run.
  void Lay() {
    fs::remove_all(root / "c");
    fs::remove_all(root / "s");
    fs::create_directories(program);
    fs::copy(pristine / "LONG", program / "LONG", fs::copy_options::recursive);
    mkworkplace::WorkplaceTree tree;
    tree.workplace_host = (root / "s" / "NET" / "CLASS1" / "W1").string();
    tree.program_host = program.string();
    tree.windows_host = (root / "c" / "WINDOWS").string();
    tree.workplace_path = "S:\\NET\\CLASS1\\W1\\";
    tree.settings = "011111000";
    tree.courses.push_back({platform::text::Cp1251FromUtf8("Долгая аттестация"), "LONG", ""});
    std::string error;
    if (!mkworkplace::WriteWorkplaceTree(tree, &error)) throw std::runtime_error(error);
    std::ofstream(root / "s" / "NET" / "CLASS1" / "lv.ini") << "1";
  }
};

void BM_ThirtyMinuteAttestationPeakMemory(benchmark::State& state) {
  static Classroom room;
  const std::string velan = std::string(VELAN_BINARY_DIR) + "/shell/velan";
  long start_kib = 0, peak_kib = 0;
  for (auto _ : state) {
    room.Lay();
    start_kib = PeakKiB(velan, room.root / "start.events", room.program, room.env);
    room.Lay();
    peak_kib = PeakKiB(velan, room.root / "whole.events", room.program, room.env);
    if (start_kib <= 0 || peak_kib <= 0) {
      state.SkipWithError("velan failed");
      return;
    }
    // Every answer logged and every wrong one kept: the run went its whole way.
    const auto answers = fs::file_size(room.program / "LONG" / "answers.txt");
    const auto errors = fs::file_size(room.program / "LONG" / "errors.mst");
    if (answers != (kQuestions + 1) * 128u || errors != kQuestions / 3 * SaveFile::kSize) {
      state.SkipWithError(("the run logged " + std::to_string(answers / 128) + " lines and " +
                           std::to_string(errors / SaveFile::kSize) + " wrong answers")
                              .c_str());
      return;
    }
  }
  state.counters["start_rss_kib"] = static_cast<double>(start_kib);
  state.counters["peak_rss_kib"] = static_cast<double>(peak_kib);
  state.counters["ratio"] = static_cast<double>(peak_kib) / static_cast<double>(start_kib);
  state.counters["target_ratio"] = kTarget;
  state.SetLabel(static_cast<double>(peak_kib) <= kTarget * static_cast<double>(start_kib) ? "within 1.5x of start-up"
                                                                                          : "ABOVE 1.5x of start-up");
}
BENCHMARK(BM_ThirtyMinuteAttestationPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
