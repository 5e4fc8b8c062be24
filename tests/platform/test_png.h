#pragma once
// PNG files for the tests: reading reference pictures and writing screenshots
// that a person can look at.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/surface.h"

namespace testpng {

struct Picture {
  platform::Surface colours;   // 0x00RRGGBB
  std::vector<uint8_t> alpha;  // per pixel
};

std::optional<Picture> Read(const std::string& path);
bool Write(const std::string& path, const platform::Surface& surface);
// The folder under the build tree where tests leave their screenshots.
std::string ArtefactFolder();

}  // namespace testpng
