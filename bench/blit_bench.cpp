// Full-screen transfers on an 800×600 surface beside a plain memcpy of the same
// bytes, the physical limit they are measured against.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/graphics/blit.h"

namespace {

constexpr int kW = 800, kH = 600;
// 800 × 600 × 4 = 1,920,000 bytes, with size_t as the first factor so that the product is not
// computed in int.
constexpr size_t kBytes = size_t{kW} * kH * sizeof(uint32_t);

platform::Surface Picture(uint32_t seed) {
  platform::Surface s(kW, kH);
  // The multiplier scatters neighbouring indices over the colour range, and the mask clears the
  // top byte: with seed 1, pixel 0 is 0x000001 and pixel 1 is 0x3779B2. The same seed gives the
  // same picture in each run.
  for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = static_cast<uint32_t>(i * 2654435761u + seed) & 0xFFFFFF;
  return s;
}

void BM_Memcpy(benchmark::State& state) {
  const platform::Surface src = Picture(1);
  platform::Surface dst(kW, kH);
  for (auto _ : state) {
    std::memcpy(dst.pixels.data(), src.pixels.data(), kBytes);
    benchmark::DoNotOptimize(dst.pixels.data());
    // Together with the escaped pointer above, this makes the compiler treat the copied pixels as
    // read, so the copy cannot be dropped as dead work.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_Memcpy);

void BM_Copy(benchmark::State& state) {
  const platform::Surface src = Picture(1);
  platform::Surface dst(kW, kH);
  for (auto _ : state) {
    platform::Blit(dst, 0, 0, kW, kH, src, 0, 0);
    benchmark::DoNotOptimize(dst.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_Copy);

void BM_MaskedCopy(benchmark::State& state) {
  const platform::Surface mask = Picture(2), pic = Picture(3);
  platform::Surface dst = Picture(4);
  for (auto _ : state) {
    platform::MaskedBlit(dst, 0, 0, kW, kH, mask, 0, 0, pic, 0, 0);
    benchmark::DoNotOptimize(dst.pixels.data());
    benchmark::ClobberMemory();
  }
  // Counts the destination's bytes alone, not the reads of mask and picture, so the rate compares
  // with BM_Memcpy per screen written.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_MaskedCopy);

// A whole picture scaled from 640×480 up to 800×600.
void BM_StretchCopy(benchmark::State& state) {
  const platform::Surface src = Picture(5);
  platform::Surface dst(kW, kH);
  for (auto _ : state) {
    // The source rectangle is the top left part of an 800×600 picture, enlarged 1.25 times each
    // way.
    platform::StretchBlit(dst, {0, 0, kW, kH}, src, {0, 0, 640, 480});
    benchmark::DoNotOptimize(dst.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_StretchCopy);

}  // namespace

BENCHMARK_MAIN();
