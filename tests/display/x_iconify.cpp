// Kept apart: the X11 headers define names (None, Window, Bool) that clash
// with the platform's own.
#include "tests/display/x_iconify.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace display_testing {

bool IconifyActiveWindow(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  const Window root = DefaultRootWindow(d);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window active = 0;
  if (XGetWindowProperty(d, root, XInternAtom(d, "_NET_ACTIVE_WINDOW", False), 0, 1, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data && count == 1)
    active = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  const bool ok = active != 0 && XIconifyWindow(d, active, DefaultScreen(d)) != 0;
  XSync(d, False);
  XCloseDisplay(d);
  return ok;
}

}  // namespace display_testing
