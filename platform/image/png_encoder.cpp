/*
 * Merges a surface and its separate alpha bytes into one RGBA buffer and has libpng's simplified
 * API write it as a PNG in memory; an empty vector reports failure.
 */
#include "platform/image/png_encoder.h"

#include <png.h>

namespace platform::image {

std::vector<unsigned char> EncodePng(const Surface& s, std::span<const uint8_t> alpha) {
  const size_t count = static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
  if (count == 0 || (!alpha.empty() && alpha.size() != count)) return {};
  std::vector<png_byte> rgba(count * 4);
  for (int y = 0; y < s.height; ++y) {
    const uint32_t* src = s.Row(y);
    for (int x = 0; x < s.width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x);
      // Written byte by byte in the order PNG_FORMAT_RGBA names, independent of the host's byte
      // order.
      rgba[4 * i] = static_cast<png_byte>(src[x] >> 16);
      rgba[4 * i + 1] = static_cast<png_byte>(src[x] >> 8);
      rgba[4 * i + 2] = static_cast<png_byte>(src[x]);
      rgba[4 * i + 3] = alpha.empty() ? 255 : alpha[i];
    }
  }
  // Zeroed because libpng requires a null opaque pointer at the start.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(s.width);
  image.height = static_cast<png_uint_32>(s.height);
  image.format = PNG_FORMAT_RGBA;
  // Once for the size, once for the bytes.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
  std::vector<unsigned char> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
  // The second call sets size to the bytes actually written.
  out.resize(size);
  return out;
}

}  // namespace platform::image
