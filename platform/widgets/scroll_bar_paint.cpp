/*
 * Paints a scroll bar from scratch in layers: dithered track, arrow buttons, thumb, and last the
 * dark band of a held page area. The places come from a ScrollBarGeometry built on the bar's size
 * alone, so its rectangles start at 0,0 and have to be shifted by the bar's corner before they are
 * drawn. Nothing is kept between calls; the range, the enabled flag and the pressed part decide
 * the picture.
 */
#include "platform/widgets/scroll_bar_paint.h"

#include "platform/widgets/look.h"

namespace platform {
namespace {

// A small filled triangle pointing up, down, left or right, centred in r.
void Arrow(DeviceContext& dc, const Rect& r, int dir, uint32_t c) {
  // Four strips one pixel thick make the triangle, i counting away from the tip. For dir 0 the tip
  // is a single pixel at row cy - 2, and the last strip, i = 3, lies at row cy + 1 from cx - 3 up
  // to cx + 4, so 7 pixels wide.
  int cx = r.left + r.Width() / 2, cy = r.top + r.Height() / 2;
  for (int i = 0; i < 4; ++i) {
    int half = i;  // rows widen away from the tip
    switch (dir) {
      case 0: dc.FillRect({cx - half, cy - 2 + i, cx + half + 1, cy - 1 + i}, c); break;
      case 1: dc.FillRect({cx - half, cy + 1 - i, cx + half + 1, cy + 2 - i}, c); break;
      case 2: dc.FillRect({cx - 2 + i, cy - half, cx - 1 + i, cy + half + 1}, c); break;
      default: dc.FillRect({cx + 1 - i, cy - half, cx + 2 - i, cy + half + 1}, c); break;
    }
  }
}

}  // namespace

void PaintScrollBar(DeviceContext& dc, const Rect& r, bool vertical, const ScrollRange& range, bool enabled,
                    ScrollPart pressed) {
  ScrollBarGeometry g({r.Width(), r.Height()}, vertical);
  // The track: a checkered light grey and white, as the grey scheme shows it.
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) dc.SetPixel(x, y, (x + y) % 2 ? look::kHighlight : look::kFace);
  }
  Rect up = g.UpArrow().Offset(r.left, r.top), down = g.DownArrow().Offset(r.left, r.top);
  for (int k = 0; k < 2; ++k) {
    Rect a = k == 0 ? up : down;
    bool held = pressed == (k == 0 ? ScrollPart::LineUp : ScrollPart::LineDown);
    dc.FillRect(a, look::kFace);
    DrawButtonEdge(dc, a, held);
    Rect glyph = held ? a.Offset(1, 1) : a;
    bool usable = enabled && range.MaxPos() > range.min;
    // The white copy, one pixel down and right, goes first, so that the grey arrow painted over it
    // looks engraved.
    if (!usable) Arrow(dc, glyph.Offset(1, 1), vertical ? k : 2 + k, look::kHighlight);
    Arrow(dc, glyph, vertical ? k : 2 + k, usable ? look::kText : look::kShadow);
  }
  Rect thumb = g.Thumb(range);
  if (enabled && !thumb.IsEmpty()) {
    thumb = thumb.Offset(r.left, r.top);
    dc.FillRect(thumb, look::kFace);
    DrawButtonEdge(dc, thumb, false);
  }
  if (pressed == ScrollPart::PageUp || pressed == ScrollPart::PageDown) {
    // The held part of the track turns dark.
    Rect t = g.Thumb(range).Offset(r.left, r.top);
    Rect band = vertical ? (pressed == ScrollPart::PageUp ? Rect{r.left, up.bottom, r.right, t.top}
                                                           : Rect{r.left, t.bottom, r.right, down.top})
                         : (pressed == ScrollPart::PageUp ? Rect{up.right, r.top, t.left, r.bottom}
                                                           : Rect{t.right, r.top, down.left, r.bottom});
    dc.FillRect(band, look::kDarkShadow);
  }
}

}  // namespace platform
