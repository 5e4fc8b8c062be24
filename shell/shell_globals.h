#pragma once
// The shell's single-instance state that its windows and commands share.
#include <cstdint>
#include <string_view>

#include "common/fixed_string.h"

namespace platform {
class TStatusBar;
}

// Line 1 of velan.cfg cut to 9 characters.
extern FixedString<10> SettingsLine;
// Fallback A: the server could not be reached at start-up.
extern uint8_t FallbackNoServer;
// Fallback B: j.dat was missing and the student chose to work locally.
extern uint8_t FallbackNoJDat;
// Character height of the screen's default font, measured once.
extern int32_t TextHeight;
// A run is up.
extern uint8_t ScrnActive;
// The status bar that holds the shell's one text gadget.
extern platform::TStatusBar* StatusGadget;

// The status bar's text (gadget 0).
void SetStatusText(std::string_view text1251);
