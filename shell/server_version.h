#pragma once
// The class folder above the workplace folder and the check for a newer
// program on the server.
#include <string_view>

namespace platform {
class Window;
}

// ClassFolder := the workplace folder cut before its last "W"; when the server
// holds a later setup\velan.exe than the program folder's velan.exe, a notice.
// A folder without "W" or "CLASS" leaves ClassFolder empty and skips the check.
void CheckServerVersion(std::string_view workplace_folder, std::string_view program_folder, platform::Window* owner);
