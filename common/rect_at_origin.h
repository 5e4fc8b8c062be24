#pragma once
// A rectangle moved to (0, 0) with its size kept.
#include "platform/graphics/geometry.h"

inline platform::Rect RectAtOrigin(const platform::Rect& r) { return {0, 0, r.right - r.left, r.bottom - r.top}; }
