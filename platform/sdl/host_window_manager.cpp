// Kept apart: the X11 headers define names (None, Window, Bool) that clash
// with the platform's own.
#include "platform/sdl/host_window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

// Whether an X display runs a window manager (_NET_SUPPORTING_WM_CHECK on
// the root window). Without one (Xvfb) nobody hands the focus around, so
// the program counts as holding it whatever X says. libX11 is reached
// through SDL's loader, as SDL itself does.
bool HostHasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem != SDL_SYSWM_X11) return true;
  void* lib = SDL_LoadObject("libX11.so.6");
  if (!lib) return true;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetProperty = int (*)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                              unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  using Root = ::Window (*)(Display*);
  auto intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(lib, "XInternAtom"));
  auto get = reinterpret_cast<GetProperty>(SDL_LoadFunction(lib, "XGetWindowProperty"));
  auto xfree = reinterpret_cast<Free>(SDL_LoadFunction(lib, "XFree"));
  auto root = reinterpret_cast<Root>(SDL_LoadFunction(lib, "XDefaultRootWindow"));
  bool has = true;
  if (intern && get && xfree && root) {
    Display* d = info.info.x11.display;
    const Atom check = intern(d, "_NET_SUPPORTING_WM_CHECK", True);
    has = false;
    if (check != None) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (get(d, root(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success) {
        has = count > 0;
        if (data) xfree(data);
      }
    }
  }
  SDL_UnloadObject(lib);
  return has;
#else
  return true;
#endif
}

}  // namespace platform
