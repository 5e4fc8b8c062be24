#include "platform/graphics/lines.h"

#include <cstdlib>

namespace platform {
namespace {

struct Plotter {
  Surface& dst;
  Rect area;  // clip within the surface
  uint32_t color;
  void operator()(int x, int y) const {
    if (area.Contains({x, y})) dst.Row(y)[x] = color;
  }
};

Rect ClipArea(const Surface& dst, const Rect& clip) { return dst.Bounds().Intersect(clip); }

}  // namespace

void DrawLine(Surface& dst, Point from, Point to, uint32_t color, int width, const Rect& clip) {
  const Plotter plot{dst, ClipArea(dst, clip), color};
  if (plot.area.IsEmpty()) return;
  // Along the major axis, step i (0 <= i < length) lands on the minor
  // coordinate rounded half up: minor0 + s * floor((2 i d_minor + d_major) / (2 d_major)).
  // Written without running state, only the steps over the clip area are walked,
  // however far away the end points (from scripts) lie.
  const int64_t ddx = int64_t{to.x} - from.x, ddy = int64_t{to.y} - from.y;
  const bool x_major = std::llabs(ddx) >= std::llabs(ddy);
  const int64_t major = x_major ? std::llabs(ddx) : std::llabs(ddy);
  const int64_t minor = x_major ? std::llabs(ddy) : std::llabs(ddx);
  if (major == 0) return;  // from == to: nothing, the end point is not drawn
  const int64_t smaj = (x_major ? ddx : ddy) < 0 ? -1 : 1;
  const int64_t smin = (x_major ? ddy : ddx) < 0 ? -1 : 1;
  const int64_t maj0 = x_major ? from.x : from.y, min0 = x_major ? from.y : from.x;
  // Steps whose major coordinate lies within the clip area widened by one pixel.
  const int64_t lo = (x_major ? plot.area.left : plot.area.top) - 1;
  const int64_t hi = (x_major ? plot.area.right : plot.area.bottom);
  int64_t i0 = smaj > 0 ? lo - maj0 : maj0 - hi;
  int64_t i1 = smaj > 0 ? hi - maj0 : maj0 - lo;
  if (i0 < 0) i0 = 0;
  if (i1 > major - 1) i1 = major - 1;
  const bool wide = width >= 2;
  for (int64_t i = i0; i <= i1; ++i) {
    const int64_t a = maj0 + smaj * i;
    const int64_t b = min0 + smin * ((2 * i * minor + major) / (2 * major));
    const int64_t x = x_major ? a : b, y = x_major ? b : a;
    if (x < plot.area.left - 1 || x >= plot.area.right || y < plot.area.top - 1 || y >= plot.area.bottom) continue;
    plot(static_cast<int>(x), static_cast<int>(y));
    if (wide) {
      if (x_major) plot(static_cast<int>(x), static_cast<int>(y + 1));
      else plot(static_cast<int>(x + 1), static_cast<int>(y));
    }
  }
}

void DrawPolyline(Surface& dst, std::span<const Point> points, uint32_t color, int width, const Rect& clip) {
  for (size_t i = 1; i < points.size(); ++i) DrawLine(dst, points[i - 1], points[i], color, width, clip);
}

void FrameRect(Surface& dst, const Rect& r, uint32_t color, int thickness, const Rect& clip) {
  if (r.IsEmpty() || thickness <= 0) return;
  const int t = thickness;
  FillRect(dst, {r.left, r.top, r.right, r.top + t}, color, clip);
  FillRect(dst, {r.left, r.bottom - t, r.right, r.bottom}, color, clip);
  FillRect(dst, {r.left, r.top + t, r.left + t, r.bottom - t}, color, clip);
  FillRect(dst, {r.right - t, r.top + t, r.right, r.bottom - t}, color, clip);
}

void DottedRect(Surface& dst, const Rect& r, const std::function<uint32_t(uint32_t)>& change, const Rect& clip) {
  if (r.IsEmpty()) return;
  const Rect area = ClipArea(dst, clip);
  auto plot = [&](int x, int y) {
    if (area.Contains({x, y})) dst.Row(y)[x] = change(dst.Row(y)[x]);
  };
  for (int x = r.left; x < r.right; x += 2) {
    plot(x, r.top);
    if (r.bottom - 1 != r.top) plot(x, r.bottom - 1);
  }
  for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
    plot(r.left, y);
    if (r.right - 1 != r.left) plot(r.right - 1, y);
  }
}

void DottedRect(Surface& dst, const Rect& r, uint32_t color, bool xor_with_color, const Rect& clip) {
  if (xor_with_color) DottedRect(dst, r, [color](uint32_t p) { return p ^ color; }, clip);
  else DottedRect(dst, r, [color](uint32_t) { return color; }, clip);
}

}  // namespace platform
