// One step of a dragged object (the uncovered strips restored from the copy
// of the screen, the object drawn through its mask) and one tick of a flying
// picture on an 800×600 screen, beside the floor of that work: a memcpy that
// reads and writes as many bytes as a step must (the backing, the mask and
// the picture read and the screen written under the object, the uncovered
// strips read and written). Target: a drag step within 4× that memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "controls/drag_sprite.h"
#include "engine/elements/moving_structs.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr int kObject = 64;

struct Scene {
  platform::DeviceContext target{kW, kH, 0x336699};
  DragSprite sprite;
  Scene() {
    sprite.Backing = std::make_unique<platform::DeviceContext>(kW, kH, 0x336699);
    sprite.Picture = std::make_unique<platform::DeviceContext>(kObject, kObject, 0);
    sprite.Mask = std::make_unique<platform::DeviceContext>(kObject, kObject, 0xFFFFFF);
    sprite.Work = std::make_unique<platform::DeviceContext>(kObject, kObject);
    // A round object: black where the mask is white.
    for (int y = 0; y < kObject; ++y)
      for (int x = 0; x < kObject; ++x)
        if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 900) {
          sprite.Picture->SetPixel(x, y, 0xC04020);
          sprite.Mask->SetPixel(x, y, 0);
        }
  }
};

void BM_DragStep(benchmark::State& state) {
  Scene s;
  platform::Rect old{300, 200, 300 + kObject, 200 + kObject};
  platform::Rect strips[2];
  int dx = 3;
  for (auto _ : state) {
    if (old.left > 600 || old.left < 100) dx = -dx;
    const platform::Rect now = old.Offset(dx, 2 - (old.top % 5));
    s.sprite.Step(s.target, old, now, true, strips);
    old = now;
    benchmark::DoNotOptimize(s.target.GetPixel(old.left, old.top));
  }
}
BENCHMARK(BM_DragStep);

void BM_FlightStep(benchmark::State& state) {
  Scene s;
  FlightPath path = FlightPath::Make(0, 0, 700, 500, 4);
  platform::Rect old{0, 0, kObject, kObject};
  platform::Rect strips[2];
  for (auto _ : state) {
    platform::Point p{old.left, old.top};
    if (path.Advance(p, 700, 500)) {
      path = FlightPath::Make(0, 0, 700, 500, 4);
      p = {0, 0};
    }
    const platform::Rect now{p.x, p.y, p.x + kObject, p.y + kObject};
    s.sprite.Step(s.target, old, now, true, strips);
    old = now;
    benchmark::DoNotOptimize(s.target.GetPixel(p.x, p.y));
  }
}
BENCHMARK(BM_FlightStep);

// A step moves at most 3 across and 2 down: strips of 3 × 64 and 64 × 2.
constexpr size_t kStripPixels = 3 * kObject + kObject * 2;

// Four object-sized passes (three read, one written) and the strips both ways
// come to a memcpy of two objects and the strips.
void BM_MemcpyStepBytes(benchmark::State& state) {
  std::vector<uint32_t> from(2 * size_t{kObject} * kObject + kStripPixels, 0x336699), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyStepBytes);

}  // namespace

BENCHMARK_MAIN();
