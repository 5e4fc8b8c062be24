#pragma once
// What the program does when the X server fails it: a request about a window
// that has gone already is no reason to end, and a connection that is lost
// (a log-out, a crashed X session) ends the process at once.

struct SDL_Window;

namespace platform {

// Installs both handlers on the X display that the window lives on; nothing
// on another video driver.
void GuardHostConnection(SDL_Window* window);

}  // namespace platform
