#pragma once
// Screenshots of the composed screen as PNG or BMP files (paths are host
// paths, UTF-8).
#include <cstddef>
#include <string>

#include "platform/graphics/surface.h"

namespace platform {

bool WritePng(const Surface& s, const std::string& path);
bool WriteBmp(const Surface& s, const std::string& path);

}  // namespace platform
