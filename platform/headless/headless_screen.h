#pragma once
// The headless screen: no display, a virtual clock, input from an event
// script or the test API, and a record of everything the program asked of
// the host (display modes, kiosk calls, cursor clip, sounds, message boxes).
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/driver/driver.h"
#include "platform/driver/event_player.h"
#include "platform/window/host_way_out.h"

namespace platform {

class HeadlessScreen : public Driver {
 public:
  explicit HeadlessScreen(Size desktop = {1024, 768});

  // Installs a fresh headless screen as the driver and resets the window
  // system, input and keyboard state (each test starts from here).
  static HeadlessScreen& Install(Size desktop = {1024, 768});
  // What Install does, on this screen while it is the installed one: the
  // state of a fresh screen, with the room its lists hold kept (a program
  // that plays many runs in one process allocates nothing anew for them).
  void Reset(Size desktop);
  // The installed driver when it is headless, else null.
  static HeadlessScreen* Current();

  // --- Test API -------------------------------------------------------------
  // Plays an event script (the events-file format) through the message loop
  // until its actions run out; aborts the test's process on a parse error.
  void Play(std::string_view script);
  void Queue(std::vector<EventAction> actions) { player_.Append(std::move(actions)); }
  // Plays what is queued.
  void Run();
  void Wait(int ms);
  void Click(int x, int y);
  void Key(std::string_view name_utf8);
  void Type(std::string_view text_utf8);
  void Answer(MessageBoxResult r) { answers_.push_back(r); }
  // Takes the focus away from the program (another program in front), or gives it back.
  void TakeFocusAway();
  void GiveFocusBack();
  // Echo of shown boxes to standard error (on by default).
  bool echo_message_boxes = true;

  const std::vector<ShownMessageBox>& MessageBoxes() const { return boxes_; }
  // Display, kiosk, cursor-clip, cursor and sound calls, one line each.
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  Surface Screenshot();
  bool SaveScreenshot(const std::string& path);  // .png or .bmp by the name
  // Frames the loop presented; it presents only while shows_frames holds
  // (the screen seen, as a real window is), else it composes only when read.
  int presents = 0;
  bool shows_frames = false;
  const std::string& ClipboardText() const { return clipboard_; }

  // --- Driver ---------------------------------------------------------------
  uint64_t NowMs() override { return now_; }
  bool WaitForInput(uint64_t deadline_ms) override;
  Size DesktopSize() override { return desktop_; }
  void Present(Surface& screen) override;
  bool ShowsFrames() override { return shows_frames; }
  std::optional<DisplayMode> EnumDisplayMode(int index) override;
  bool SetDisplayMode(const DisplayMode& mode) override;
  void RestoreDisplayMode() override;
  bool ScreenSaverActive() override;
  void SetScreenSaverActive(bool on) override;
  int ScreenSaverTimeout() override;
  void SetScreenSaverTimeout(int seconds) override;
  void ShowTaskBar(bool show) override;
  bool ProgramHasFocus() override { return has_focus_; }
  void CursorChanged(CursorShape shape, const CursorImage* image) override;
  void WarpCursor(Point screen) override;
  void CursorClipChanged(const Rect& clip) override;
  void SetClipboardUtf8(const std::string& text) override { clipboard_ = text; }
  std::string ClipboardUtf8() override { return clipboard_; }
  bool PlayWav(const std::vector<uint8_t>& wav) override;
  void StopSound() override;
  void MessageBoxShown(const ShownMessageBox& box) override;
  std::optional<MessageBoxResult> TakeMessageBoxAnswer() override;
  int DropEvents() override { return player_.Drop(); }

  // Display modes the headless display offers (tests may change them).
  std::vector<DisplayMode> modes;
  bool saver_active = true;
  std::vector<uint8_t> last_wav;  // the bytes of the last clip played
  int saver_timeout = 600;

 private:
  void SetDefaultModes();
  // The host state that Install and Reset give back: display, input, keyboard, cursor.
  void ResetHostState();
  uint64_t now_ = 0;
  Size desktop_;
  std::optional<Size> own_desktop_;  // the size before a display mode change
  bool has_focus_ = true;
  EventPlayer player_;
  HostWayOut way_out_;
  std::deque<MessageBoxResult> answers_;
  std::vector<ShownMessageBox> boxes_;
  std::vector<std::string> calls_;
  std::string clipboard_;
};

}  // namespace platform
