#pragma once
// Colours are 0x00RRGGBB. Descriptions written for the original system store
// colours with red in the low byte (0x00BBGGRR); convert them once on reading.
#include <cstdint>

namespace platform {

constexpr uint32_t kColorMask = 0x00FFFFFF;
// What GetPixel answers for a point outside the surface or the clip rectangle.
constexpr uint32_t kInvalidColor = 0xFFFFFFFF;

constexpr uint32_t Rgb(int r, int g, int b) {
  return (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
         static_cast<uint32_t>(b & 0xFF);
}
constexpr int RedOf(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr int GreenOf(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(uint32_t c) { return static_cast<int>(c & 0xFF); }

// 0x00BBGGRR -> 0x00RRGGBB and back (the same swap).
constexpr uint32_t ColorFromBgr(uint32_t bgr) {
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
constexpr uint32_t BgrFromColor(uint32_t c) { return ColorFromBgr(c); }

}  // namespace platform
