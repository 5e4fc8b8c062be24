#pragma once
// The caret: one per program, owned by the window that created it; it blinks
// at the system rate and is drawn inverted over the composed screen.
#include "platform/graphics/geometry.h"

namespace platform {

class Window;

// Created hidden (as the system's is); ShowCaret makes it visible.
void CreateCaret(Window* owner, int width, int height);
void DestroyCaret();
// Show and hide nest: each hide needs a show.
void ShowCaret(Window* owner);
void HideCaret(Window* owner);
void SetCaretPos(Point client);
Point GetCaretPos();
int GetCaretBlinkTime();
void SetCaretBlinkTime(int ms);  // 0 or less: no blinking
Window* CaretOwner();

}  // namespace platform
