/*
 * Moves pictures between PNG files and 0x00RRGGBB surface pixels through libpng's simplified API.
 * Read separates a file into colours and a parallel alpha plane, and gives nullopt when libpng
 * reports a failure. Write packs a surface into three bytes a pixel, so the top byte of a pixel is
 * dropped.
 */
#include "tests/platform/test_png.h"

#include <png.h>

#include <filesystem>

namespace testpng {

std::optional<Picture> Read(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Must follow the header read, which fills in the file's own format, and precede PNG_IMAGE_SIZE,
  // which depends on it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return std::nullopt;
  Picture p;
  p.colours = platform::Surface(static_cast<int>(image.width), static_cast<int>(image.height));
  p.alpha.resize(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < p.alpha.size(); ++i) {
    // Bytes 12 34 56 80 (hex) give colour 0x123456 and alpha 0x80.
    p.colours.pixels[i] = (uint32_t{rgba[4 * i]} << 16) | (uint32_t{rgba[4 * i + 1]} << 8) | rgba[4 * i + 2];
    p.alpha[i] = rgba[4 * i + 3];
  }
  return p;
}

bool Write(const std::string& path, const platform::Surface& s) {
  std::vector<uint8_t> rgb(static_cast<size_t>(s.width) * s.height * 3);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      uint32_t c = s.Row(y)[x];
      size_t i = (static_cast<size_t>(y) * s.width + x) * 3;
      rgb[i] = (c >> 16) & 0xFF;
      rgb[i + 1] = (c >> 8) & 0xFF;
      rgb[i + 2] = c & 0xFF;
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(s.width);
  image.height = static_cast<png_uint_32>(s.height);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that the rows are tightly packed, as the loop above lays them
  // out.
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

std::string ArtefactFolder() {
  std::string dir = std::string(VELAN_BINARY_DIR) + "/test-artefacts";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace testpng
