#pragma once
// Window pictures with a title bar: finding a caption by its frame pixels and
// redrawing it in the inactive colours, on the picture alone.
#include <cstddef>
#include <cstdint>

#include "platform/graphics/surface.h"

namespace engine {

// The sampled screen colours that a simulated window frame is drawn in.
struct FrameColours {
  uint32_t lt_gray = 0;
  uint32_t white = 0;
  uint32_t gray = 0;
  uint32_t navy = 0;
};

// Rows of a window picture that hold its frame and caption; undoing the dimming
// reloads these rows from the picture file.
inline constexpr int kCaptionRows = 23;

// Whether the picture begins with a window frame whose caption has colour
// `caption`: light grey, white and light grey edge columns, then the caption.
bool HasCaption(const platform::Surface& picture, uint32_t caption, const FrameColours& colours);

// Turns the navy caption of the first `width` columns grey and its white title
// text light grey; whatever interrupts the caption (buttons, an icon) and the
// white right after it stay until the next navy pixel.
void DimCaptionPixels(platform::Surface& picture, int width, const FrameColours& colours);

}  // namespace engine
