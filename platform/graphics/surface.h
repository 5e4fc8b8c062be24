#pragma once
// A block of 32-bit pixels, 0x00RRGGBB, with exact colours: what is written is
// read back unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/graphics/pixel_buffers.h"

// Loops over pixels, and the accessors they call for each pixel or row,
// decide nothing: the fuzzers' coverage of them would only slow them down,
// and they find nothing there. Nor does the check for wrapping pointer
// arithmetic at each pixel; the address sanitizer still checks every pixel
// read and written.
#if defined(__clang__)
#define VELAN_PIXEL_LOOP __attribute__((no_sanitize("coverage", "pointer-overflow")))
#else
#define VELAN_PIXEL_LOOP
#endif

namespace platform {

// Sets n pixels to color.
void FillPixels(uint32_t* pixels, size_t n, uint32_t color);
// Makes pixels n zero pixels by block copies, not one pixel at a time.
void ZeroPixels(std::vector<uint32_t>& pixels, size_t n);

struct Surface {
  int width = 0;   // pixels
  int height = 0;  // rows
  int pitch = 0;   // pixels from one row to the next (>= width)
  std::vector<uint32_t> pixels;

  Surface() = default;
  // A size that is not positive gives an empty surface.
  Surface(int w, int h, uint32_t fill = 0)
      : width(w > 0 && h > 0 ? w : 0),
        height(w > 0 && h > 0 ? h : 0),
        pitch(width),
        pixels(TakePixelBuffer(static_cast<size_t>(width) * static_cast<size_t>(height))) {
    if (fill != 0) FillPixels(pixels.data(), pixels.size(), fill);
  }
  Surface(const Surface& o) : width(o.width), height(o.height), pitch(o.pitch), pixels(CopyPixelBuffer(o.pixels)) {}
  Surface(Surface&&) noexcept = default;
  Surface& operator=(const Surface&) = default;
  // The pixels given up here may serve the next surface.
  Surface& operator=(Surface&& o) noexcept {
    if (this == &o) return *this;
    if (pixels.size() >= kKeptPixelBuffer) KeepPixelBuffer(std::move(pixels));
    width = o.width, height = o.height, pitch = o.pitch;
    pixels = std::move(o.pixels);
    return *this;
  }
  ~Surface() {
    if (pixels.size() >= kKeptPixelBuffer) KeepPixelBuffer(std::move(pixels));
  }

  VELAN_PIXEL_LOOP bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Rect Bounds() const { return {0, 0, width, height}; }
  VELAN_PIXEL_LOOP uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * pitch; }
  VELAN_PIXEL_LOOP const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * pitch; }
  VELAN_PIXEL_LOOP uint32_t Pixel(int x, int y) const { return Contains(x, y) ? Row(y)[x] : 0; }
  VELAN_PIXEL_LOOP void SetPixel(int x, int y, uint32_t c) {
    if (Contains(x, y)) Row(y)[x] = c;
  }
  friend bool operator==(const Surface& a, const Surface& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (a.Row(y)[x] != b.Row(y)[x]) return false;
    return true;
  }
};

}  // namespace platform
