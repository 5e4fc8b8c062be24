#pragma once
// PNG files made in memory: a picture with its transparency as the bytes of
// an 8-bit RGBA PNG, for the desktop's icons.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/surface.h"

namespace platform::image {

// alpha: one per pixel, row by row from the top (0 transparent, 255 opaque),
// or empty for an opaque picture. Empty for an empty picture or an alpha of
// another size.
std::vector<unsigned char> EncodePng(const Surface& colours, std::span<const uint8_t> alpha);

}  // namespace platform::image
