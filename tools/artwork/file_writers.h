#pragma once
// Writers of the Windows picture and media formats that the programs' resources
// and the tests use: BMP, ICO, CUR, AVI and WAV, byte-exact and little-endian.
#include <cstddef>  // before surface.h, which uses size_t
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/surface.h"

namespace artwork {

using Bytes = std::vector<unsigned char>;

// The 16 standard display colours in their standard order, 0x00RRGGBB.
extern const uint32_t kStandardColours[16];

// A BMP file of a picture: 1 bit (black and white), 4 bits (the standard 16
// colours, nearest match), 8 bits (palette of the picture's own colours, at most
// 256) or 24 bits per pixel.
Bytes WriteBmp(const platform::Surface& picture, int bits_per_pixel);

// One icon or cursor image: colours, and a mask that is true where the image is
// transparent.
struct IconImage {
  platform::Surface colours;
  std::vector<bool> transparent;  // width × height, row by row from the top
  int bits_per_pixel = 32;        // 1, 4, 8, 24 or 32
  int hot_x = 0, hot_y = 0;       // cursors only
};

Bytes WriteIco(std::span<const IconImage> images);
Bytes WriteCur(std::span<const IconImage> images);

// An AVI clip of 8-bit frames over one palette: uncompressed or RLE8.
struct AviClip {
  int width = 0;
  int height = 0;
  int microseconds_per_frame = 66666;
  std::vector<uint32_t> palette;              // at most 256 colours
  std::vector<std::vector<uint8_t>> frames;   // width × height indices each, top row first
  bool rle8 = false;
};

Bytes WriteAvi(const AviClip& clip);
// The RLE8 encoding of one bottom-up 8-bit frame (rows of the given width).
Bytes EncodeRle8(const std::vector<uint8_t>& top_down, int width, int height);

// A WAV file of 16-bit mono samples.
Bytes WriteWav(std::span<const int16_t> samples, int rate);

bool SaveFile(const std::string& path, const Bytes& bytes);

}  // namespace artwork
