#pragma once
// The version the programs' start-up check asks for. The system runs on its own
// platform layer, so the answer is fixed: the Windows the programs were made for.
#include <cstdint>
#include <optional>

namespace platform::system {

struct WindowsVersion {
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  bool nt = false;  // the NT line rather than the 95/98 one
};

std::optional<WindowsVersion> GetWindowsVersion();

}  // namespace platform::system
