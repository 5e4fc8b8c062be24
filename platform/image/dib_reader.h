#pragma once
// The reader of Windows device-independent bitmaps (.bmp files and packed
// DIBs): core (OS/2 1.x) and OS/2 2.x headers and info headers up to V5; 1, 4,
// 8, 16, 24 and 32 bits per pixel; uncompressed, RLE4, RLE8 and bit fields;
// bottom-up and top-down. Every field is checked before anything is allocated
// or indexed; a rejected picture comes back with a one-line reason. Pixels
// that an RLE picture skips, and indices past a short colour table, are black.
// Bit fields narrower than 8 bits widen by repeating their bits (31 of 5 bits
// is 255).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/graphics/surface.h"

namespace platform::image {

// Sides beyond these are refused as corrupt: course pictures are 800×600.
inline constexpr int kMaxDibSide = 16384;
inline constexpr int64_t kMaxDibPixels = int64_t{1} << 24;

struct DibInfo {
  int header_size = 0;
  int width = 0;
  int height = 0;  // rows, always positive
  bool top_down = false;
  int bit_count = 0;
  int compression = 0;   // 0 none, 1 RLE8, 2 RLE4, 3 bit fields, 6 bit fields with alpha
  int palette_size = 0;  // colour table entries read (0 for pictures without one)
};

struct DibResult {
  std::optional<Surface> picture;  // 0x00RRGGBB; alpha, where stored, is dropped
  DibInfo info;
  std::string error;  // set when picture is empty
  explicit operator bool() const { return picture.has_value(); }
};

// A whole .bmp file: the 14-byte file header ("BM", size, offset of the bits), then the DIB.
DibResult ReadDib(std::span<const uint8_t> file);
DibResult ReadDib(const void* data, size_t size);
// A DIB without the file header: the bits follow the colour table.
DibResult ReadPackedDib(std::span<const uint8_t> dib);
// Reads a host file first (for tools; the programs read through the file layer).
DibResult ReadDibFile(const std::string& host_path);

}  // namespace platform::image
