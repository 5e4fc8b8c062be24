#include "platform/system/windows_version.h"

namespace platform::system {

// Windows 98 Second Edition.
std::optional<WindowsVersion> GetWindowsVersion() { return WindowsVersion{4, 10, 2222, false}; }

}  // namespace platform::system
