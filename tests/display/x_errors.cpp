// Kept apart: the X11 headers define names (None, Window, Bool) that clash
// with the platform's own.
#include "tests/display/x_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace display_testing {

namespace {

// Set only while ProvokeXErrors makes its requests; Record drops the errors of every other
// connection.
Display* g_watched = nullptr;
std::vector<std::string> g_seen;

// Xlib's text for an error starts with its name, so "BadWindow (invalid Window parameter)" is kept
// as "BadWindow"; a text without a space is kept whole.
int Record(Display* d, XErrorEvent* e) {
  if (d != g_watched) return 0;
  char text[128] = {};
  XGetErrorText(d, e->error_code, text, sizeof text);
  std::string name(text);
  g_seen.push_back(name.substr(0, name.find(' ')));
  return 0;
}

}  // namespace

void RecordXErrors() { XSetErrorHandler(Record); }

std::vector<std::string> ProvokeXErrors(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {"not an X11 window"};
  Display* d = info.info.x11.display;
  // Errors of earlier requests come in here, before the watch starts, and so stay out of the list.
  XSync(d, False);
  g_watched = d;
  g_seen.clear();
  const ::Window root = DefaultRootWindow(d);
  const ::Window gone = XCreateSimpleWindow(d, root, 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(d, gone);
  XMapWindow(d, gone);
  ::Window r = 0;
  int x = 0, y = 0;
  unsigned int w = 0, h = 0, border = 0, depth = 0;
  XGetGeometry(d, gone, &r, &x, &y, &w, &h, &border, &depth);
  const ::Window hidden = XCreateSimpleWindow(d, root, 0, 0, 10, 10, 0, 0, 0);
  XSetInputFocus(d, hidden, RevertToParent, CurrentTime);
  XDestroyWindow(d, hidden);
  XCreatePixmap(d, root, 0, 0, static_cast<unsigned>(DefaultDepth(d, DefaultScreen(d))));
  // Requests without a reply report their errors late; this round trip delivers them while
  // g_watched is still set.
  XSync(d, False);
  g_watched = nullptr;
  return g_seen;
}

}  // namespace display_testing
