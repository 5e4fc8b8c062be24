/*
 * Writes a surface to disk as a 24-bit picture, either PNG through libpng or BMP with a header
 * built by hand. Both writers turn one row at a time into three bytes a pixel, dropping the unused
 * top byte, and return false when the file cannot be opened or the surface is empty.
 */
#include "platform/headless/screen_shot.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

namespace {
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
}  // namespace

bool WritePng(const Surface& s, const std::string& path) {
  std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f || s.width <= 0 || s.height <= 0) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Made before setjmp, so that it is still destroyed normally when an error jumps back there.
  std::vector<png_byte> row(static_cast<size_t>(s.width) * 3);
  // libpng reports errors by jumping here with a non-zero value; the file is closed by f on
  // return.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < s.height; ++y) {
    const uint32_t* src = s.Row(y);
    for (int x = 0; x < s.width; ++x) {
      row[static_cast<size_t>(x) * 3] = static_cast<png_byte>(src[x] >> 16);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteBmp(const Surface& s, const std::string& path) {
  std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f || s.width <= 0 || s.height <= 0) return false;
  // BMP rows are padded to multiples of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives
  // 16.
  const uint32_t row_bytes = (static_cast<uint32_t>(s.width) * 3 + 3) & ~3u;
  const uint32_t image = row_bytes * static_cast<uint32_t>(s.height);
  std::vector<uint8_t> h(54, 0);
  // Lowest byte first, whatever the host's byte order.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) h[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  h[0] = 'B';
  h[1] = 'M';
  put32(2, 54 + image);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(s.width));
  put32(22, static_cast<uint32_t>(s.height));
  h[26] = 1;
  h[28] = 24;
  put32(34, image);
  if (std::fwrite(h.data(), 1, h.size(), f.get()) != h.size()) return false;
  std::vector<uint8_t> row(row_bytes, 0);
  // A positive height in the header means that the bottom row comes first.
  for (int y = s.height - 1; y >= 0; --y) {
    const uint32_t* src = s.Row(y);
    for (int x = 0; x < s.width; ++x) {
      // BMP stores blue, green, red; padding bytes after the last pixel stay zero.
      row[static_cast<size_t>(x) * 3] = static_cast<uint8_t>(src[x]);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(src[x] >> 8);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(src[x] >> 16);
    }
    if (std::fwrite(row.data(), 1, row.size(), f.get()) != row.size()) return false;
  }
  return true;
}

}  // namespace platform
