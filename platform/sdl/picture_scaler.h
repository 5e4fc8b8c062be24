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
  // Source row in stretched over the host columns [from, to) into out.
  void Stretch(const uint32_t* in, int from, int to, uint32_t* out) const;
  PicturePlacement prepared_;
  bool ready_ = false;
  std::vector<int> x0_;       // per host column of the picture: the left source pixel,
  std::vector<int> x1_;       // the right one
  std::vector<uint32_t> fx_;  // and its weight, 0..255
  std::vector<uint16_t> taps_;  // per host column: the left pixel's weight four times, then the right's
  int paired_ = 0;            // the host columns before this one have their right pixel beside the left
  // Per eight host columns from a multiple of eight, for processors with
  // AVX2 or AVX-512: which bytes of the four source pixels from each half's
  // first left pixel its columns take, and the weights of the right pixels
  // of columns 0, 1 | 4, 5 and of columns 2, 3 | 6, 7.
  std::vector<uint8_t> take_;     // 32 a block
  std::vector<uint16_t> first_;   // 16 a block
  std::vector<uint16_t> second_;  // 16 a block
  int blocked_ = 0;  // the host columns before this one are in blocks
  // Source rows stretched to the host's width, each once per Draw however
  // many host rows mix it: the two last ones and which rows they are.
  std::vector<uint32_t> stretched_[2];
  int stretched_row_[2] = {-1, -1};
};

}  // namespace platform
