#pragma once
// What the program does when the X server fails it: a request about a window
// that has gone already is no reason to end, a connection that is lost (a
// log-out, a crashed X session) goes the way out that keeps the session's
// files where the program asks for it (else the process ends at once), and
// the program's own window destroyed by another client is found out, never an
// end through Xlib's handler.

struct SDL_Window;

namespace platform {

// Installs both handlers on the X display that the window lives on; nothing
// on another video driver. The window is the program's own from then on.
// leave runs, within Xlib's handler of the lost connection, what remains of
// the program without its X server, and never returns; null, or a program
// that catches no termination signals, ends the process at once there.
void GuardHostConnection(SDL_Window* window, void (*leave)() = nullptr);

// Whether the program's window has gone from the X server (another client
// destroyed it): said by an error about the window itself or by its
// destruction's notice. From then on no error on its connection counts.
bool HostWindowGone();
// The notice of the destruction came; the process's way out is bounded from
// here on (a few seconds).
void HostWindowDestroyed();
// The X server's connection is lost (the window has gone with it).
bool HostConnectionLost();

}  // namespace platform
