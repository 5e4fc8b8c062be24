#pragma once
// A 1-bit picture: rows of bits, most significant bit first, as monochrome
// masks and pointer shapes are stored. Drawn into a colour surface, 0 bits take
// the text colour and 1 bits the background colour.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct MonoBitmap {
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from one row to the next
  std::vector<uint8_t> bits;

  MonoBitmap() = default;
  MonoBitmap(int w, int h, bool fill = false)
      : width(w), height(h), stride((w + 7) / 8),
        bits(static_cast<size_t>((w + 7) / 8) * static_cast<size_t>(h), fill ? 0xFF : 0) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  bool Get(int x, int y) const {
    return Contains(x, y) && (bits[static_cast<size_t>(y) * stride + x / 8] & (0x80 >> (x & 7)));
  }
  void Set(int x, int y, bool on) {
    if (!Contains(x, y)) return;
    uint8_t& b = bits[static_cast<size_t>(y) * stride + x / 8];
    const uint8_t m = static_cast<uint8_t>(0x80 >> (x & 7));
    b = on ? static_cast<uint8_t>(b | m) : static_cast<uint8_t>(b & ~m);
  }
};

}  // namespace platform
