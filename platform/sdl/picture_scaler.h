#pragma once
// Draws the program's screen into the host window's pixels as a
// PicturePlacement says: copied at 1:1, repeated at a whole factor, bilinear
// at any other. Rows at a time, so that a frame of which only a band changed
// costs that band.
#include <cstdint>
#include <vector>

#include "platform/graphics/surface.h"
#include "platform/sdl/picture_placement.h"

namespace platform {

class PictureScaler {
 public:
  // The part area (host pixels) of the placement's picture into dst
  // (0x00RRGGBB pixels, pitch in pixels, at least the placement's right edge
  // wide).
  void Draw(const PicturePlacement& p, const Surface& picture, uint32_t* dst, int dst_pitch, const Rect& area);

  // The host pixels that the picture's pixels of changed reach.
  static Rect HostArea(const PicturePlacement& p, const Rect& changed);

 private:
  void Prepare(const PicturePlacement& p);
  PicturePlacement prepared_;
  bool ready_ = false;
  std::vector<int> x0_;       // per host column of the picture: the left source pixel,
  std::vector<int> x1_;       // the right one
  std::vector<uint32_t> fx_;  // and its weight, 0..256
  std::vector<uint32_t> mixed_;  // one source row blended between two
};

}  // namespace platform
