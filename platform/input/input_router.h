#pragma once
// Turns the host's input (physical mouse and keys, from either back end) into
// window messages: hit testing with the disabled-window rule, capture,
// double clicks, focus, key state, layouts and the layout hot key.
#include "platform/graphics/geometry.h"

namespace platform {

enum class MouseButton { Left, Right };

// Screen coordinates. Input is queued as posted messages in arrival order.
void InjectMouseMove(Point screen);
void InjectMouseButton(MouseButton button, bool down, Point screen);
// A physical key, as its virtual-key code; repeat for auto-repeated presses.
void InjectKey(int vk, bool down, bool repeat = false);

// Double clicks: the second press within this time (ms) and distance.
int GetDoubleClickTime();
void SetDoubleClickTime(int ms);
inline constexpr int kDoubleClickWidth = 4;   // pixels around the first press
inline constexpr int kDoubleClickHeight = 4;

// Forgets held buttons and the double-click state (tests).
void ResetInput();

}  // namespace platform
