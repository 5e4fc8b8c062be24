#pragma once
// Numbers that the tool-file descriptions give for places, sizes and fonts,
// kept to what the 800 x 600 screen can show. A course may write any number;
// the arithmetic of the elements built from it (right = left + width, a
// strip cell's column, a scaled point size) must not overflow.
#include <algorithm>
#include <cstdint>

namespace description_limits {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
// A character of 450 points is 600 pixels high, the whole screen.
inline constexpr int kMaxPointSize = 450;
// Icon strip cells 23 pixels wide: this many lie past the widest picture the
// reader takes (16,384 columns).
inline constexpr int kMaxIconNumber = 1000;

// A left or top edge: beyond one screen either way nothing more can show.
inline int ScreenX(int x) { return std::clamp(x, -kScreenWidth, kScreenWidth); }
inline int ScreenY(int y) { return std::clamp(y, -kScreenHeight, kScreenHeight); }
// A width or height from such an edge across the whole screen.
inline int ScreenWidth(int w) { return std::clamp(w, 0, 2 * kScreenWidth); }
inline int ScreenHeight(int h) { return std::clamp(h, 0, 2 * kScreenHeight); }
// The width or height between two edges anywhere in the int range, kept
// the same way.
inline int WidthBetween(int left, int right) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{right} - left, 0, 2 * kScreenWidth));
}
inline int HeightBetween(int top, int bottom) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{bottom} - top, 0, 2 * kScreenHeight));
}
inline int PointSize(int size) { return std::clamp(size, -kMaxPointSize, kMaxPointSize); }
// A 1-based icon number; 0 is none.
inline int IconNumber(int n) { return std::clamp(n, 0, kMaxIconNumber); }

}  // namespace description_limits
