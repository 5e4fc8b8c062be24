// One changed 800×600 frame of the training screen presented on the SDL back
// end (taken over, scaled to the 1024×768 display, sent to the host) beside a
// memcpy of the frame in the same run. SDL's dummy video driver unless a display is named
// (DISPLAY, e.g. an Xvfb of 1024×768), so that the host's own drawing counts too.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sdl/sdl_screen.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr size_t kBytes = size_t{kW} * kH * sizeof(uint32_t);
constexpr double kTarget = 10.0;

platform::Surface Picture() {
  platform::Surface s(kW, kH);
  for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  return s;
}

// A copy of the frame, on average over many: what the memory itself allows.
double MemcpySeconds(const platform::Surface& src) {
  std::vector<uint32_t> dst(src.pixels.size());
  constexpr int kRounds = 500;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    std::memcpy(dst.data(), src.pixels.data(), kBytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kRounds;
}

void BM_MemcpyFrame(benchmark::State& state) {
  const platform::Surface src = Picture();
  std::vector<uint32_t> dst(src.pixels.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.pixels.data(), kBytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_MemcpyFrame);

// changed: a band of the frame as a drag's step changes it, or every pixel.
void PresentFrames(benchmark::State& state, bool every_pixel) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::string error;
  std::unique_ptr<platform::SdlScreen> sdl = platform::SdlScreen::Open(&error);
  if (!sdl) {
    state.SkipWithError(("no SDL screen: " + error).c_str());
    return;
  }
  sdl->SetDisplayMode({kW, kH, 16, 60});
  platform::Surface frame = Picture();
  sdl->Present(frame);
  const double memcpy_s = MemcpySeconds(frame);
  uint32_t n = 0;
  double total = 0;
  for (auto _ : state) {
    if (every_pixel) {
      for (uint32_t& p : frame.pixels) p ^= 0x010101;
    } else {
      for (int y = 200; y < 260; ++y) std::fill_n(frame.Row(y) + 300, 80, ++n & 0xFFFFFF);
    }
    const auto t0 = std::chrono::steady_clock::now();
    sdl->Present(frame);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double per_frame = total / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  const platform::Rect shown = sdl->Placement().shown;
  state.counters["shown_w"] = shown.Width();
  state.counters["shown_h"] = shown.Height();
  state.counters["present_us"] = per_frame * 1e6;
  state.counters["memcpy_us"] = memcpy_s * 1e6;
  state.counters["ratio"] = per_frame / memcpy_s;
  state.counters["target_ratio"] = kTarget;
  state.SetLabel(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "");
}

// A drag's or a flight's step: 80×60 pixels of the frame changed.
void BM_PresentChangedFrame(benchmark::State& state) { PresentFrames(state, false); }
BENCHMARK(BM_PresentChangedFrame)->Unit(benchmark::kMicrosecond);

// A new picture: every pixel changed.
void BM_PresentNewFrame(benchmark::State& state) { PresentFrames(state, true); }
BENCHMARK(BM_PresentNewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
