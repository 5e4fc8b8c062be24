/*
 * Passes display, screen saver and taskbar calls to the driver and remembers what the program
 * changed. The setters share one DisplayState and register an exit callback that puts the changes
 * back. The surface functions at the end read composed pictures from the window system instead.
 */
#include "platform/window/screen.h"

#include "platform/system/process_exit.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

struct DisplayState {
  std::optional<DisplayMode> switched;
  bool restore_registered = false;
  // The screen saver as the program found it, when it changed it.
  std::optional<bool> saver_before;
  // Empty until the program first changes the timeout, so exit leaves an untouched setting alone.
  std::optional<int> timeout_before;
  bool taskbar_hidden = false;
};

DisplayState& State() {
  static DisplayState s;
  return s;
}

// Whatever the program changed goes back at exit, whichever way it leaves.
void RegisterRestore() {
  DisplayState& s = State();
  if (s.restore_registered) return;
  s.restore_registered = true;
  AddExitRestore([] {
    DisplayState& st = State();
    if (!DriverInstalled()) return;
    Driver& d = CurrentDriver();
    if (st.switched) {
      d.RestoreDisplayMode();
      st.switched.reset();
    }
    if (st.timeout_before) d.SetScreenSaverTimeout(*st.timeout_before);
    if (st.saver_before) d.SetScreenSaverActive(*st.saver_before);
    if (st.taskbar_hidden) d.ShowTaskBar(true);
    // This clears restore_registered as well, so a change made after the callback has run
    // registers it anew.
    st = DisplayState{};
  });
}

}  // namespace

Size GetScreenSize() {
  const DisplayState& s = State();
  if (s.switched) return {s.switched->width, s.switched->height};
  return CurrentDriver().DesktopSize();
}

std::optional<DisplayMode> EnumDisplayModes(int index) { return CurrentDriver().EnumDisplayMode(index); }

bool ChangeDisplayMode(const DisplayMode& mode) {
  // A refused mode leaves the recorded state, and so GetScreenSize, as it was.
  if (!CurrentDriver().SetDisplayMode(mode)) return false;
  State().switched = mode;
  RegisterRestore();
  WindowSystem::Get().MarkDirty();
  return true;
}

void RestoreDisplayMode() {
  DisplayState& s = State();
  if (!s.switched) return;
  CurrentDriver().RestoreDisplayMode();
  s.switched.reset();
  WindowSystem::Get().MarkDirty();
}

bool DisplayModeSwitched() { return State().switched.has_value(); }

bool GetScreenSaverActive() { return CurrentDriver().ScreenSaverActive(); }

void SetScreenSaverActive(bool on) {
  DisplayState& s = State();
  Driver& d = CurrentDriver();
  if (!s.saver_before) s.saver_before = d.ScreenSaverActive();
  RegisterRestore();
  d.SetScreenSaverActive(on);
}

int GetScreenSaverTimeout() { return CurrentDriver().ScreenSaverTimeout(); }

void SetScreenSaverTimeout(int seconds) {
  DisplayState& s = State();
  Driver& d = CurrentDriver();
  // Only the first call saves the value: if the program finds 600 and sets 0, then 300, exit still
  // gives back 600.
  if (!s.timeout_before) s.timeout_before = d.ScreenSaverTimeout();
  RegisterRestore();
  d.SetScreenSaverTimeout(seconds);
}

void ShowTaskBar(bool show) {
  State().taskbar_hidden = !show;
  // Showing the bar clears the flag, so a callback registered earlier has nothing to do for it.
  if (!show) RegisterRestore();
  CurrentDriver().ShowTaskBar(show);
}

void ResetDisplayState() {
  // The exit callback outlives the reset, so its flag is carried over; otherwise the next change
  // would register a second one.
  const bool registered = State().restore_registered;
  State() = DisplayState{};
  State().restore_registered = registered;
}

Surface ScreenSurface() {
  // A read of the screen is no present: a change not yet shown stays due.
  WindowSystem& sys = WindowSystem::Get();
  // Must be read before Compose, so that the mark can be set again afterwards.
  const bool due = sys.Dirty();
  Surface s = sys.Compose();
  if (due) sys.MarkDirty();
  return s;
}

Surface WindowSurfaceWithChildren(Window& w) { return WindowSystem::Get().ComposeTree(&w); }

}  // namespace platform
