#pragma once
// A device context: a surface to draw on with the drawing state that painting
// code keeps between calls (colours, background mode, font, pen, current
// position, origin and clip rectangle). Coordinates given to it are logical:
// the origin is added to reach the surface. Text is drawn by the free
// functions of platform/text, which read the state through the accessors.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/graphics/blit.h"
#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/mono_bitmap.h"
#include "platform/graphics/surface.h"

namespace platform {

class Font;
class Region;

enum class BackgroundMode {
  Opaque,       // text cells and mono 1 bits are filled with the background colour
  Transparent,  // only the glyphs are drawn; mono 1 bits leave the target unchanged
};

class DeviceContext {
 public:
  // Draws on a surface that someone else owns and that outlives the context.
  explicit DeviceContext(Surface& surface);
  // A memory context with a surface of its own (w×h, filled with fill).
  DeviceContext(int width, int height, uint32_t fill = 0);
  explicit DeviceContext(std::shared_ptr<Surface> surface);
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;
  DeviceContext(DeviceContext&&) = default;
  DeviceContext& operator=(DeviceContext&&) = default;

  Surface& surface() { return *surface_; }
  const Surface& surface() const { return *surface_; }
  int Width() const { return surface_->width; }
  int Height() const { return surface_->height; }
  // Puts another owned surface under the context (as selecting a bitmap into a
  // memory context does) and returns the previous one when it was owned. The
  // clip rectangle becomes the whole new surface.
  std::shared_ptr<Surface> SelectSurface(std::shared_ptr<Surface> surface);

  // State; each setter returns the previous value.
  uint32_t TextColor() const { return text_color_; }
  uint32_t SetTextColor(uint32_t c);
  uint32_t BackgroundColor() const { return background_color_; }
  uint32_t SetBackgroundColor(uint32_t c);
  BackgroundMode GetBackgroundMode() const { return background_mode_; }
  BackgroundMode SetBackgroundMode(BackgroundMode m);
  const std::shared_ptr<const Font>& CurrentFont() const { return font_; }
  std::shared_ptr<const Font> SelectFont(std::shared_ptr<const Font> font);
  uint32_t PenColor() const { return pen_color_; }
  int PenWidth() const { return pen_width_; }
  // width 1 or 2 (other values are taken as the nearer of the two).
  void SetPen(uint32_t color, int width = 1);
  Point CurrentPosition() const { return position_; }
  Point MoveTo(Point p);
  Point MoveTo(int x, int y) { return MoveTo(Point{x, y}); }

  // Logical (0, 0) lies at this surface point.
  Point Origin() const { return origin_; }
  Point SetOrigin(Point p);
  // The clip rectangle in logical coordinates; always within the surface.
  Rect ClipRect() const { return device_clip_.Offset(-origin_.x, -origin_.y); }
  // Replaces the clip by r (logical) within the surface.
  void SetClipRect(const Rect& r);
  // Narrows the clip to its intersection with r (logical).
  void IntersectClipRect(const Rect& r);
  void ResetClip();
  // The clip rectangle in surface coordinates, for code that draws directly.
  const Rect& DeviceClip() const { return device_clip_; }
  Point ToDevice(Point p) const { return {p.x + origin_.x, p.y + origin_.y}; }
  Rect ToDevice(const Rect& r) const { return r.Offset(origin_.x, origin_.y); }

  // Pixels; GetPixel gives kInvalidColor outside the clip rectangle.
  uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t c);

  void FillRect(const Rect& r, uint32_t color);
  void InvertRect(const Rect& r);
  void FrameRect(const Rect& r, uint32_t color, int thickness = 1);
  void DottedRect(const Rect& r, uint32_t color, bool xor_with_color = false);
  void FillRegion(const Region& region, uint32_t color);
  void InvertRegion(const Region& region);

  // With the pen; the end point is not drawn. LineTo moves the current position.
  void LineTo(Point p);
  void LineTo(int x, int y) { LineTo(Point{x, y}); }
  void Line(Point from, Point to);
  // Leaves the current position alone.
  void Polyline(std::span<const Point> points);

  // Block transfers from another context (its origin applies; its clip does
  // not) or from a surface in its own pixel coordinates.
  void Blit(int x, int y, int w, int h, const DeviceContext& src, int sx, int sy,
            RasterOp op = RasterOp::Copy);
  void Blit(int x, int y, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op = RasterOp::Copy);
  // target := (target AND mask) OR picture.
  void MaskedBlit(int x, int y, int w, int h, const DeviceContext& mask, int mx, int my,
                  const DeviceContext& picture, int px, int py);
  void MaskedBlit(int x, int y, int w, int h, const Surface& mask, int mx, int my,
                  const Surface& picture, int px, int py);
  void StretchBlit(const Rect& to, const DeviceContext& src, const Rect& from,
                   RasterOp op = RasterOp::Copy);
  void StretchBlit(const Rect& to, const Surface& src, const Rect& from,
                   RasterOp op = RasterOp::Copy);
  // A 1-bit picture: 0 bits in the text colour, 1 bits in the background
  // colour (left alone when the background mode is transparent).
  void BlitMono(int x, int y, int w, int h, const MonoBitmap& src, int sx, int sy,
                RasterOp op = RasterOp::Copy);

 private:
  std::shared_ptr<Surface> owned_;
  Surface* surface_ = nullptr;
  uint32_t text_color_ = 0x000000;
  uint32_t background_color_ = 0xFFFFFF;
  BackgroundMode background_mode_ = BackgroundMode::Opaque;
  std::shared_ptr<const Font> font_;
  uint32_t pen_color_ = 0x000000;
  int pen_width_ = 1;
  Point position_{};
  Point origin_{};
  Rect device_clip_{};
};

}  // namespace platform
