#pragma once
// Drawing of a scroll bar's arrows, track and thumb, for the scroll bar control
// and the controls that carry one.
#include "platform/graphics/device_context.h"
#include "platform/widgets/scroll_bar_geometry.h"

namespace platform {

// pressed: the part held down now (drawn pushed in).
void PaintScrollBar(DeviceContext& dc, const Rect& r, bool vertical, const ScrollRange& range, bool enabled,
                    ScrollPart pressed);

}  // namespace platform
