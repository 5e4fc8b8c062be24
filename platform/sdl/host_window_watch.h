#pragma once
// What other X clients do to the program's window, past what SDL tells of
// it: its destruction (the window is gone, see host_x_errors.h), and where no
// window manager hands the focus around, its map and a click into it, after
// which the window takes the keyboard's focus itself; and whether other
// windows cover all of it.

struct SDL_Window;

namespace platform {

// Listens to the window's X events from now on (nothing on another video
// driver); take_focus where no window manager runs.
void WatchHostWindow(SDL_Window* window, bool take_focus);
void StopWatchingHostWindow();

// The X server said that nothing of the mapped window can be seen (other
// windows cover it whole); false where that is not known.
bool HostWindowObscured();

}  // namespace platform
