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

  // Whether the processor's vector code may draw (else the plain code does,
  // as on a processor without it): for tests, which hold both to the same
  // bytes.
  static void AllowVectors(bool allowed);

 private:
  void Prepare(const PicturePlacement& p);
  // Source row in stretched over the host column blocks [from, to) into out.
  void Stretch(const uint32_t* in, int from, int to, uint32_t* out) const;
  PicturePlacement prepared_;
  bool ready_ = false;
  // Per host column, the last block filled up: the source pixels mixed
  // across and the right one's weight, 1..127 (or 64 where both are one).
  std::vector<int> left_;
  std::vector<int> right_;
  std::vector<uint8_t> weight_;
  // Per block of eight host columns, for processors with AVX2: the left and
  // the right pixels as places among the eight source pixels from its first
  // left one (32-bit words), the weight bytes in the order of the
  // interleaved pixel bytes (16 bytes a column in all), and whether those
  // eight source pixels serve.
  std::vector<uint8_t> table_;
  std::vector<uint8_t> vector_block_;
  // Source rows stretched to the host's width, each once per Draw however
  // many host rows mix it: the two last ones and which rows they are.
  std::vector<uint32_t> stretched_[2];
  int stretched_row_[2] = {-1, -1};
};

}  // namespace platform
