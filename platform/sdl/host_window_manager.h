#pragma once
// What the host's window system says of the program's window, past what SDL
// believes of it: whether a window manager runs, and where the window really is.
#include <optional>

#include "platform/graphics/geometry.h"

struct SDL_Window;

namespace platform {

// Whether the host display runs a window manager that hands the focus around.
bool HostHasWindowManager(SDL_Window* window);

// The window's client area on the display, as the X server has it; nullopt
// where it cannot be asked (another video driver).
std::optional<Rect> HostWindowRect(SDL_Window* window);

}  // namespace platform
