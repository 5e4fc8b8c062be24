#pragma once
// Whether the host display runs a window manager that hands the focus around.
struct SDL_Window;

namespace platform {

bool HostHasWindowManager(SDL_Window* window);

}  // namespace platform
