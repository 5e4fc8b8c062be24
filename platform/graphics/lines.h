#pragma once
// Solid lines and outlines. A line from p to q covers p and stops short of q,
// so polylines and closed outlines draw every corner once.
#include <cstdint>
#include <functional>
#include <span>

#include "platform/graphics/blit.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/surface.h"

namespace platform {

// width 1 or 2. A 2-pixel line also covers, at every point of the 1-pixel
// line, the pixel below it (lines wider than tall) or to its right (others).
void DrawLine(Surface& dst, Point from, Point to, uint32_t color, int width = 1,
              const Rect& clip = kNoClip);
// Segments between consecutive points; the last point is not drawn.
void DrawPolyline(Surface& dst, std::span<const Point> points, uint32_t color, int width = 1,
                  const Rect& clip = kNoClip);
// A border of the given thickness inside the rectangle.
void FrameRect(Surface& dst, const Rect& r, uint32_t color, int thickness = 1,
               const Rect& clip = kNoClip);
// Every second pixel of the border inside the rectangle, starting at each
// corner of the top row: the rows top and bottom - 1 at x = left, left + 2, ...;
// the columns left and right - 1 at y = top + 2, top + 4, ... < bottom - 1.
// xor_with_color flips those pixels by color instead of setting them.
void DottedRect(Surface& dst, const Rect& r, uint32_t color, bool xor_with_color = false,
                const Rect& clip = kNoClip);
// The same pixels, each replaced by what change makes of its present colour.
void DottedRect(Surface& dst, const Rect& r, const std::function<uint32_t(uint32_t)>& change,
                const Rect& clip = kNoClip);

}  // namespace platform
