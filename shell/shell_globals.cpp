/*
 * Defines the shell's shared state with its start values; status text is dropped while
 * StatusGadget is null.
 */
#include "shell/shell_globals.h"

#include "platform/widgets/bars.h"

FixedString<10> SettingsLine;
uint8_t FallbackNoServer = 0;
uint8_t FallbackNoJDat = 0;
int32_t TextHeight = 16;
uint8_t ScrnActive = 0;
platform::TStatusBar* StatusGadget = nullptr;

void SetStatusText(std::string_view text1251) {
  if (StatusGadget) StatusGadget->SetText(0, text1251);
}
