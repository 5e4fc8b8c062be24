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

#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/sdl_screen.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr size_t kBytes = size_t{kW} * kH * sizeof(uint32_t);

platform::Surface Picture() {
  platform::Surface s(kW, kH);
  for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Copies of the frame, each timed, appended to seconds: what the memory
// itself allows.
void TimeMemcpy(const platform::Surface& src, std::vector<double>* seconds) {
  std::vector<uint32_t> dst(src.pixels.size());
  for (int i = 0; i < 250; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    std::memcpy(dst.data(), src.pixels.data(), kBytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
    seconds->push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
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
// On a shared machine single frames and copies take far longer now and then:
// the medians of the presents and of copies timed before and after them are
// compared.
void PresentFrames(benchmark::State& state, bool every_pixel, double target) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::string error;
  std::unique_ptr<platform::SdlScreen> sdl = platform::SdlScreen::Open(&error);
  if (!sdl) {
    state.SkipWithError(("no SDL screen: " + error).c_str());
    return;
  }
  sdl->SetDisplayMode({kW, kH, 16, 60});
  // The window system composes every frame whole into the pixels the driver
  // gave back; so does this, outside the timing.
  const platform::Surface picture = Picture();
  platform::Surface frame = picture;
  sdl->Present(frame);
  std::vector<double> copies, presents;
  TimeMemcpy(frame, &copies);
  uint32_t n = 0;
  double total = 0;
  for (auto _ : state) {
    ++n;
    if (every_pixel) {
      const uint32_t x = (n & 0xFF) * 0x010101;
      for (size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = picture.pixels[i] ^ x;
    } else {
      std::copy(picture.pixels.begin(), picture.pixels.end(), frame.pixels.begin());
      for (int y = 200; y < 260; ++y) std::fill_n(frame.Row(y) + 300, 80, n & 0xFFFFFF);
    }
    const auto t0 = std::chrono::steady_clock::now();
    sdl->Present(frame);
    presents.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    total += presents.back();
  }
  TimeMemcpy(frame, &copies);
  const double present = Median(presents), copy = Median(copies);
  const platform::Rect shown = sdl->Placement().shown;
  state.counters["shown_w"] = shown.Width();
  state.counters["shown_h"] = shown.Height();
  state.counters["present_us"] = present * 1e6;
  state.counters["present_min_us"] = *std::min_element(presents.begin(), presents.end()) * 1e6;
  state.counters["memcpy_min_us"] = *std::min_element(copies.begin(), copies.end()) * 1e6;
  state.counters["present_mean_us"] = total / static_cast<double>(std::max<size_t>(presents.size(), 1)) * 1e6;
  state.counters["memcpy_us"] = copy * 1e6;
  state.counters["ratio"] = copy > 0 ? present / copy : 0;
  state.counters["target_ratio"] = target;
  state.SetLabel(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "");
}

// A drag's or a flight's step: 80×60 pixels of the frame changed.
void BM_PresentChangedFrame(benchmark::State& state) { PresentFrames(state, false, 2.0); }
BENCHMARK(BM_PresentChangedFrame)->Unit(benchmark::kMicrosecond);

// A new picture: every pixel changed, the whole frame scaled.
void BM_PresentNewFrame(benchmark::State& state) { PresentFrames(state, true, 5.0); }
BENCHMARK(BM_PresentNewFrame)->Unit(benchmark::kMicrosecond);

// The bilinear scale of a whole frame to 1024×768 alone, without the host.
void BM_ScaleFrame(benchmark::State& state) {
  const platform::Surface frame = Picture();
  const platform::PicturePlacement p = platform::PlaceFitted({kW, kH}, {1024, 768});
  platform::Surface shown(1024, 768, 0);
  platform::PictureScaler scaler;
  std::vector<double> copies, scales;
  TimeMemcpy(frame, &copies);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    scaler.Draw(p, frame, shown.Row(0), shown.pitch, p.shown);
    benchmark::ClobberMemory();
    scales.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  TimeMemcpy(frame, &copies);
  const double scale = Median(scales), copy = Median(copies);
  state.counters["scale_us"] = scale * 1e6;
  state.counters["scale_min_us"] = *std::min_element(scales.begin(), scales.end()) * 1e6;
  state.counters["memcpy_us"] = copy * 1e6;
  state.counters["ratio"] = copy > 0 ? scale / copy : 0;
  state.counters["target_ratio"] = 5.0;
}
BENCHMARK(BM_ScaleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
