#pragma once
// Block transfers between surfaces. Every operation clips once at the top: a
// target pixel changes only when it lies in the target surface and the clip
// rectangle, and its source pixel lies in the source surface (parts of a
// source rectangle outside its surface leave the target unchanged). Then one
// tight loop runs per row.
#include <climits>
#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/graphics/mono_bitmap.h"
#include "platform/graphics/surface.h"

namespace platform {

enum class RasterOp {
  Copy,     // target := source
  NotCopy,  // target := NOT source
  And,      // target := target AND source (a mask: black keeps nothing, white keeps all)
  Or,       // target := target OR source (paint a picture that is black where transparent)
  Xor,      // target := target XOR source (invert with source)
  Invert,   // target := NOT target; the source is not read, only its clipping applies
};

// No clipping beyond the target surface itself.
inline constexpr Rect kNoClip{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};

// w×h pixels from (sx, sy) of src to (dx, dy) of dst. src and dst may be the
// same surface with overlapping rectangles.
void Blit(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
          RasterOp op = RasterOp::Copy, const Rect& clip = kNoClip);

// target := (target AND mask) OR picture, in one pass; the mask at (mx, my),
// the picture at (px, py).
void MaskedBlit(Surface& dst, int dx, int dy, int w, int h, const Surface& mask, int mx, int my,
                const Surface& picture, int px, int py, const Rect& clip = kNoClip);

// Nearest-pixel scaling of the rectangle from of src onto the rectangle to of
// dst: target pixel i of a row takes source pixel from.left + floor((i + 0.5) *
// from.Width() / to.Width()), the source pixel under its centre; rows alike.
void StretchBlit(Surface& dst, const Rect& to, const Surface& src, const Rect& from,
                 RasterOp op = RasterOp::Copy, const Rect& clip = kNoClip);

// A 1-bit picture drawn in colour: 0 bits as zero_color, 1 bits as one_color.
void BlitMono(Surface& dst, int dx, int dy, int w, int h, const MonoBitmap& src, int sx, int sy,
              uint32_t zero_color, uint32_t one_color, RasterOp op = RasterOp::Copy,
              const Rect& clip = kNoClip);

// A 1-bit picture of a colour one: pixels equal to one_color become 1 bits.
MonoBitmap MonoFromSurface(const Surface& src, uint32_t one_color);

void FillRect(Surface& dst, const Rect& r, uint32_t color, const Rect& clip = kNoClip);
void InvertRect(Surface& dst, const Rect& r, const Rect& clip = kNoClip);

}  // namespace platform
