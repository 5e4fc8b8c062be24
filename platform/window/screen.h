#pragma once
// The display as the program sees it: its size, the display modes, the kiosk
// calls of the training screen, and a readable copy of what is on screen.
#include <cstddef>
#include <optional>

#include "platform/driver/driver.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/surface.h"

namespace platform {

class Window;

// The display's size before a mode switch, the mode's size after it.
Size GetScreenSize();

// Display modes of the primary display, from 0 up; nullopt past the last.
std::optional<DisplayMode> EnumDisplayModes(int index);
// A dynamic change, never stored; given back by RestoreDisplayMode and at exit.
bool ChangeDisplayMode(const DisplayMode& mode);
void RestoreDisplayMode();
bool DisplayModeSwitched();

bool GetScreenSaverActive();
void SetScreenSaverActive(bool on);
int GetScreenSaverTimeout();  // seconds
void SetScreenSaverTimeout(int seconds);
void ShowTaskBar(bool show);

// Forgets a mode switch without giving it back (a new driver; tests).
void ResetDisplayState();

// A copy of the composed screen: every visible window in window order.
Surface ScreenSurface();
// What the display shows of one window where nothing covers it: the window
// with its shown children, at the window's size.
Surface WindowSurfaceWithChildren(Window& w);

}  // namespace platform
