/*
 * Copies, combines, stretches and fills rectangles of 32-bit pixels. The drawing functions first
 * cut the target area down to the target surface and the clip, and the unscaled copies also to
 * what their sources cover; an empty result ends the call. The rest is done row by row, with fixed
 * offsets or a column table leading from target to source. Since the row helpers assume that their
 * rows don't overlap, a surface copied onto itself takes a path of its own.
 */
#include "platform/graphics/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/color.h"

namespace platform {
namespace {

// Half-open 64-bit rectangle, so that positions plus sizes from scripts cannot overflow.
struct Box {
  int64_t l, t, r, b;
  bool Empty() const { return r <= l || b <= t; }
};

// Boxes that don't touch give one with its right side left of its left side, or its bottom above
// its top; Empty catches both, so callers test it before using the sizes.
Box Meet(const Box& a, const Box& b) {
  return {std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b)};
}
Box FromRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
Box Area(int x, int y, int w, int h) { return {x, y, int64_t{x} + w, int64_t{y} + h}; }
Box Shift(const Box& a, int64_t dx, int64_t dy) { return {a.l + dx, a.t + dy, a.r + dx, a.b + dy}; }

// The target area of a transfer from one source placed at (sx, sy) -> (dx, dy).
Box TargetArea(const Surface& dst, const Rect& clip, int dx, int dy, int w, int h) {
  return Meet(Meet(Area(dx, dy, w, h), FromRect(dst.Bounds())), FromRect(clip));
}
Box LimitBySource(const Box& target, const Surface& src, int dx, int dy, int sx, int sy) {
  // The source's bounds in target coordinates. With dx = 10, sx = 4 and a source 20 wide, it
  // covers target columns 6 to 25.
  const Box s = Shift(FromRect(src.Bounds()), int64_t{dx} - sx, int64_t{dy} - sy);
  return Meet(target, s);
}

// The operation is fixed at compile time, so the loop has no branch on it. Invert doesn't read s,
// so null may be passed for it. NotCopy and Invert use the mask to flip the colour bits alone. The
// rows must not overlap.
template <RasterOp op>
VELAN_PIXEL_LOOP void CombineRow(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
  for (int i = 0; i < n; ++i) {
    if constexpr (op == RasterOp::Copy) d[i] = s[i];
    if constexpr (op == RasterOp::NotCopy) d[i] = ~s[i] & kColorMask;
    if constexpr (op == RasterOp::And) d[i] &= s[i];
    if constexpr (op == RasterOp::Or) d[i] |= s[i];
    if constexpr (op == RasterOp::Xor) d[i] ^= s[i];
    if constexpr (op == RasterOp::Invert) d[i] ^= kColorMask;
  }
}

void CombineRow(RasterOp op, uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
  switch (op) {
    case RasterOp::Copy: std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t)); break;
    case RasterOp::NotCopy: CombineRow<RasterOp::NotCopy>(d, s, n); break;
    case RasterOp::And: CombineRow<RasterOp::And>(d, s, n); break;
    case RasterOp::Or: CombineRow<RasterOp::Or>(d, s, n); break;
    case RasterOp::Xor: CombineRow<RasterOp::Xor>(d, s, n); break;
    case RasterOp::Invert: CombineRow<RasterOp::Invert>(d, s, n); break;
  }
}

// The masked copy is bound by loads; wider vectors, where the processor has
// them, bring it near a plain copy. Clones cannot drop coverage, which the
// fuzzing builds need dropped more than they need the speed.
#if defined(__has_feature)
#if __has_feature(coverage_sanitizer)
#define VELAN_MASK_ROW VELAN_PIXEL_LOOP
#endif
#endif
#if !defined(VELAN_MASK_ROW)
#define VELAN_MASK_ROW __attribute__((target_clones("avx2", "default")))
#endif
VELAN_MASK_ROW void MaskRow(uint32_t* __restrict d,
                                                              const uint32_t* __restrict m,
                                                              const uint32_t* __restrict p, int n) {
  // A mask of all ones keeps the target and a mask of 0 lets the picture replace it. The picture
  // should be 0 where the mask keeps: 0x123456 with mask 0xFFFFFF and picture 0 stays, but any
  // picture bits there would be ORed in.
  for (int i = 0; i < n; ++i) d[i] = (d[i] & m[i]) | p[i];
}

}  // namespace

void Blit(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, RasterOp op,
          const Rect& clip) {
  const Box t = LimitBySource(TargetArea(dst, clip, dx, dy, w, h), src, dx, dy, sx, sy);
  if (t.Empty()) return;
  const int x0 = static_cast<int>(t.l), n = static_cast<int>(t.r - t.l);
  const int top = static_cast<int>(t.t), bottom = static_cast<int>(t.b);
  // Target (x, y) reads source (x + ox, y + oy). Both lie inside their surfaces once t is not
  // empty, so the differences fit an int.
  const int ox = static_cast<int>(int64_t{sx} - dx), oy = static_cast<int>(int64_t{sy} - dy);

  // Needs no source pixels, though the source's bounds have already limited the area.
  if (op == RasterOp::Invert) {
    for (int y = top; y < bottom; ++y) CombineRow<RasterOp::Invert>(dst.Row(y) + x0, nullptr, n);
    return;
  }
  const bool same = &dst == &src || dst.pixels.data() == src.pixels.data();
  if (!same) {
    // Whole rows of two unpadded surfaces lie back to back: one move for all.
    if (op == RasterOp::Copy && n == dst.width && n == src.width && dst.pitch == n && src.pitch == n) {
      std::memcpy(dst.Row(top), src.Row(top + oy), static_cast<size_t>(n) * (bottom - top) * sizeof(uint32_t));
      return;
    }
    for (int y = top; y < bottom; ++y) CombineRow(op, dst.Row(y) + x0, src.Row(y + oy) + x0 + ox, n);
    return;
  }
  // One surface: walk the rows away from the side being written to, and move
  // each row through memmove or a scratch row, so no source pixel is read after
  // it has been overwritten.
  std::vector<uint32_t> scratch;
  if (op != RasterOp::Copy) scratch.resize(static_cast<size_t>(n));
  // A negative oy means the source rows lie above their targets. With sy = 3 and dy = 5, row y
  // reads row y - 2, so going from the bottom up reads each row before it is written.
  const bool upward = oy < 0;
  for (int i = 0; i < bottom - top; ++i) {
    const int y = upward ? bottom - 1 - i : top + i;
    uint32_t* d = dst.Row(y) + x0;
    const uint32_t* s = dst.Row(y + oy) + x0 + ox;
    if (op == RasterOp::Copy) {
      std::memmove(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
    } else {
      // CombineRow needs separate rows, and here s and d may share pixels of one row.
      std::memcpy(scratch.data(), s, static_cast<size_t>(n) * sizeof(uint32_t));
      CombineRow(op, d, scratch.data(), n);
    }
  }
}

// The mask and the picture each have their own origin, so the area is limited by both and each
// keeps its own offsets.
void MaskedBlit(Surface& dst, int dx, int dy, int w, int h, const Surface& mask, int mx, int my,
                const Surface& picture, int px, int py, const Rect& clip) {
  Box t = LimitBySource(TargetArea(dst, clip, dx, dy, w, h), mask, dx, dy, mx, my);
  t = LimitBySource(t, picture, dx, dy, px, py);
  if (t.Empty()) return;
  const int x0 = static_cast<int>(t.l), n = static_cast<int>(t.r - t.l);
  const int mox = static_cast<int>(int64_t{mx} - dx), moy = static_cast<int>(int64_t{my} - dy);
  const int pox = static_cast<int>(int64_t{px} - dx), poy = static_cast<int>(int64_t{py} - dy);
  for (int y = static_cast<int>(t.t); y < t.b; ++y) {
    uint32_t* __restrict d = dst.Row(y) + x0;
    const uint32_t* __restrict m = mask.Row(y + moy) + x0 + mox;
    const uint32_t* __restrict p = picture.Row(y + poy) + x0 + pox;
    MaskRow(d, m, p, n);
  }
}

void StretchBlit(Surface& dst, const Rect& to, const Surface& src, const Rect& from, RasterOp op,
                 const Rect& clip) {
  // Empty or reversed rectangles draw nothing, which also keeps the division in map from meeting
  // zero.
  const int64_t tw = int64_t{to.right} - to.left, th = int64_t{to.bottom} - to.top;
  const int64_t fw = int64_t{from.right} - from.left, fh = int64_t{from.bottom} - from.top;
  if (tw <= 0 || th <= 0 || fw <= 0 || fh <= 0) return;
  const Box t = Meet(Meet(FromRect(to), FromRect(dst.Bounds())), FromRect(clip));
  if (t.Empty()) return;
  // Source coordinate under the centre of target pixel i (0-based in to).
  auto map = [](int64_t i, int64_t from_len, int64_t to_len, int64_t from_start) {
    // Positions count from the unclipped rectangle, so clipping doesn't shift the picture.
    // Stretching 2 columns to 4 gives 0, 0, 1, 1; shrinking 4 to 2 gives 1 and 3.
    return from_start + ((2 * i + 1) * from_len) / (2 * to_len);
  };
  // Mapping is monotonic, so the columns whose source lies inside src form one run.
  std::vector<int> xs;
  // The target column that xs[0] belongs to; later entries follow it without gaps.
  int first = -1;
  for (int64_t x = t.l; x < t.r; ++x) {
    const int64_t s = map(x - to.left, fw, tw, from.left);
    if (s < 0 || s >= src.width) {
      if (first >= 0) break;
      continue;
    }
    if (first < 0) first = static_cast<int>(x);
    xs.push_back(static_cast<int>(s));
  }
  if (xs.empty()) return;
  const int n = static_cast<int>(xs.size());
  std::vector<uint32_t> row(static_cast<size_t>(n));
  const bool same = dst.pixels.data() == src.pixels.data();
  std::vector<Surface> copy;  // a source that is also the target is read from a copy
  const Surface* from_surface = &src;
  if (same) {
    // The whole surface is copied, since a scaled row may need source rows that have already been
    // drawn over.
    copy.push_back(src);
    from_surface = &copy.front();
  }
  // No row that gets past the range check has source row -1, so the first one is always built from
  // the source.
  int64_t last_sy = -1;
  const uint32_t* last_row = nullptr;
  for (int64_t y = t.t; y < t.b; ++y) {
    const int64_t sy = map(y - to.top, fh, th, from.top);
    if (sy < 0 || sy >= src.height) continue;
    const uint32_t* __restrict s = from_surface->Row(static_cast<int>(sy));
    uint32_t* d = dst.Row(static_cast<int>(y)) + first;
    if (op == RasterOp::Copy) {
      // Enlarging repeats source rows: copy the row already made.
      if (sy == last_sy) std::memcpy(d, last_row, static_cast<size_t>(n) * sizeof(uint32_t));
      else
        for (int i = 0; i < n; ++i) d[i] = s[xs[i]];
      last_sy = sy;
      last_row = d;
    } else {
      // Other operations depend on what each target row holds, so a finished row can't be reused;
      // only the gathered source pixels go into row.
      for (int i = 0; i < n; ++i) row[i] = s[xs[i]];
      CombineRow(op, d, row.data(), n);
    }
  }
}

void BlitMono(Surface& dst, int dx, int dy, int w, int h, const MonoBitmap& src, int sx, int sy,
              uint32_t zero_color, uint32_t one_color, RasterOp op, const Rect& clip) {
  Box t = TargetArea(dst, clip, dx, dy, w, h);
  t = Meet(t, Shift(Box{0, 0, src.width, src.height}, int64_t{dx} - sx, int64_t{dy} - sy));
  if (t.Empty()) return;
  const int x0 = static_cast<int>(t.l), n = static_cast<int>(t.r - t.l);
  const int ox = static_cast<int>(int64_t{sx} - dx), oy = static_cast<int>(int64_t{sy} - dy);
  std::vector<uint32_t> row(static_cast<size_t>(n));
  for (int y = static_cast<int>(t.t); y < t.b; ++y) {
    const uint8_t* bits = src.bits.data() + static_cast<size_t>(y + oy) * src.stride;
    for (int i = 0; i < n; ++i) {
      const int x = x0 + i + ox;
      // The highest bit is the leftmost pixel: column 10 is in byte 1 under mask 0x20. Each bit
      // becomes a full colour first, so every raster operation works as it does for colour
      // sources.
      row[i] = (bits[x >> 3] & (0x80 >> (x & 7))) ? one_color : zero_color;
    }
    CombineRow(op, dst.Row(y) + x0, row.data(), n);
  }
}

// A pixel sets its bit only when all 32 bits equal one_color; near colours don't count.
MonoBitmap MonoFromSurface(const Surface& src, uint32_t one_color) {
  MonoBitmap m(src.width, src.height);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x)
      if (src.Row(y)[x] == one_color) m.Set(x, y, true);
  return m;
}

void ZeroPixels(std::vector<uint32_t>& pixels, size_t n) {
  static const uint32_t kZeros[4096] = {};
  pixels.clear();
  // Room is reserved once, so the appends below don't reallocate; a vector that already has the
  // room keeps its storage. For n = 10000 the parts are 4096, 4096 and 1808.
  pixels.reserve(n);
  while (pixels.size() < n) {
    const size_t part = std::min(n - pixels.size(), std::size(kZeros));
    pixels.insert(pixels.end(), kZeros, kZeros + part);
  }
}

VELAN_PIXEL_LOOP void FillPixels(uint32_t* pixels, size_t n, uint32_t color) {
  if (color == 0) {
    std::memset(pixels, 0, n * sizeof *pixels);
    return;
  }
  for (size_t i = 0; i < n; ++i) pixels[i] = color;
}

void FillRect(Surface& dst, const Rect& r, uint32_t color, const Rect& clip) {
  const Box t = Meet(Meet(FromRect(r), FromRect(dst.Bounds())), FromRect(clip));
  if (t.Empty()) return;
  // One row filled, the others copied from it: a block copy is checked once
  // by the address sanitizer, not pixel by pixel.
  const size_t n = static_cast<size_t>(t.r - t.l);
  uint32_t* first = dst.Row(static_cast<int>(t.t)) + t.l;
  FillPixels(first, n, color);
  // The first row is already filled, so copying starts one row below it.
  for (int64_t y = t.t + 1; y < t.b; ++y) std::memcpy(dst.Row(static_cast<int>(y)) + t.l, first, n * sizeof(uint32_t));
}

// Flips the colour bits in place, so a second call with the same area brings the old pixels back.
void InvertRect(Surface& dst, const Rect& r, const Rect& clip) {
  const Box t = Meet(Meet(FromRect(r), FromRect(dst.Bounds())), FromRect(clip));
  if (t.Empty()) return;
  for (int64_t y = t.t; y < t.b; ++y)
    CombineRow<RasterOp::Invert>(dst.Row(static_cast<int>(y)) + t.l, nullptr, static_cast<int>(t.r - t.l));
}

}  // namespace platform
