/*
 * Takes the display mode and the screen saver for a run and gives them back. Each taker notes in a
 * flag what it took and then has GuardDesktop register the give-back for the process's exit. The
 * give-back tests and clears those flags, so it may run during the session and again at exit.
 */
#include "engine/screen/display_takeover.h"

#include "platform/window/screen.h"
#include "platform/input/cursor.h"
#include "platform/system/process_exit.h"

uint8_t DisplayModeChanged = 0;

namespace {

bool saver_taken = false;
int saver_timeout = 0;  // seconds
bool restore_registered = false;

}  // namespace

void GuardDesktop() {
  if (restore_registered) return;
  // Marked only once registered: a registration that fails for want of memory
  // is tried again by the next taker.
  platform::AddExitRestore([] {
    // Cleared first, so that anything taken after this restore registers it again.
    restore_registered = false;
    GiveDesktopBack();
  });
  restore_registered = true;
}

platform::Size ReportedScreenSize() { return platform::GetScreenSize(); }

bool DisplayNeedsSwitch() { return ReportedScreenSize() != platform::Size{800, 600}; }

bool SwitchTo800x600() {
  unsigned refresh = 60;  // unsigned, as the modes report it: a lower rate never wins
  for (int i = 0;; ++i) {
    const std::optional<platform::DisplayMode> mode = platform::EnumDisplayModes(i);
    if (!mode) break;
    if (mode->width == 800 && mode->height == 600 && static_cast<unsigned>(mode->refresh_hz) > refresh)
      refresh = static_cast<unsigned>(mode->refresh_hz);
  }
  if (!platform::ChangeDisplayMode({800, 600, 16, static_cast<int>(refresh)})) return false;
  DisplayModeChanged = 1;
  GuardDesktop();
  return true;
}

void GiveDisplayModeBack() {
  if (DisplayModeChanged != 1) return;
  platform::RestoreDisplayMode();
  DisplayModeChanged = 0;
}

int TakeScreenSaver() {
  // Asking the system again would find the saver off and return 0, losing the time-out kept from
  // the first call.
  if (saver_taken) return saver_timeout;
  if (!platform::GetScreenSaverActive()) return 0;
  saver_taken = true;
  saver_timeout = platform::GetScreenSaverTimeout();
  platform::SetScreenSaverActive(false);
  GuardDesktop();
  return saver_timeout;
}

void GiveDesktopBack() {
  GiveDisplayModeBack();
  if (saver_taken) {
    platform::SetScreenSaverActive(true);
    platform::SetScreenSaverTimeout(saver_timeout);
    saver_taken = false;
  }
  // Done whatever the flags say, because no flag records a cursor clip.
  platform::ClipCursor({});
}
