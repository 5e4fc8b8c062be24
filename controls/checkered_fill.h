#pragma once
// The checker of pressed scroll-bar tracks and similar 3-D surfaces.
#include <cstdint>

#include "platform/graphics/device_context.h"

// Fills r with colour a, then sets every second pixel of each row to colour b,
// from the row's left edge on the first row and one pixel further on the next.
void FillCheckered(platform::DeviceContext& dc, const platform::Rect& r, uint32_t a, uint32_t b);
