/*
 * Paints a two-colour checker whose phase follows the rectangle's own corner, not the screen.
 */
#include "controls/checkered_fill.h"

void FillCheckered(platform::DeviceContext& dc, const platform::Rect& r, uint32_t a, uint32_t b) {
  dc.FillRect(r, a);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left + (y - r.top) % 2; x < r.right; x += 2) dc.SetPixel(x, y, b);
}
