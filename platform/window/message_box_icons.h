#pragma once
// The four standard icons of message boxes, each its own 32 x 32 picture:
// information (a white "i" on a blue disc), question (a blue "?" on a white
// disc), exclamation (a black "!" on a yellow triangle), stop (a white cross
// on a red disc).
#include "platform/graphics/geometry.h"
#include "platform/graphics/surface.h"
#include "platform/window/message_box.h"

namespace platform {

inline constexpr int kMessageBoxIconSize = 32;

// Draws icon with its top-left corner at at; None draws nothing. Pixels
// outside the picture's shape are left as they are.
void DrawMessageBoxIcon(Surface& s, Point at, MessageBoxIcon icon);

}  // namespace platform
