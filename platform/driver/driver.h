#pragma once
// The one interface between the system and the host: display, input, clock,
// focus, sound, clipboard, cursor and the kiosk calls. Two implementations:
// the SDL2 screen (platform/sdl) and the headless screen (platform/headless).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/graphics/surface.h"
#include "platform/input/cursor.h"
#include "platform/window/message_box.h"

namespace platform {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 32;
  int refresh_hz = 60;
  friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

class Driver {
 public:
  virtual ~Driver() = default;

  // Clock, in milliseconds from an arbitrary start.
  virtual uint64_t NowMs() = 0;

  // Waits until input arrives or the clock reaches deadline_ms (UINT64_MAX:
  // no deadline), feeding input to the input router. False when no input
  // will ever come again (the end of a headless run).
  virtual bool WaitForInput(uint64_t deadline_ms) = 0;

  // Display. The screen size is the display's before a mode switch.
  virtual Size DesktopSize() = 0;
  // The driver may keep the frame's pixels, leaving in their place those of
  // a frame of the same size that it showed before: the window system
  // composes every frame whole, and a copy of the frame is then saved.
  virtual void Present(Surface& screen) = 0;
  // False when nobody looks (headless, a window iconified, unmapped or
  // covered whole): the loop then composes the screen only when it is read,
  // and the frame stays due until somebody looks again.
  virtual bool ShowsFrames() { return true; }
  virtual std::optional<DisplayMode> EnumDisplayMode(int index) = 0;
  virtual bool SetDisplayMode(const DisplayMode& mode) = 0;
  virtual void RestoreDisplayMode() = 0;

  // Kiosk calls: the desktop's own settings are never changed for good.
  virtual bool ScreenSaverActive() = 0;
  virtual void SetScreenSaverActive(bool on) = 0;
  virtual int ScreenSaverTimeout() = 0;  // seconds
  virtual void SetScreenSaverTimeout(int seconds) = 0;
  virtual void ShowTaskBar(bool show) = 0;

  // Focus of the program as a whole.
  virtual bool ProgramHasFocus() = 0;

  // Cursor.
  virtual void CursorChanged(CursorShape shape, const CursorImage* image) = 0;
  virtual void WarpCursor(Point screen) = 0;
  virtual void CursorClipChanged(const Rect& clip) = 0;

  // Clipboard, UTF-8.
  virtual void SetClipboardUtf8(const std::string& text) = 0;
  virtual std::string ClipboardUtf8() = 0;

  // Sound: PCM WAV bytes; played asynchronously, one at a time.
  virtual bool PlayWav(const std::vector<uint8_t>& wav) = 0;
  virtual void StopSound() = 0;

  // Message boxes: a box is shown; a scripted answer, if the input holds one.
  virtual void MessageBoxShown(const ShownMessageBox& box) = 0;
  virtual std::optional<MessageBoxResult> TakeMessageBoxAnswer() = 0;

  // Events file: drops what is left to play; the line of the first event not
  // played, 0 when none was left (or none was given).
  virtual int DropEvents() { return 0; }
};

// The installed driver; a headless one is made on first use when none is.
Driver& CurrentDriver();
void InstallDriver(std::unique_ptr<Driver> driver);
bool DriverInstalled();

// The clock of the installed driver.
uint64_t NowMs();

}  // namespace platform
