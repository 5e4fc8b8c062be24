#pragma once
// What a task bar does to a window: iconify it from another X client.
#include <string>

namespace display_testing {

// Asks the window manager of the display to iconify its active window, as a
// client of its own; false when there is no active window.
bool IconifyActiveWindow(const std::string& display);

}  // namespace display_testing
