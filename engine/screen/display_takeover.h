#pragma once
// What the training screen takes from the desktop (display mode, screen saver,
// cursor clip) and the one routine that gives it all back, also on every direct
// exit of the process.
#include <cstdint>

#include "platform/graphics/geometry.h"

// 1 after a screen has switched the display mode, until it is given back.
extern uint8_t DisplayModeChanged;

// The display size the system reports now: the desktop's, or 800 x 600 while
// the screen has switched the mode.
platform::Size ReportedScreenSize();

// The display needs the switch to 800 x 600: it is not that size already. A
// desktop 800 wide yet shorter (a window under a title bar) is switched too.
bool DisplayNeedsSwitch();

// 800 x 600 at the highest refresh rate the display offers for it (60 at least);
// false, with nothing changed, when the display refuses.
bool SwitchTo800x600();
void GiveDisplayModeBack();

// Switches the screen saver off for the run when it is on; what it was is kept
// for the give-back.
// Returns the time-out in seconds, 0 when the screen saver was off.
int TakeScreenSaver();

// Makes sure that the process's exit gives the desktop back (also for the
// cursor clip, which the screen takes first).
void GuardDesktop();

// Display mode, screen saver and a free cursor; each only when it was taken,
// so running it twice changes nothing more. Registered as the process's exit
// restore the first time anything is taken.
void GiveDesktopBack();
