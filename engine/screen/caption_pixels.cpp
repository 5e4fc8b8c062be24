/*
 * Recognises the title bar in a picture of a window, and greys it, by working on the pixels alone.
 * HasCaption compares six columns at the left edge and changes nothing, while DimCaptionPixels
 * rewrites the picture in a single pass. Neither calls the other, and the dimming does not check
 * that a frame is there.
 */
#include "engine/screen/caption_pixels.h"

#include <algorithm>

namespace engine {
namespace {

bool ColumnIs(const platform::Surface& p, int x, int first_row, int last_row, uint32_t a, uint32_t b) {
  for (int y = first_row; y <= last_row; ++y) {
    uint32_t c = p.Row(y)[x];
    if (c != a && c != b) return false;
  }
  return true;
}

}  // namespace

bool HasCaption(const platform::Surface& picture, uint32_t caption, const FrameColours& colours) {
  // Smaller than a frame corner: not a window.
  if (picture.width < 6 || picture.height < kCaptionRows) return false;
  const uint32_t lt = colours.lt_gray;
  return ColumnIs(picture, 0, 0, 22, lt, lt) && ColumnIs(picture, 1, 1, 22, colours.white, colours.white) &&
         ColumnIs(picture, 2, 2, 22, lt, lt) && ColumnIs(picture, 3, 3, 20, lt, caption) &&
         ColumnIs(picture, 4, 4, 20, caption, caption) && ColumnIs(picture, 5, 4, 20, caption, caption);
}

void DimCaptionPixels(platform::Surface& picture, int width, const FrameColours& colours) {
  // For a width of 100 the scan covers columns 3-97, leaving the frame's two rightmost columns
  // untouched.
  const int last_column = std::min(width - 3, picture.width - 1);
  const int last_row = std::min(21, picture.height - 1);
  // It carries over from row to row: after a row that ends in a button, white stays white until
  // navy is met again.
  bool in_caption = true;  // one flag over the whole scan
  for (int y = 2; y <= last_row; ++y) {
    uint32_t* row = picture.Row(y);
    for (int x = 3; x <= last_column; ++x) {
      const uint32_t p = row[x];
      if (p != colours.white && p != colours.navy) {
        in_caption = false;
        continue;
      }
      if (!in_caption) {
        if (p != colours.navy) continue;
        in_caption = true;
      }
      // The lower right neighbour has not been scanned yet, so it still shows its original colour.
      if (p == colours.navy) {
        row[x] = colours.gray;
      } else if (picture.Pixel(x + 1, y + 1) != colours.lt_gray) {
        row[x] = colours.lt_gray;
      }
    }
  }
}

}  // namespace engine
