#pragma once
// Reader of AVI clips (RIFF) of the kind the animation control plays: one video
// stream of 8-bit frames, uncompressed or RLE8, or 24-bit uncompressed frames.
// Other streams (sound) are skipped.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/surface.h"

namespace platform::media {

struct AviClip {
  int width = 0;
  int height = 0;
  uint32_t microseconds_per_frame = 0;
  std::vector<Surface> frames;  // decoded, in order
};

// Limits that keep a corrupt or hostile file from taking the memory.
inline constexpr int kAviMaxSide = 1024;
inline constexpr size_t kAviMaxFrames = 4096;
inline constexpr uint64_t kAviMaxPixels = 64ull << 20;  // all frames together

std::optional<AviClip> ReadAviClip(std::span<const unsigned char> bytes, std::string* error = nullptr);

// Decodes one RLE8 frame onto picture (bottom-up coordinates as the format has
// them): runs and literal stretches replace pixels, skips keep them. False when
// the data is malformed or runs off the picture.
bool DecodeRle8(std::span<const unsigned char> data, std::span<const uint32_t> palette, Surface& picture);

}  // namespace platform::media
