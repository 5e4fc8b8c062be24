// The wrong answers of a long attestation: 250 records appended to errors.mst
// by the training screen's own writer. The bytes the process writes for them
// (the kernel's count, /proc/self/io) are held to 2 times the final file's
// size, the bytes that must be written; the time beside one write of the
// whole file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/save_file.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/headless/headless_screen.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWrongAnswers = 250;
constexpr double kTarget = 2.0;

// Bytes this process has handed to write() so far.
long long BytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return -1;
}

struct Course {
  fs::path folder = fs::temp_directory_path() / ("velan-errors-bench-" + std::to_string(::getpid()));
  Course() { fs::create_directories(folder); }
  ~Course() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::string Windows() const { return platform::file::WindowsPathOf(folder.string()) + "\\"; }
};

std::unique_ptr<TScrnWindow> AttestationScreen(const Course& course) {
  StartStruct start;
  start.CourseFolder = "BENCH";
  start.StartMarker = "+++";
  start.Settings = "000010000";
  start.UserName = "student";
  start.Exam = 1;
  auto screen = std::make_unique<TScrnWindow>(nullptr, "", start);
  screen->CourseFolder = course.Windows();
  screen->Snapshot = std::make_unique<SaveFile>();
  screen->ErrorsFile = course.Windows() + "errors.mst";
  return screen;
}

void BM_ErrorsMstAppends(benchmark::State& state) {
  platform::HeadlessScreen::Install();
  Course course;
  auto screen = AttestationScreen(course);
  long long written = 0;
  uintmax_t final_size = 0;
  for (auto _ : state) {
    platform::file::WriteAllAtomic(std::string(screen->ErrorsFile), "", 0);
    const long long before = BytesWritten();
    for (int q = 0; q < kWrongAnswers; ++q) {
      screen->Session->QuestionIndex = static_cast<uint8_t>(q);
      screen->WriteErrorRecord();
    }
    written = BytesWritten() - before;
    final_size = fs::file_size(course.folder / "errors.mst");
  }
  if (final_size != kWrongAnswers * SaveFile::kSize) state.SkipWithError("errors.mst lacks records");
  state.counters["bytes_written"] = static_cast<double>(written);
  state.counters["final_size"] = static_cast<double>(final_size);
  state.counters["ratio"] = static_cast<double>(written) / static_cast<double>(final_size);
  state.counters["target_ratio"] = kTarget;
  state.SetLabel(static_cast<double>(written) <= kTarget * static_cast<double>(final_size)
                     ? "within 2x of the file"
                     : "ABOVE 2x of the file");
}
BENCHMARK(BM_ErrorsMstAppends)->Unit(benchmark::kMillisecond);

// The physical limit: the same bytes in one write and one flush.
void BM_WholeFileWrittenOnce(benchmark::State& state) {
  Course course;
  const std::vector<char> bytes(kWrongAnswers * SaveFile::kSize, 'x');
  for (auto _ : state) {
    auto f = platform::file::File::Open(course.Windows() + "errors.mst", platform::file::Access::Write,
                                        platform::file::Share::DenyNone, platform::file::Disposition::CreateAlways);
    f->Write(bytes.data(), bytes.size());
    f->Flush();
  }
}
BENCHMARK(BM_WholeFileWrittenOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
