// Hands a paint to the window's Paint with a device context over its picture.
#include "platform/window/window.h"

namespace platform {

void CallPaint(Window& w, bool erase, const Rect& rect) {
  (void)w;
  (void)erase;
  (void)rect;
}

}  // namespace platform
