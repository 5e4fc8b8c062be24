/*
 * Turns logical drawing calls into operations on one surface. Coordinates have the origin added,
 * and the platform drawing functions then get the surface, the stored colours and the clip
 * rectangle. The clip is kept in surface coordinates and never reaches beyond the surface, so code
 * here that touches pixels directly needs no other bounds check. Whatever replaces the surface
 * must therefore also reset the clip.
 */
#include "platform/graphics/device_context.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/lines.h"
#include "platform/graphics/region.h"

namespace platform {

// owned_ stays null for a borrowed surface, which is why a later SelectSurface returns null in
// that case.
DeviceContext::DeviceContext(Surface& surface) : surface_(&surface), device_clip_(surface.Bounds()) {}

DeviceContext::DeviceContext(int width, int height, uint32_t fill)
    : DeviceContext(std::make_shared<Surface>(width, height, fill)) {}

// A null pointer is replaced by a default Surface, so surface_ is valid either way. The
// initializers rely on owned_ being declared before surface_ and device_clip_.
DeviceContext::DeviceContext(std::shared_ptr<Surface> surface)
    : owned_(surface ? std::move(surface) : std::make_shared<Surface>()),
      surface_(owned_.get()),
      device_clip_(owned_->Bounds()) {}

std::shared_ptr<Surface> DeviceContext::SelectSurface(std::shared_ptr<Surface> surface) {
  std::shared_ptr<Surface> previous = std::move(owned_);
  owned_ = surface ? std::move(surface) : std::make_shared<Surface>();
  surface_ = owned_.get();
  // The old clip may be larger than the new surface, and pixel access trusts the clip. Origin,
  // colours, pen and position carry over.
  device_clip_ = surface_->Bounds();
  return previous;
}

uint32_t DeviceContext::SetTextColor(uint32_t c) { return std::exchange(text_color_, c); }
uint32_t DeviceContext::SetBackgroundColor(uint32_t c) { return std::exchange(background_color_, c); }
BackgroundMode DeviceContext::SetBackgroundMode(BackgroundMode m) { return std::exchange(background_mode_, m); }
std::shared_ptr<const Font> DeviceContext::SelectFont(std::shared_ptr<const Font> font) {
  return std::exchange(font_, std::move(font));
}
void DeviceContext::SetPen(uint32_t color, int width) {
  pen_color_ = color;
  pen_width_ = width >= 2 ? 2 : 1;
}
Point DeviceContext::MoveTo(Point p) { return std::exchange(position_, p); }
// The clip stays on the same surface pixels when the origin moves; only its logical reading
// shifts. With a clip starting at x = 0, moving the origin from 0 to 10 makes ClipRect report left
// = -10.
Point DeviceContext::SetOrigin(Point p) { return std::exchange(origin_, p); }

// With origin (10, 5), the rectangle 0, 0, 20, 20 becomes 10, 5, 30, 25, cut to the surface. If
// nothing overlaps, the clip is the empty Rect and drawing has no effect until the clip is set
// again.
void DeviceContext::SetClipRect(const Rect& r) { device_clip_ = ToDevice(r).Intersect(surface_->Bounds()); }
void DeviceContext::IntersectClipRect(const Rect& r) { device_clip_ = device_clip_.Intersect(ToDevice(r)); }
void DeviceContext::ResetClip() { device_clip_ = surface_->Bounds(); }

uint32_t DeviceContext::GetPixel(int x, int y) const {
  const Point d = ToDevice(Point{x, y});
  return device_clip_.Contains(d) ? surface_->Row(d.y)[d.x] : kInvalidColor;
}

void DeviceContext::SetPixel(int x, int y, uint32_t c) {
  const Point d = ToDevice(Point{x, y});
  if (device_clip_.Contains(d)) surface_->Row(d.y)[d.x] = c;
}

void DeviceContext::FillRect(const Rect& r, uint32_t color) {
  // The platform:: prefix is needed because the member of the same name hides the free function.
  platform::FillRect(*surface_, ToDevice(r), color, device_clip_);
}
void DeviceContext::InvertRect(const Rect& r) { platform::InvertRect(*surface_, ToDevice(r), device_clip_); }
void DeviceContext::FrameRect(const Rect& r, uint32_t color, int thickness) {
  platform::FrameRect(*surface_, ToDevice(r), color, thickness, device_clip_);
}
void DeviceContext::DottedRect(const Rect& r, uint32_t color, bool xor_with_color) {
  platform::DottedRect(*surface_, ToDevice(r), color, xor_with_color, device_clip_);
}

void DeviceContext::FillRegion(const Region& region, uint32_t color) {
  for (const Rect& r : region.Rects()) FillRect(r, color);
}
void DeviceContext::InvertRegion(const Region& region) {
  // A pixel covered by two rectangles would be flipped twice and end unchanged, so this relies on
  // the region's rectangles not overlapping.
  for (const Rect& r : region.Rects()) InvertRect(r);
}

// The end point is left undrawn but becomes the start of the next LineTo, so joined segments draw
// each shared corner once, which matters to the pen's pixel count.
void DeviceContext::LineTo(Point p) {
  Line(position_, p);
  position_ = p;
}
void DeviceContext::Line(Point from, Point to) {
  DrawLine(*surface_, ToDevice(from), ToDevice(to), pen_color_, pen_width_, device_clip_);
}
void DeviceContext::Polyline(std::span<const Point> points) {
  // Starting at 1 means an empty span or a single point draws nothing.
  for (size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i]);
}

void DeviceContext::Blit(int x, int y, int w, int h, const DeviceContext& src, int sx, int sy, RasterOp op) {
  // Only the source origin is applied here; the Surface overload adds this context's own, so
  // neither is added twice.
  const Point s = src.ToDevice(Point{sx, sy});
  Blit(x, y, w, h, src.surface(), s.x, s.y, op);
}
void DeviceContext::Blit(int x, int y, int w, int h, const Surface& src, int sx, int sy, RasterOp op) {
  const Point d = ToDevice(Point{x, y});
  platform::Blit(*surface_, d.x, d.y, w, h, src, sx, sy, op, device_clip_);
}

void DeviceContext::MaskedBlit(int x, int y, int w, int h, const DeviceContext& mask, int mx, int my,
                               const DeviceContext& picture, int px, int py) {
  const Point m = mask.ToDevice(Point{mx, my}), p = picture.ToDevice(Point{px, py});
  MaskedBlit(x, y, w, h, mask.surface(), m.x, m.y, picture.surface(), p.x, p.y);
}
void DeviceContext::MaskedBlit(int x, int y, int w, int h, const Surface& mask, int mx, int my,
                               const Surface& picture, int px, int py) {
  const Point d = ToDevice(Point{x, y});
  platform::MaskedBlit(*surface_, d.x, d.y, w, h, mask, mx, my, picture, px, py, device_clip_);
}

void DeviceContext::StretchBlit(const Rect& to, const DeviceContext& src, const Rect& from, RasterOp op) {
  StretchBlit(to, src.surface(), src.ToDevice(from), op);
}
void DeviceContext::StretchBlit(const Rect& to, const Surface& src, const Rect& from, RasterOp op) {
  platform::StretchBlit(*surface_, ToDevice(to), src, from, op, device_clip_);
}

void DeviceContext::BlitMono(int x, int y, int w, int h, const MonoBitmap& src, int sx, int sy, RasterOp op) {
  const Point d = ToDevice(Point{x, y});
  if (background_mode_ == BackgroundMode::Opaque) {
    platform::BlitMono(*surface_, d.x, d.y, w, h, src, sx, sy, text_color_, background_color_, op, device_clip_);
    return;
  }
  // Transparent: only the 0 bits are drawn, pixel by pixel within the clip.
  if (w <= 0 || h <= 0) return;
  const Rect area = Rect{d.x, d.y, d.x + std::min(w, src.width), d.y + std::min(h, src.height)}.Intersect(device_clip_);
  for (int ty = area.top; ty < area.bottom; ++ty) {
    for (int tx = area.left; tx < area.right; ++tx) {
      const int bx = sx + (tx - d.x), by = sy + (ty - d.y);
      // Get also returns false outside the picture, which would pass for a 0 bit and be painted,
      // hence the separate Contains test.
      if (!src.Contains(bx, by) || src.Get(bx, by)) continue;
      // In range because area was intersected with the clip.
      uint32_t& p = surface_->Row(ty)[tx];
      switch (op) {
        case RasterOp::Copy: p = text_color_; break;
        // The mask clears the top byte that ~ sets: text colour 0x000000 gives 0x00FFFFFF.
        case RasterOp::NotCopy: p = ~text_color_ & kColorMask; break;
        case RasterOp::And: p &= text_color_; break;
        case RasterOp::Or: p |= text_color_; break;
        case RasterOp::Xor: p ^= text_color_; break;
        case RasterOp::Invert: p ^= kColorMask; break;
      }
    }
  }
}

}  // namespace platform
