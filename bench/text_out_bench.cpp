// Text drawing with warm glyph caches: a screenful of lines (60 lines of 62
// characters, as a frame's text areas can hold) beside a memcpy of the pixels of
// the same text cells, and the font request that every drawing operation makes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"

namespace {

using namespace platform::text::literals;

constexpr int kLines = 60;

std::string Line() {
  std::string s = "Нажмите кнопку \"Пуск\" и выберите пункт меню Программы - Word."_cp1251;
  // The sentence has 61 characters, one byte each in 1251, so this adds a single space.
  s.resize(62, ' ');
  return s;
}

std::shared_ptr<const platform::Font> Arial() { return platform::Font::Create({"Arial Cyr", -11, 400, false, false}); }

void BM_MemcpyOfTheTextCells(benchmark::State& state) {
  const auto font = Arial();
  const std::string line = Line();
  // Both drawing benchmarks measure the same string in the same font, so their cell sizes, and the
  // bytes they count, agree.
  const int w = platform::text::TextExtent(*font, line).cx;
  const int h = font->Metrics().height;
  platform::Surface src(800, 600, 0x123456), dst(800, 600);
  size_t bytes = 0;
  for (auto _ : state) {
    for (int i = 0; i < kLines; ++i) {
      for (int y = 0; y < h; ++y) {
        int row = (i * 10 + y) % 600;
        std::memcpy(dst.Row(row), src.Row(row), static_cast<size_t>(w) * sizeof(uint32_t));
      }
    }
    // Nothing here reads the copied pixels, so these two calls keep the compiler from dropping the
    // writes.
    benchmark::DoNotOptimize(dst.pixels.data());
    benchmark::ClobberMemory();
    // Rows that neighbouring lines share count once for each line that writes them.
    bytes += static_cast<size_t>(kLines) * h * w * sizeof(uint32_t);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpyOfTheTextCells);

void BM_TextOutOpaque(benchmark::State& state) {
  const auto font = Arial();
  const std::string line = Line();
  platform::DeviceContext dc(800, 600, 0xFFFFFF);
  dc.SelectFont(font);
  const int w = platform::text::TextExtent(*font, line).cx;
  const int h = font->Metrics().height;
  size_t bytes = 0;
  for (auto _ : state) {
    for (int i = 0; i < kLines; ++i) platform::text::TextOut(dc, 0, (i * 10) % 600, line);
    benchmark::DoNotOptimize(dc.surface().pixels.data());
    benchmark::ClobberMemory();
    bytes += static_cast<size_t>(kLines) * h * w * sizeof(uint32_t);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_TextOutOpaque);

void BM_FontRequest(benchmark::State& state) {
  // Each pass also pays for building the request and dropping the returned pointer.
  for (auto _ : state) benchmark::DoNotOptimize(Arial());
}
BENCHMARK(BM_FontRequest);

}  // namespace

BENCHMARK_MAIN();
