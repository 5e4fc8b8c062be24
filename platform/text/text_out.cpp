/*
 * Draws and measures 1251 text one byte at a time, each byte being one character with its own
 * glyph and advance. Both drawing calls differ only in the clip they hand to DrawRun, which does
 * the filling, the glyphs and the underline. FontOf picks the font for drawing and measuring
 * alike, so measured widths agree with drawn ones.
 */
#include "platform/text/text_out.h"

#include <cstdio>

#include "platform/system/process_exit.h"

namespace platform::text {
namespace {

// x and y are logical, while device_clip is already in device pixels. The result is the sum of the
// advances, even when the clip hides part of the run.
int DrawRun(DeviceContext& dc, int x, int y, const Rect& device_clip, std::string_view text) {
  const Font& font = FontOf(dc);
  const TextMetrics& m = font.Metrics();
  Surface& s = dc.surface();
  const Point at = dc.ToDevice(Point{x, y});
  const uint32_t color = dc.TextColor();
  int width = 0;
  // The width is needed before the first glyph, because the background is filled under the whole
  // cell.
  for (char ch : text) width += font.Advance(static_cast<unsigned char>(ch));

  Rect cell{at.x, at.y, at.x + width, at.y + m.height};
  if (dc.GetBackgroundMode() == BackgroundMode::Opaque) {
    platform::FillRect(s, cell, dc.BackgroundColor(), device_clip);
  }
  const int baseline = at.y + m.ascent;
  int pen = at.x;
  for (char ch : text) {
    const Glyph& g = font.GlyphOf(static_cast<unsigned char>(ch));
    const int gx = pen + g.left;
    const int gy = baseline - g.top;
    // Clip the glyph box once, then one plain loop.
    const Rect box = Rect{gx, gy, gx + g.width, gy + g.height}.Intersect(device_clip);
    for (int py = box.top; py < box.bottom; ++py) {
      // Glyph bits hold one byte per pixel. If gx is 10 and the clip starts at 13, reading begins
      // at column 3 of the glyph.
      const uint8_t* bits = g.bits + static_cast<size_t>(py - gy) * g.width;
      uint32_t* row = s.Row(py);
      for (int px = box.left; px < box.right; ++px) {
        if (bits[px - gx]) row[px] = color;
      }
    }
    pen += g.advance;
  }
  if (font.Spec().underline) {
    const int uy = baseline + font.UnderlineOffset();
    platform::FillRect(s, Rect{at.x, uy, at.x + width, uy + font.UnderlineThickness()}, color, device_clip);
  }
  return width;
}

}  // namespace

const Font& FontOf(const DeviceContext& dc) {
  if (dc.CurrentFont()) return *dc.CurrentFont();
  // Made once, on first need, and kept, so the returned reference stays valid.
  static std::shared_ptr<const Font> fallback = Font::DefaultScreenFont();
  if (!fallback) {
    // Nothing can be drawn or measured; the reason is on stderr already.
    std::fprintf(stderr, "velan: the screen font cannot be made\n");
    ExitProcess(1);
  }
  return *fallback;
}

TextMetrics GetTextMetrics(const DeviceContext& dc) { return FontOf(dc).Metrics(); }

Size TextExtent(const Font& font, std::string_view text1251) {
  int w = 0;
  for (char ch : text1251) w += font.Advance(static_cast<unsigned char>(ch));
  return Size{w, font.Metrics().height};
}

Size TextExtent(const DeviceContext& dc, std::string_view text1251) { return TextExtent(FontOf(dc), text1251); }

// Advances of 6, 8 and 6 give 0, 6, 14, 20; an empty text gives a single 0.
std::vector<int> PrefixWidths(const Font& font, std::string_view text1251) {
  std::vector<int> widths;
  widths.reserve(text1251.size() + 1);
  int w = 0;
  widths.push_back(0);
  for (char ch : text1251) {
    w += font.Advance(static_cast<unsigned char>(ch));
    widths.push_back(w);
  }
  return widths;
}

std::vector<int> PrefixWidths(const DeviceContext& dc, std::string_view text1251) {
  return PrefixWidths(FontOf(dc), text1251);
}

int TextOut(DeviceContext& dc, int x, int y, std::string_view text1251) {
  return DrawRun(dc, x, y, dc.DeviceClip(), text1251);
}

int TextOutClipped(DeviceContext& dc, int x, int y, const Rect& rect, std::string_view text1251, bool opaque_rect) {
  const Rect clip = dc.ToDevice(rect).Intersect(dc.DeviceClip());
  // This must precede DrawRun, or it would cover the text.
  if (opaque_rect) platform::FillRect(dc.surface(), clip, dc.BackgroundColor(), clip);
  return DrawRun(dc, x, y, clip, text1251);
}

}  // namespace platform::text
