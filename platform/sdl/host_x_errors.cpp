// Kept apart: the X11 headers define names (None, Window, Bool) that clash
// with the platform's own.
#include "platform/sdl/host_x_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xproto.h>
#endif
#include <unistd.h>

#include <atomic>

#include "platform/system/process_exit.h"
#include "platform/system/termination.h"

namespace platform {

namespace {
std::atomic<bool> g_gone{false};
std::atomic<bool> g_lost{false};
void (*g_leave)() = nullptr;
}  // namespace

bool HostWindowGone() { return g_gone.load(); }
bool HostConnectionLost() { return g_lost.load(); }

void HostWindowDestroyed() {
  if (g_gone.exchange(true)) return;
  // The way out runs on a connection whose window is gone; should any of it
  // hang there, the process ends all the same.
  EndWithin(3000, 1, "the program's window is gone and its way out does not end");
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler g_previous_handler = nullptr;
::Window g_own = 0;

// The program's own window destroyed by another client answers every
// request about it (the pixels' upload, a new GC on it) with BadWindow or
// BadDrawable; the errors after that (about what was made on it) are the
// same loss. None of them is a reason to end through Xlib's handler.
bool AboutGoneOwnWindow(const XErrorEvent* e) {
  if (HostWindowGone()) return true;
  if (g_own == 0 || e->resourceid != g_own || (e->error_code != BadWindow && e->error_code != BadDrawable))
    return false;
  HostWindowDestroyed();
  return true;
}

// A window that is destroyed or unmapped while a request about it is on its
// way (the window manager's own frame, a window of ours at the end) answers
// with BadWindow, with BadDrawable for the geometry or the pixels asked of it,
// with BadMatch for the focus given to it; Xlib's default would end the
// process for these. Any other error is a real fault and goes on to the
// handler that was there before (SDL's, then Xlib's).
int IgnoreGoneWindows(Display* display, XErrorEvent* e) {
  if (AboutGoneOwnWindow(e)) return 0;
  if (e->error_code == BadWindow) return 0;
  if (e->error_code == BadDrawable &&
      (e->request_code == X_GetGeometry || e->request_code == X_PutImage || e->request_code == X_GetImage ||
       e->request_code == X_CopyArea))
    return 0;
  if (e->error_code == BadMatch && e->request_code == X_SetInputFocus) return 0;
  return g_previous_handler ? g_previous_handler(display, e) : 0;
}

// Xlib's default calls exit(), whose handlers tear SDL down over the dead
// connection and may never come back. Nothing can be shown any more, yet a
// run can be saved and the session closed: the way out runs from here, as
// for a window that has gone, and never returns into Xlib. Whatever asks the
// X server again on that way comes back here and ends the process at once.
int ConnectionLost(Display*) {
  static const char said[] = "the X server connection is lost\n";
  if (write(STDERR_FILENO, said, sizeof said - 1) < 0) {
  }
  if (g_lost.exchange(true) || !g_leave || !TerminationSignalsCaught()) _exit(1);
  g_gone = true;
  EndWithin(3000, 1, "the way out without the X server does not end");
  g_leave();
  _exit(1);
}

}  // namespace
#endif

void GuardHostConnection(SDL_Window* window, void (*leave)()) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  g_own = info.info.x11.window;
  g_gone = false;
  g_leave = leave;
  // libX11 is reached through SDL's loader, as SDL itself does; the library
  // stays loaded with SDL's own handle on it.
  void* lib = SDL_LoadObject("libX11.so.6");
  if (!lib) return;
  using IOErrorHandler = int (*)(Display*);
  auto set_error = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(SDL_LoadFunction(lib, "XSetErrorHandler"));
  auto set_io_error =
      reinterpret_cast<IOErrorHandler (*)(IOErrorHandler)>(SDL_LoadFunction(lib, "XSetIOErrorHandler"));
  if (set_error) {
    // Guarded twice, the guard must not become its own predecessor.
    const ErrorHandler previous = set_error(IgnoreGoneWindows);
    if (previous != IgnoreGoneWindows) g_previous_handler = previous;
  }
  if (set_io_error) set_io_error(ConnectionLost);
#else
  (void)window;
  (void)leave;
#endif
}

}  // namespace platform
