// Composing the training screen: a whole recompose of 40 matrix slots of mixed
// sizes into the 800×600 back buffer, and a frame change (reading an 800×600
// picture of 8 or 24 bits and composing it), beside a memcpy of the back buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/display_colors.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr size_t kBytes = size_t{kW} * kH * sizeof(uint32_t);

void Put(std::vector<uint8_t>& out, uint32_t v, int n) {
  // Lowest byte first, as BMP fields are stored: Put(out, 54, 4) appends 36 00 00 00 in hex. Bytes
  // of v above the n-th are dropped.
  for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// An 800×600 bottom-up BMP of 8 bits (a 256-colour table) or 24 bits.
std::vector<uint8_t> Bmp(int bits) {
  // BMP rows are padded to a multiple of 4 bytes. At this width both depths already fit: 800 bytes
  // for 8 bits, 2400 for 24.
  const int row = (kW * bits / 8 + 3) / 4 * 4;
  const uint32_t table = bits == 8 ? 256 * 4 : 0;
  std::vector<uint8_t> out{'B', 'M'};
  // 54 is the 14-byte file header plus the 40-byte info header. The file size comes to 481,078
  // bytes at 8 bits and 1,440,054 at 24.
  Put(out, 54 + table + row * kH, 4);
  Put(out, 0, 4);
  // Offset of the pixels: 1078 behind the colour table, or 54 without one.
  Put(out, 54 + table, 4);
  // The positive height is what marks the rows as stored bottom-up.
  for (uint32_t v : {40u, uint32_t(kW), uint32_t(kH)}) Put(out, v, 4);
  Put(out, 1, 2);
  Put(out, static_cast<uint32_t>(bits), 2);
  for (uint32_t v : {0u, uint32_t(row * kH), 2835u, 2835u, bits == 8 ? 256u : 0u, 0u}) Put(out, v, 4);
  // The mask keeps the fourth byte of an entry zero; without it the product would spill over from
  // high indices, 255 giving 0x010203F9.
  for (uint32_t i = 0; i < table / 4; ++i) Put(out, (i * 0x010307u) & 0xFFFFFF, 4);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < row; ++x) out.push_back(static_cast<uint8_t>(x * 7 + y * 13));
  }
  return out;
}

// A screen without a window over a course folder of its own.
struct Bench {
  std::filesystem::path root;
  std::unique_ptr<TScrnWindow> screen;

  Bench() {
    root = std::filesystem::temp_directory_path() / ("velan-compose-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "data");
    for (int bits : {8, 24}) {
      const std::vector<uint8_t> bytes = Bmp(bits);
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before a benchmark reads it.
      std::ofstream(root / "data" / ("f" + std::to_string(bits) + ".bmp"), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // These are globals, set before the screen is constructed so that no code of the screen runs
    // with them unset.
    ColorNavy = 0x000080;
    ColorLtGray = 0xC0C0C0;
    StartStruct start;
    start.CourseFolder = "BENCH";
    screen = std::make_unique<TScrnWindow>(nullptr, "", start);
    // The folder must end in a backslash, since names are appended to it directly, as on the next
    // line.
    screen->CourseFolder = platform::file::WindowsPathOf(root.string()) + "\\";
    screen->PictureFolder = std::string(screen->CourseFolder.view()) + "data\\";
    screen->CadrCount = 1;
    screen->Cadrs[0].Header.Name = "welcome";
  }
  ~Bench() {
    // The screen goes before the folder it works on. The error_code overload below keeps a failed
    // removal from throwing out of the destructor.
    screen.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint32_t> src(kBytes / 4, 0x123456), dst(kBytes / 4);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), kBytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_Memcpy);

// A frame picture under 39 windows, dialogs and buttons.
void BM_RecomposeAll(benchmark::State& state) {
  Bench b;
  b.screen->LoadFrameMatrix("f24.bmp", 0, 0);
  static constexpr platform::Size kSizes[] = {{200, 150}, {120, 90}, {80, 60}, {40, 20}};
  // Starts at 1 to leave slot 0 to the frame picture loaded above.
  for (int i = 1; i < kMatrixSlots; ++i) {
    const platform::Size size = kSizes[i % 4];
    TScrnWindow::SlotPicture& p = b.screen->SlotDCs[i];
    p.dc = std::make_unique<platform::DeviceContext>(size.cx, size.cy, 0x808080u + static_cast<uint32_t>(i));
    p.picture = {0, 0, size.cx, size.cy};
    CadrArrayStruct& m = b.screen->Session->Matrices[i];
    // The modulo keeps the whole picture on the screen while scattering the slots. Slot 1 is
    // 120×90 and lands at 97,61; slot 39 is 40×20, and 3783 % 760 and 2379 % 580 put it at 743,59.
    const int x = (i * 97) % (kW - size.cx), y = (i * 61) % (kH - size.cy);
    m.Rect = {x, y, x + size.cx, y + size.cy};
    m.Name = "+++++++";
    // A level of its own for each slot, so no two of these pictures tie in the stacking order.
    m.Level = i;
  }
  for (auto _ : state) {
    b.screen->RedrawAll();
    benchmark::DoNotOptimize(b.screen->BackBuffer->surface().pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_RecomposeAll);

// A frame change: the old frame's slot goes, the new picture is read and composed.
void FrameChange(benchmark::State& state, const char* file) {
  Bench b;
  // Loaded once outside the timing, so that the first iteration already has an old frame to
  // delete.
  b.screen->LoadFrameMatrix(file, 0, 0);
  for (auto _ : state) {
    b.screen->DeleteMatrix(b.screen->LastLoadedSlot);
    b.screen->LoadFrameMatrix(file, 0, 0);
    benchmark::DoNotOptimize(b.screen->BackBuffer->surface().pixels.data());
  }
  // Counts the back buffer, not the file, so the 8-bit and 24-bit rates refer to the same amount
  // of screen.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
void BM_FrameChange8(benchmark::State& state) { FrameChange(state, "f8.bmp"); }
void BM_FrameChange24(benchmark::State& state) { FrameChange(state, "f24.bmp"); }
BENCHMARK(BM_FrameChange8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameChange24)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
