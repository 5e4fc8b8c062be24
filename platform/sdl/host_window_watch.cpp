// Kept apart: the X11 headers define names (None, Window, Bool) that clash
// with the platform's own.
#include "platform/sdl/host_window_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/host_x_errors.h"

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

struct Watch {
  using SetInputFocus = int (*)(Display*, ::Window, int, Time);
  using GetInputFocus = int (*)(Display*, ::Window*, int*);
  using GetWindowAttributes = int (*)(Display*, ::Window, XWindowAttributes*);
  using SelectInput = int (*)(Display*, ::Window, long);
  void* lib = nullptr;
  SetInputFocus set_focus = nullptr;
  GetInputFocus get_focus = nullptr;
  ::Window window = 0;
  bool take_focus = false;
  bool obscured = false;
};
Watch g_watch;

void TakeFocus(Display* d, Time time) {
  if (g_watch.set_focus) g_watch.set_focus(d, g_watch.window, RevertToParent, time);
}

// SDL hands every X event on as SDL_SYSWMEVENT as well; they are read here,
// as SDL reads them, and go no further.
int SDLCALL OnEvent(void*, SDL_Event* e) {
  if (e->type != SDL_SYSWMEVENT) return 1;
  const SDL_SysWMmsg* m = e->syswm.msg;
  if (!m || m->subsystem != SDL_SYSWM_X11 || HostWindowGone()) return 0;
  const XEvent& x = m->msg.x11.event;
  switch (x.type) {
    case DestroyNotify:
      if (x.xdestroywindow.window == g_watch.window) HostWindowDestroyed();
      break;
    case VisibilityNotify:
      if (x.xvisibility.window == g_watch.window) g_watch.obscured = x.xvisibility.state == VisibilityFullyObscured;
      break;
    case UnmapNotify:
      // Mapped again, it is told anew; until then the map state says it all.
      if (x.xunmap.window == g_watch.window) g_watch.obscured = false;
      break;
    case MapNotify:
      // SDL gives the focus only to a window it maps itself; one that another
      // client unmapped and mapped again would keep none (RevertToNone).
      if (g_watch.take_focus && x.xmap.window == g_watch.window) TakeFocus(x.xmap.display, CurrentTime);
      break;
    case ButtonPress:
      if (g_watch.take_focus && x.xbutton.window == g_watch.window && g_watch.get_focus) {
        ::Window focus = 0;
        int revert = 0;
        g_watch.get_focus(x.xbutton.display, &focus, &revert);
        if (focus != g_watch.window) TakeFocus(x.xbutton.display, x.xbutton.time);
      }
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace
#endif

void WatchHostWindow(SDL_Window* window, bool take_focus) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // libX11 is reached through SDL's loader, as SDL itself does.
  if (!g_watch.lib) g_watch.lib = SDL_LoadObject("libX11.so.6");
  if (!g_watch.lib) return;
  g_watch.set_focus = reinterpret_cast<Watch::SetInputFocus>(SDL_LoadFunction(g_watch.lib, "XSetInputFocus"));
  g_watch.get_focus = reinterpret_cast<Watch::GetInputFocus>(SDL_LoadFunction(g_watch.lib, "XGetInputFocus"));
  g_watch.window = info.info.x11.window;
  g_watch.take_focus = take_focus;
  g_watch.obscured = false;
  // SDL does not ask for the window's visibility; it is asked for beside
  // what SDL does ask for.
  auto get_attributes =
      reinterpret_cast<Watch::GetWindowAttributes>(SDL_LoadFunction(g_watch.lib, "XGetWindowAttributes"));
  auto select_input = reinterpret_cast<Watch::SelectInput>(SDL_LoadFunction(g_watch.lib, "XSelectInput"));
  XWindowAttributes a{};
  if (get_attributes && select_input && get_attributes(info.info.x11.display, g_watch.window, &a))
    select_input(info.info.x11.display, g_watch.window, a.your_event_mask | VisibilityChangeMask);
  SDL_SetEventFilter(OnEvent, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
  (void)window;
  (void)take_focus;
#endif
}

void StopWatchingHostWindow() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!g_watch.window) return;
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  SDL_SetEventFilter(nullptr, nullptr);
  g_watch.window = 0;
  g_watch.obscured = false;
#endif
}

bool HostWindowObscured() {
#if defined(SDL_VIDEO_DRIVER_X11)
  return g_watch.window != 0 && g_watch.obscured;
#else
  return false;
#endif
}

}  // namespace platform
