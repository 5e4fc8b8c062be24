#pragma once
// What the program does when the X server fails it: a request about a window
// that has gone already is no reason to end, a connection that is lost (a
// log-out, a crashed X session) ends the process at once, and the program's
// own window destroyed by another client is found out, never an end through
// Xlib's handler.

struct SDL_Window;

namespace platform {

// Installs both handlers on the X display that the window lives on; nothing
// on another video driver. The window is the program's own from then on.
void GuardHostConnection(SDL_Window* window);

// Whether the program's window has gone from the X server (another client
// destroyed it): said by an error about the window itself or by its
// destruction's notice. From then on no error on its connection counts.
bool HostWindowGone();
// The notice of the destruction came; the process's way out is bounded from
// here on (a few seconds).
void HostWindowDestroyed();

}  // namespace platform
