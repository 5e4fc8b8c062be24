#pragma once
// The real screen through SDL2: one host window that is the programs' desktop,
// drawn pixel for pixel, and after a switch to 800×600 the whole display with
// the training screen fitted into it; the host's mouse and keys, sound,
// clipboard and cursors.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/driver/driver.h"
#include "platform/driver/event_player.h"
#include "platform/sdl/picture_placement.h"
#include "platform/sdl/present_log.h"
#include "platform/window/host_way_out.h"

namespace platform {

class SdlScreen : public Driver {
 public:
  // Null with error set when SDL cannot open a display.
  static std::unique_ptr<SdlScreen> Open(std::string* error);
  ~SdlScreen() override;

  // Plays an event script on the real screen, in real time.
  void Queue(std::vector<EventAction> actions) { player_.Append(std::move(actions)); }

  uint64_t NowMs() override;
  bool WaitForInput(uint64_t deadline_ms) override;
  Size DesktopSize() override { return desktop_; }
  void Present(Surface& screen) override;
  // Whether any of the window can be seen now: not iconified, unmapped or
  // fully covered by other windows. A frame nobody can see is not composed.
  bool ShowsFrames() override;
  std::optional<DisplayMode> EnumDisplayMode(int index) override;
  bool SetDisplayMode(const DisplayMode& mode) override;
  void RestoreDisplayMode() override;
  bool ScreenSaverActive() override { return saver_active_; }
  void SetScreenSaverActive(bool on) override;
  int ScreenSaverTimeout() override { return saver_timeout_; }
  void SetScreenSaverTimeout(int seconds) override { saver_timeout_ = seconds; }
  void ShowTaskBar(bool) override {}
  bool ProgramHasFocus() override { return has_focus_; }
  void CursorChanged(CursorShape shape, const CursorImage* image) override;
  void WarpCursor(Point screen) override;
  void CursorClipChanged(const Rect& clip) override;
  void SetClipboardUtf8(const std::string& text) override;
  std::string ClipboardUtf8() override;
  bool PlayWav(const std::vector<uint8_t>& wav) override;
  void StopSound() override;
  void MessageBoxShown(const ShownMessageBox& box) override;
  std::optional<MessageBoxResult> TakeMessageBoxAnswer() override;
  int DropEvents() override { return player_.Drop(); }

  // Handles the host events waiting now; true when there were any.
  bool PumpEvents();
  // One host event (an SDL_Event), as the pump hands it on.
  void HandleEvent(const void* sdl_event);
  bool IsFullScreen() const { return fullscreen_; }
  bool HasHostWindow() const;
  // Where the last frame went in the host window.
  const PicturePlacement& Placement() const { return placement_; }
  // The host window's client area on the display as the host has it (X11).
  std::optional<Rect> HostWindowArea() const;
  // The display's bounds.
  Rect DisplayArea() const;
  // The host window's pixels as 0x00RRGGBB: what the student sees.
  Surface ShownPixels() const;
  bool SoundWorks() const;

 private:
  SdlScreen() = default;
  struct Host;
  bool OpenWindow(std::string* error);
  void FitIntoWorkArea();
  void OpenSound();
  void TakeWholeDisplay();
  void GiveWholeDisplayBack();
  // Pumps host events until the window covers area (only its size when
  // size_only) or ms have passed; whether it does.
  bool AwaitWindowArea(const Rect& area, bool size_only, int ms);
  // The host window is there still (X11: the server knows it).
  bool WindowAlive() const;
  bool WindowSeen() const;
  // After the window could not be seen the host holds none of its pixels:
  // the next frame goes to it whole.
  void NoteSeen();
  // One step of the way out when the host takes the program away.
  bool LeaveStep(uint64_t deadline_ms);
  Point ToProgram(int x, int y) const { return HostToPicture(placement_, {x, y}); }
  std::unique_ptr<Host> host_;
  Size desktop_;
  PicturePlacement placement_;
  bool fullscreen_ = false;
  // The full screen was made by hand: no window manager honoured the request.
  bool placed_by_hand_ = false;
  Rect windowed_;  // the window's place before the full screen
  // The full screen was given back while the window was iconified.
  bool give_back_when_shown_ = false;
  bool titled_ = false;
  bool seen_ = true;
  bool has_focus_ = true;
  bool window_manager_ = true;
  bool saver_active_ = true;
  int saver_timeout_ = 600;
  Rect clip_;
  EventPlayer player_;
  HostWayOut way_out_;
  bool way_out_begun_ = false;
  std::vector<MessageBoxResult> answers_;
  PresentLog log_;
};

// The virtual-key code of an SDL scancode; 0 for keys the system has no code for.
int VirtualKeyOfScancode(int scancode);

}  // namespace platform
