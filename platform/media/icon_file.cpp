/*
 * Decodes the first image of an icon or cursor file into top-down colour rows and one alpha byte
 * per pixel. ReadIconFile reads the directory, then the image header, then works out where
 * palette, colour rows and mask lie, and only then walks the pixels. Each stage relies on the
 * bounds proved by the one before, so the order of the checks matters. Every refusal leaves
 * through Fail, which gives the reason if the caller asked for one.
 */
#include "platform/media/icon_file.h"

#include "platform/media/byte_reader.h"

namespace platform::media {
namespace {

std::optional<IconPicture> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<IconPicture> ReadIconFile(std::span<const unsigned char> bytes, std::string* error) {
  ByteReader r(bytes);
  if (bytes.size() < 6) return Fail(error, "file too short for an icon directory");
  if (r.U16(0) != 0) return Fail(error, "not an icon file");
  uint16_t type = r.U16(2);
  if (type != 1 && type != 2) return Fail(error, "not an icon or cursor file");
  uint16_t count = r.U16(4);
  if (count == 0) return Fail(error, "icon file without images");
  if (!r.Has(6, 16)) return Fail(error, "icon directory cut short");

  // Only a cursor's directory entry holds the hot spot in these two fields; for an icon they mean
  // something else, so hot_x and hot_y stay 0.
  IconPicture pic;
  pic.cursor = type == 2;
  if (pic.cursor) {
    pic.hot_x = r.U16(6 + 4);
    pic.hot_y = r.U16(6 + 6);
  }
  uint32_t size = r.U32(6 + 8);
  uint32_t offset = r.U32(6 + 12);
  if (!r.Has(offset, size)) return Fail(error, "icon image lies outside the file");
  ByteReader img(bytes.subspan(offset, size));
  if (size >= 8 && img.U32(0) == 0x474E5089u) return Fail(error, "compressed (PNG) icon images are not supported");
  if (size < 40) return Fail(error, "icon image header cut short");
  uint32_t header = img.U32(0);
  if (header < 40 || header > size) return Fail(error, "bad icon image header");
  int32_t width = img.I32(4);
  int32_t dib_height = img.I32(8);
  uint16_t planes = img.U16(12);
  int bpp = img.U16(14);
  uint32_t compression = img.U32(16);
  uint32_t used = img.U32(32);
  // The stored height counts colour rows and mask rows together, so it must be even: 64 means a
  // picture 32 high. The upper limits also keep the later size sums small.
  if (width <= 0 || width > 1024 || dib_height <= 0 || dib_height > 2048 || dib_height % 2 != 0) {
    return Fail(error, "bad icon image size");
  }
  int height = dib_height / 2;
  if (planes != 1) return Fail(error, "bad plane count");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return Fail(error, "unsupported colour depth");
  if (compression != 0) return Fail(error, "compressed icon images are not supported");
  uint32_t colours = 0;
  // A used count of 0 stands for the full palette, 256 entries at 8 bits. Above 8 bits there is no
  // palette to index, and colours stays 0.
  if (bpp <= 8) {
    colours = used == 0 ? (1u << bpp) : used;
    if (colours > (1u << bpp)) return Fail(error, "palette larger than the colour depth allows");
  }
  uint64_t palette_at = header;
  uint64_t xor_at = palette_at + 4ull * colours;
  // Rows are padded to four bytes: 17 pixels at 4 bits are 68 bits and take 12 bytes, their mask
  // row 4.
  uint64_t xor_row = ((static_cast<uint64_t>(width) * bpp + 31) / 32) * 4;
  uint64_t and_row = ((static_cast<uint64_t>(width) + 31) / 32) * 4;
  uint64_t and_at = xor_at + xor_row * height;
  // Some writers leave the mask out of 32-bit images; the alpha then stands alone.
  bool has_mask = and_at + and_row * height <= size;
  // This bounds every palette and colour read in the loop below, which checks only the index.
  if (and_at > size) return Fail(error, "icon pixels cut short");
  if (!has_mask && bpp != 32) return Fail(error, "icon mask cut short");

  pic.bits_per_pixel = bpp;
  pic.colours = Surface(width, height);
  pic.alpha.assign(static_cast<size_t>(width) * height, 255);
  bool any_alpha = false;
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom up, so y = 0 reads the last one.
    size_t row = static_cast<size_t>(xor_at + xor_row * (height - 1 - y));
    for (int x = 0; x < width; ++x) {
      uint32_t c = 0;
      if (bpp <= 8) {
        uint32_t index;
        if (bpp == 8) {
          index = img.U8(row + x);
        } else if (bpp == 4) {
          uint8_t b = img.U8(row + x / 2);
          index = x % 2 == 0 ? b >> 4 : b & 0x0F;
        } else {
          // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
          index = (img.U8(row + x / 8) >> (7 - x % 8)) & 1;
        }
        // A palette may be shorter than the depth allows; a larger index would read pixel data as
        // a colour.
        if (index >= colours) return Fail(error, "pixel outside the palette");
        size_t p = static_cast<size_t>(palette_at + 4ull * index);
        c = (uint32_t{img.U8(p + 2)} << 16) | (uint32_t{img.U8(p + 1)} << 8) | img.U8(p);
      } else {
        size_t p = row + static_cast<size_t>(x) * (bpp / 8);
        c = (uint32_t{img.U8(p + 2)} << 16) | (uint32_t{img.U8(p + 1)} << 8) | img.U8(p);
        if (bpp == 32) {
          uint8_t a = img.U8(p + 3);
          pic.alpha[static_cast<size_t>(y) * width + x] = a;
          any_alpha = any_alpha || a != 0;
        }
      }
      pic.colours.Row(y)[x] = c;
    }
  }
  // A 32-bit image whose alpha is zero throughout would be invisible, so the mask decides instead
  // and overwrites it; without a mask the file is refused.
  if (bpp != 32 || !any_alpha) {
    if (!has_mask) return Fail(error, "icon mask cut short");
    for (int y = 0; y < height; ++y) {
      size_t row = static_cast<size_t>(and_at + and_row * (height - 1 - y));
      for (int x = 0; x < width; ++x) {
        bool transparent = (img.U8(row + x / 8) >> (7 - x % 8)) & 1;
        pic.alpha[static_cast<size_t>(y) * width + x] = transparent ? 0 : 255;
      }
    }
  }
  return pic;
}

}  // namespace platform::media
