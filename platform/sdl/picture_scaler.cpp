#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// a and b mixed with weight w of b (0..256), channel by channel in two lanes.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const uint32_t g = (((a & 0x00FF00u) * v + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
  return rb | g;
}

// Where host pixel i of n samples a source of m pixels: the source pixel to
// its left and the weight of the next one, by the pixels' middles.
void Sample(int i, int n, int m, int* left, uint32_t* weight) {
  const double u = (i + 0.5) * m / n - 0.5;
  const double f = std::floor(u);
  int l = static_cast<int>(f);
  uint32_t w = static_cast<uint32_t>(std::lround((u - f) * 256.0));
  if (l < 0) {
    l = 0;
    w = 0;
  }
  if (l >= m - 1) {
    l = m - 1;
    w = 0;
  }
  if (w >= 256) {
    ++l;
    w = 0;
  }
  *left = l;
  *weight = w;
}

}  // namespace

void PictureScaler::Prepare(const PicturePlacement& p) {
  if (ready_ && p.picture == prepared_.picture && p.shown == prepared_.shown) return;
  prepared_ = p;
  ready_ = true;
  const int w = p.shown.Width();
  x0_.resize(static_cast<size_t>(std::max(w, 0)));
  x1_.resize(x0_.size());
  fx_.resize(x0_.size());
  for (size_t i = 0; i < x0_.size(); ++i) {
    Sample(static_cast<int>(i), w, p.picture.cx, &x0_[i], &fx_[i]);
    x1_[i] = std::min(x0_[i] + 1, p.picture.cx - 1);
  }
  mixed_.resize(static_cast<size_t>(std::max(p.picture.cx, 0)));
}

namespace {

// The host pixels [from, to) of a side of n that source pixels [a, b) of m
// reach, one source pixel more on each side: a filtered host pixel mixes two.
void Reach(int a, int b, int n, int m, int* from, int* to) {
  m = std::max(m, 1);
  *from = static_cast<int>(std::clamp<int64_t>((int64_t{a} - 1) * n / m - 1, 0, n));
  *to = static_cast<int>(std::clamp<int64_t>((int64_t{b} + 1) * n / m + 2, 0, n));
}

}  // namespace

Rect PictureScaler::HostArea(const PicturePlacement& p, const Rect& changed) {
  int l = 0, r = 0, t = 0, b = 0;
  Reach(changed.left, changed.right, p.shown.Width(), p.picture.cx, &l, &r);
  Reach(changed.top, changed.bottom, p.shown.Height(), p.picture.cy, &t, &b);
  return Rect{l, t, r, b}.Offset(p.shown.left, p.shown.top);
}

void PictureScaler::Draw(const PicturePlacement& p, const Surface& picture, uint32_t* dst, int dst_pitch,
                         const Rect& area) {
  const int w = p.shown.Width(), h = p.shown.Height();
  const int cx = picture.width, cy = picture.height;
  if (w <= 0 || h <= 0 || cx <= 0 || cy <= 0) return;
  const Rect a = area.Intersect(p.shown);
  if (a.IsEmpty()) return;
  // Columns of the shown picture.
  const int left = a.left - p.shown.left, right = a.right - p.shown.left;
  const bool one = w == cx && h == cy;
  const bool whole = !p.filtered && w % cx == 0 && h % cy == 0;
  if (!one && !whole) Prepare(p);
  for (int y = a.top; y < a.bottom; ++y) {
    uint32_t* out = dst + static_cast<ptrdiff_t>(y) * dst_pitch + p.shown.left;
    const int hy = y - p.shown.top;
    if (one) {
      std::memcpy(out + left, picture.Row(hy) + left, static_cast<size_t>(right - left) * sizeof(uint32_t));
    } else if (whole) {
      const int k = w / cx;
      const uint32_t* in = picture.Row(hy / (h / cy));
      for (int x = left; x < right; ++x) out[x] = in[x / k];
    } else {
      int sy = 0;
      uint32_t fy = 0;
      Sample(hy, h, cy, &sy, &fy);
      const uint32_t* in = picture.Row(sy);
      const int* x0 = x0_.data();
      const int* x1 = x1_.data();
      const uint32_t* fx = fx_.data();
      if (fy != 0) {
        // The two source rows mixed over the columns these host columns read.
        const uint32_t* b = picture.Row(std::min(sy + 1, cy - 1));
        const int from = x0[left], to = x1[right - 1] + 1;
        for (int x = from; x < to; ++x) mixed_[static_cast<size_t>(x)] = Mix(in[x], b[x], fy);
        in = mixed_.data();
      }
      for (int x = left; x < right; ++x) out[x] = Mix(in[x0[x]], in[x1[x]], fx[x]);
    }
  }
}

}  // namespace platform
