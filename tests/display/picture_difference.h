#pragma once
// What the X server shows against the program's own pictures: pixel for
// pixel at a place, or the 800×600 training screen scaled over the root.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/graphics/surface.h"

namespace display_testing {

// What differs between two pictures, for the failure message.
struct Difference {
  int count = 0;
  std::string first;
};

// The area of the root against the picture, pixel for pixel.
inline Difference Exact(const platform::Surface& root, const platform::Rect& area, const platform::Surface& shot) {
  Difference d;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const uint32_t want = shot.Pixel(x, y), got = root.Pixel(area.left + x, area.top + y);
      if (want != got && d.count++ == 0) {
        std::ostringstream s;
        s << std::hex << "at " << std::dec << x << "," << y << std::hex << " 0x" << got << " for 0x" << want;
        d.first = s.str();
      }
    }
  return d;
}

// The training screen over the whole root, scaled by k: at a whole k each
// screen pixel is a k×k block; at another each root pixel lies, channel by
// channel, between the screen pixels around the point it samples.
inline Difference Scaled(const platform::Surface& root, const platform::Surface& shot, double k) {
  Difference d;
  const int whole = static_cast<int>(std::lround(k));
  const bool exact = std::abs(k - whole) < 1e-9;
  for (int y = 0; y < root.height; ++y)
    for (int x = 0; x < root.width; ++x) {
      const uint32_t got = root.Pixel(x, y);
      bool ok = true;
      if (exact) {
        ok = got == shot.Pixel(x / whole, y / whole);
      } else {
        const double u = (x + 0.5) / k - 0.5, v = (y + 0.5) / k - 0.5;
        const int x0 = std::clamp(static_cast<int>(std::floor(u)), 0, shot.width - 1);
        const int y0 = std::clamp(static_cast<int>(std::floor(v)), 0, shot.height - 1);
        const int x1 = std::min(x0 + 1, shot.width - 1), y1 = std::min(y0 + 1, shot.height - 1);
        for (int shift : {16, 8, 0}) {
          int lo = 255, hi = 0;
          for (uint32_t c : {shot.Pixel(x0, y0), shot.Pixel(x1, y0), shot.Pixel(x0, y1), shot.Pixel(x1, y1)}) {
            lo = std::min(lo, static_cast<int>((c >> shift) & 0xFF));
            hi = std::max(hi, static_cast<int>((c >> shift) & 0xFF));
          }
          const int g = static_cast<int>((got >> shift) & 0xFF);
          if (g < lo - 2 || g > hi + 2) ok = false;
        }
      }
      if (!ok && d.count++ == 0) {
        std::ostringstream s;
        s << "at " << x << "," << y << std::hex << " 0x" << got;
        d.first = s.str();
      }
    }
  return d;
}

}  // namespace display_testing
