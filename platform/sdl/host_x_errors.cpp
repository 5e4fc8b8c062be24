// Kept apart: the X11 headers define names (None, Window, Bool) that clash
// with the platform's own.
#include "platform/sdl/host_x_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// A window that is destroyed while a request about it is on its way (the
// window manager's own frame, a window of ours at the end) answers with
// BadWindow; Xlib's default would end the process for it.
int IgnoreProtocolError(Display*, XErrorEvent*) { return 0; }

// Xlib's default calls exit(), whose handlers tear SDL down over the dead
// connection and may never come back; nothing can be shown any more, so the
// process ends here, without them.
int ConnectionLost(Display*) {
  static const char said[] = "the X server connection is lost\n";
  if (write(STDERR_FILENO, said, sizeof said - 1) < 0) {
  }
  _exit(1);
}

}  // namespace
#endif

void GuardHostConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // libX11 is reached through SDL's loader, as SDL itself does; the library
  // stays loaded with SDL's own handle on it.
  void* lib = SDL_LoadObject("libX11.so.6");
  if (!lib) return;
  using ErrorHandler = int (*)(Display*, XErrorEvent*);
  using IOErrorHandler = int (*)(Display*);
  auto set_error = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(SDL_LoadFunction(lib, "XSetErrorHandler"));
  auto set_io_error =
      reinterpret_cast<IOErrorHandler (*)(IOErrorHandler)>(SDL_LoadFunction(lib, "XSetIOErrorHandler"));
  if (set_error) set_error(IgnoreProtocolError);
  if (set_io_error) set_io_error(ConnectionLost);
#else
  (void)window;
#endif
}

}  // namespace platform
