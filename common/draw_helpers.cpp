/*
 * Draws directly on a device context for the screen and the windows. The font helper leaves its
 * font selected, while the frame helper puts the caller's pen back after each line. The frame
 * takes its shades from the sampled display colours, so those must be sampled first. The dotted
 * fill goes through a temporary one-row context, and mirroring swaps pixels in the surface itself.
 */
#include "common/draw_helpers.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "common/display_colors.h"
#include "platform/system/mul_div.h"

int ScaledPointSize(int size, int text_height) {
  if (text_height <= 0) return size;
  // Multiplying first keeps the precision: size 10 at height 20 gives 160 / 20 = 8, while 10 / 20
  // would already be 0.
  return size * 16 / text_height;
}

std::shared_ptr<const platform::Font> MakeFont(platform::DeviceContext& dc, std::string_view face, int size,
                                               bool bold, bool italic, bool underline, int text_height) {
  const int points = ScaledPointSize(size, text_height);
  platform::FontSpec spec{std::string(face), -platform::MulDiv(points, platform::kScreenDpi, 72),
                          bold ? 700 : 400, italic, underline};
  std::shared_ptr<const platform::Font> font = platform::Font::Create(spec);
  if (font) dc.SelectFont(font);
  return font;
}

namespace {

// Saves and restores the pen's colour and width, so the caller's pen survives the drawing.
void PolylineWith(platform::DeviceContext& dc, uint32_t colour, std::array<platform::Point, 3> points) {
  const uint32_t old_colour = dc.PenColor();
  const int old_width = dc.PenWidth();
  dc.SetPen(colour, 1);
  dc.Polyline(points);
  dc.SetPen(old_colour, old_width);
}

}  // namespace

// The order matters: the lines meet at corners, and the darker right and bottom edges, drawn
// later, cover the light ones there.
void Draw3DFrame(platform::DeviceContext& dc, int left, int top, int right, int bottom) {
  PolylineWith(dc, ColorLtGray, {{{left, bottom}, {left, top}, {right, top}}});
  PolylineWith(dc, ColorWhite, {{{left + 1, bottom - 1}, {left + 1, top + 1}, {right - 1, top + 1}}});
  PolylineWith(dc, 0x000000, {{{right, top}, {right, bottom}, {left, bottom}}});
  PolylineWith(dc, ColorBlack, {{{right - 1, top + 1}, {right - 1, bottom - 1}, {left, bottom - 1}}});
  PolylineWith(dc, ColorGray, {{{right - 2, top + 2}, {right - 2, bottom - 2}, {left, bottom - 2}}});
}

void DrawDottedRect(platform::DeviceContext& dc, const platform::Rect& rect, uint32_t colour) {
  const int left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const int top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  // Must be read before the rows are drawn, since they cover this pixel; an unreadable one counts
  // as black.
  uint32_t background = dc.GetPixel(left + 1, top + 1);
  if (background == platform::kInvalidColor) background = 0x000000;
  const int span = right - left;
  // Two pixels beyond the dotted part, so the shifted rows read inside the strip.
  auto strip = std::make_unique<platform::DeviceContext>(span + 3, 1, background);
  // Dots lie at 0, 4, 8 and so on. Even rows copy from 0; odd rows copy from 2, which puts their
  // dots at left + 2, left + 6.
  for (int x = 0; x <= span; x += 4) strip->SetPixel(x, 0, colour);
  for (int y = top; y <= bottom; ++y) dc.Blit(left, y, span, 1, *strip, (y - top) % 2 == 0 ? 0 : 2, 0);
  FreeMemDC(strip);
}

void MirrorBitmap(platform::DeviceContext& dc, bool horizontal, int width, int height) {
  platform::Surface& s = dc.surface();
  const platform::Point o = dc.Origin();
  // Only the part of the picture that lies on the surface is mirrored.
  width = std::min(width, s.width - o.x);
  height = std::min(height, s.height - o.y);
  // An origin left of or above the surface leaves the picture unchanged, as the row pointers below
  // would start outside it.
  if (o.x < 0 || o.y < 0 || width <= 0 || height <= 0) return;
  if (horizontal) {
    for (int y = 0; y < height; ++y) {
      uint32_t* row = s.Row(o.y + y) + o.x;
      // Stops at the middle, because going on would swap the pairs back; at width 5 it swaps 0
      // with 4 and 1 with 3, and column 2 stays.
      for (int x = 0; x < width / 2; ++x) std::swap(row[x], row[width - 1 - x]);
    }
  } else {
    for (int y = 0; y < height / 2; ++y) {
      uint32_t* a = s.Row(o.y + y) + o.x;
      uint32_t* b = s.Row(o.y + height - 1 - y) + o.x;
      for (int x = 0; x < width; ++x) std::swap(a[x], b[x]);
    }
  }
}

// Takes the caller's own pointer and leaves it null, so a second call does nothing.
void FreeMemDC(std::unique_ptr<platform::DeviceContext>& dc) { dc.reset(); }
