/*
 * Computes where a picture is drawn in the output and converts points both ways. The two Place
 * functions build a PicturePlacement, and the two mappings read nothing else, so drawing and
 * pointer agree as long as both use the same one.
 */
#include "platform/sdl/picture_placement.h"

#include <algorithm>
#include <cstdint>

namespace platform {

PicturePlacement PlaceOneToOne(Size picture) { return {picture, {0, 0, picture.cx, picture.cy}, false}; }

PicturePlacement PlaceFitted(Size picture, Size output) {
  if (picture.cx <= 0 || picture.cy <= 0 || output.cx <= 0 || output.cy <= 0) return PlaceOneToOne(picture);
  // 800×600 in 1920×1080 runs out of height first: w becomes 1440, left 240, and the factor 1.8
  // asks for filtering.
  int w = output.cx, h = output.cy;
  // Whichever side runs out first sets the factor; products in 64 bits.
  if (int64_t{output.cx} * picture.cy <= int64_t{output.cy} * picture.cx)
    h = static_cast<int>((int64_t{picture.cy} * output.cx + picture.cx / 2) / picture.cx);
  else
    w = static_cast<int>((int64_t{picture.cx} * output.cy + picture.cy / 2) / picture.cy);
  // A very thin picture can round to 0: 1000×1 in 100×100 gives h = 0, raised to 1 here.
  w = std::clamp(w, 1, output.cx);
  h = std::clamp(h, 1, output.cy);
  const int left = (output.cx - w) / 2, top = (output.cy - h) / 2;
  const bool whole = w % picture.cx == 0 && h % picture.cy == 0 && w / picture.cx == h / picture.cy;
  return {picture, {left, top, left + w, top + h}, !whole};
}

Point HostToPicture(const PicturePlacement& p, Point host) {
  // At least 1, so that an empty rectangle neither inverts the clamp nor divides by zero.
  const int w = std::max(p.shown.Width(), 1), h = std::max(p.shown.Height(), 1);
  // By the host pixel's middle, so that a scaled picture maps back exactly.
  const int64_t dx = std::clamp(host.x - p.shown.left, 0, w - 1);
  const int64_t dy = std::clamp(host.y - p.shown.top, 0, h - 1);
  return {static_cast<int>((2 * dx + 1) * p.picture.cx / (2 * w)),
          static_cast<int>((2 * dy + 1) * p.picture.cy / (2 * h))};
}

Point PictureToHost(const PicturePlacement& p, Point picture) {
  const int cx = std::max(p.picture.cx, 1), cy = std::max(p.picture.cy, 1);
  const int64_t x = std::clamp(picture.x, 0, cx - 1), y = std::clamp(picture.y, 0, cy - 1);
  // At factor 2, picture pixel 1 goes to host offset 3, which HostToPicture takes back to 1.
  return {p.shown.left + static_cast<int>((2 * x + 1) * p.shown.Width() / (2 * cx)),
          p.shown.top + static_cast<int>((2 * y + 1) * p.shown.Height() / (2 * cy))};
}

}  // namespace platform
