#pragma once
// Reader of Windows icon and cursor files (.ico, .cur): the first image of the
// file, 1 to 32 bits per pixel, with its transparency.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/surface.h"

namespace platform::media {

struct IconPicture {
  Surface colours;             // 0x00RRGGBB
  std::vector<uint8_t> alpha;  // one per pixel, row by row from the top: 0 transparent, 255 opaque
  int bits_per_pixel = 0;
  bool cursor = false;
  int hot_x = 0, hot_y = 0;    // cursors only

  bool Transparent(int x, int y) const { return alpha[static_cast<size_t>(y) * colours.width + x] < 128; }
};

// Nothing, with the reason in error, for a file that is not a valid icon or
// cursor; the input is checked before anything is allocated or indexed.
std::optional<IconPicture> ReadIconFile(std::span<const unsigned char> bytes, std::string* error = nullptr);

}  // namespace platform::media
