// Kept apart: the X11 headers define names (None, Window, Bool) that clash
// with the platform's own.
#include "platform/sdl/host_window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// libX11 is reached through SDL's loader, as SDL itself does.
struct XLib {
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetProperty = int (*)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                              unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  using Root = ::Window (*)(Display*);
  using GetAttributes = Status (*)(Display*, ::Window, XWindowAttributes*);
  using Translate = Bool (*)(Display*, ::Window, ::Window, int, int, int*, int*, ::Window*);
  using Sync = int (*)(Display*, Bool);

  // A library or function that cannot be loaded leaves its pointer null, so each caller tests the
  // ones it needs before the first call.
  XLib() : lib(SDL_LoadObject("libX11.so.6")) {
    if (!lib) return;
    intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(lib, "XInternAtom"));
    get = reinterpret_cast<GetProperty>(SDL_LoadFunction(lib, "XGetWindowProperty"));
    xfree = reinterpret_cast<Free>(SDL_LoadFunction(lib, "XFree"));
    root = reinterpret_cast<Root>(SDL_LoadFunction(lib, "XDefaultRootWindow"));
    attributes = reinterpret_cast<GetAttributes>(SDL_LoadFunction(lib, "XGetWindowAttributes"));
    translate = reinterpret_cast<Translate>(SDL_LoadFunction(lib, "XTranslateCoordinates"));
    sync = reinterpret_cast<Sync>(SDL_LoadFunction(lib, "XSync"));
  }
  // The function pointers die with this handle, so an XLib has to outlive the last call made
  // through it.
  ~XLib() {
    if (lib) SDL_UnloadObject(lib);
  }
  // A copy would unload the same handle a second time.
  XLib(const XLib&) = delete;
  XLib& operator=(const XLib&) = delete;

  void* lib = nullptr;
  InternAtom intern = nullptr;
  GetProperty get = nullptr;
  Free xfree = nullptr;
  Root root = nullptr;
  GetAttributes attributes = nullptr;
  Translate translate = nullptr;
  Sync sync = nullptr;
};

bool X11Info(SDL_Window* window, SDL_SysWMinfo* info) {
  // SDL compares this version with its own before it fills in the rest, so it must be set before
  // the call.
  SDL_VERSION(&info->version);
  return SDL_GetWindowWMInfo(window, info) && info->subsystem == SDL_SYSWM_X11;
}
#endif

}  // namespace

// Whether an X display runs a window manager (_NET_SUPPORTING_WM_CHECK on
// the root window). Without one (Xvfb) nobody hands the focus around, so
// the program counts as holding it whatever X says.
bool HostHasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // Where X cannot be asked, the answer is that a window manager runs; only an X server that was
  // really asked can yield false.
  if (!X11Info(window, &info)) return true;
  XLib x;
  if (!x.intern || !x.get || !x.xfree || !x.root) return true;
  Display* d = info.info.x11.display;
  // True asks for the atom only if it exists already. None then means that no client has ever
  // named it on this server, so no property can carry it.
  const Atom check = x.intern(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool has = false;
  // One item is enough, since only its presence counts. A property that is absent or of another
  // type still returns Success, but with a count of 0.
  if (x.get(d, x.root(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success) {
    has = count > 0;
    // Xlib allocates the buffer even for an empty property, so it is freed whatever the count.
    if (data) x.xfree(data);
  }
  return has;
#else
  (void)window;
  return true;
#endif
}

std::optional<Rect> HostWindowRect(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!X11Info(window, &info)) return std::nullopt;
  XLib x;
  if (!x.root || !x.attributes || !x.translate || !x.sync) return std::nullopt;
  Display* d = info.info.x11.display;
  // False keeps the events that are already queued; True would discard them before SDL has read
  // them.
  x.sync(d, False);
  XWindowAttributes a;
  int left = 0, top = 0;
  ::Window child = 0;
  // The attributes give a position relative to the parent, which may be a window manager's frame,
  // so the window's origin is translated to the root; only width and height come from the
  // attributes.
  if (!x.attributes(d, info.info.x11.window, &a) ||
      !x.translate(d, info.info.x11.window, x.root(d), 0, 0, &left, &top, &child))
    return std::nullopt;
  // Right and bottom are exclusive: an 800×600 window at (100, 50) gives {100, 50, 900, 650}.
  return Rect{left, top, left + a.width, top + a.height};
#else
  (void)window;
  return std::nullopt;
#endif
}

}  // namespace platform
