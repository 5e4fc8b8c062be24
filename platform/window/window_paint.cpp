// Hands a paint to the window's Paint with a device context over its picture:
// logical (0, 0) is the client area's corner, clipped to the area being painted.
#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

namespace platform {

void CallPaint(Window& w, bool erase, const Rect& rect) {
  DeviceContext dc(w.WindowSurface());
  dc.SetOrigin(w.ClientOrigin());
  dc.SetClipRect(rect.Intersect(w.GetClientRect()));
  w.Paint(dc, erase, rect);
}

}  // namespace platform

namespace platform {

std::unique_ptr<DeviceContext> ClientDeviceContext(Window& w) {
  auto dc = std::make_unique<DeviceContext>(w.WindowSurface());
  dc->SetOrigin(w.ClientOrigin());
  dc->SetClipRect(w.GetClientRect());
  return dc;
}

}  // namespace platform
