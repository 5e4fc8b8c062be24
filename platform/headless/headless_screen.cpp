/*
 * Stands in for a real display: it feeds scripted input to the window system, keeps its own clock
 * and logs what the program asks of the host. Play parses a script, queues its actions and runs
 * the message loop; WaitForInput then steps the player and moves the clock, so waits take no real
 * time. Requests such as mode changes, sounds and cursor clips end up in calls_, message boxes in
 * boxes_, and box answers are taken from a queue that tests and scripts both fill.
 */
#include "platform/headless/headless_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/headless/screen_shot.h"
#include "platform/input/cursor.h"
#include "platform/input/input_router.h"
#include "platform/input/keyboard.h"
#include "platform/system/termination.h"
#include "platform/text/cp1251.h"
#include "platform/window/screen.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

std::string ModeText(const DisplayMode& m) {
  return std::to_string(m.width) + "x" + std::to_string(m.height) + "x" + std::to_string(m.bits_per_pixel) + "@" +
         std::to_string(m.refresh_hz);
}

std::string RectText(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

}  // namespace

// The handlers hold this, so the screen must stay at one address while its player is in use.
HeadlessScreen::HeadlessScreen(Size desktop) : desktop_(desktop) {
  SetDefaultModes();
  player_.on_answer = [this](MessageBoxResult r) { answers_.push_back(r); };
  player_.on_shot = [this](const std::string& file) {
    if (!SaveScreenshot(file)) std::fprintf(stderr, "cannot write screenshot %s\n", file.c_str());
  };
  player_.on_focus = [this](bool has) {
    if (has) GiveFocusBack();
    else TakeFocusAway();
  };
  // A termination signal ends the hold: the loop then sees it.
  player_.on_hold = [](int ms) { AwaitTermination(ms); };
}

// The last mode follows desktop_, so desktop_ must be set first, in the constructor as in Reset.
void HeadlessScreen::SetDefaultModes() {
  modes.assign({{640, 480, 32, 60},
                {800, 600, 16, 60},
                {800, 600, 16, 75},
                {800, 600, 32, 60},
                {800, 600, 32, 75},
                {desktop_.cx, desktop_.cy, 32, 60}});
}

HeadlessScreen& HeadlessScreen::Install(Size desktop) {
  WindowSystem::Get().Reset();
  auto screen = std::make_unique<HeadlessScreen>(desktop);
  HeadlessScreen& ref = *screen;
  // Moving the pointer does not move the screen, so ref still names it after the driver slot has
  // taken ownership.
  InstallDriver(std::move(screen));
  ref.ResetHostState();
  return ref;
}

// Each member is put back by hand to the value a new screen starts with; a member added to the
// class needs its line here, or one run's state leaks into the next.
void HeadlessScreen::Reset(Size desktop) {
  WindowSystem::Get().Reset();
  echo_message_boxes = true;
  presents = 0;
  shows_frames = false;
  saver_active = true;
  last_wav.clear();
  saver_timeout = 600;
  now_ = 0;
  desktop_ = desktop;
  own_desktop_.reset();
  has_focus_ = true;
  player_.Clear();
  way_out_ = HostWayOut();
  answers_.clear();
  boxes_.clear();
  calls_.clear();
  clipboard_.clear();
  SetDefaultModes();
  ResetHostState();
}

// This state is set through free functions and lives outside the screen object, so a new screen
// alone would not bring it back.
void HeadlessScreen::ResetHostState() {
  ResetDisplayState();
  ResetInput();
  ActivateLayout(kLayoutUs);
  SetLayoutHotKey(LayoutHotKey::AltShift);
  SetDoubleClickTime(500);
  ClipCursor({});
  SetCursorShape(CursorShape::Arrow);
  TrackCursorPos({0, 0});
  // Last, so that nothing the steps above may have logged shows up in the fresh record.
  ClearCalls();
}

HeadlessScreen* HeadlessScreen::Current() {
  // Asked first because CurrentDriver returns a reference and cannot say that there is none. For a
  // driver of another kind the cast gives null.
  if (!DriverInstalled()) return nullptr;
  return dynamic_cast<HeadlessScreen*>(&CurrentDriver());
}

void HeadlessScreen::Play(std::string_view script) {
  std::string error;
  auto actions = ParseEventScript(script, &error);
  if (!actions) {
    std::fprintf(stderr, "bad event script: %s\n", error.c_str());
    std::abort();
  }
  Queue(std::move(*actions));
  Run();
}

// The condition never asks for a stop, so the loop runs until the input does. The flag is cleared
// beforehand too, so that one left set earlier does not carry over into this run.
void HeadlessScreen::Run() {
  WindowSystem& sys = WindowSystem::Get();
  sys.input_exhausted = false;
  sys.RunUntil([] { return false; });
  // The script's end is not the program's: later plays go on from here.
  sys.input_exhausted = false;
}

// These four go through the script parser like any other script: Wait(50) plays "wait 50". A name
// or text is put in as it is and must therefore fit the script format.
void HeadlessScreen::Wait(int ms) { Play("wait " + std::to_string(ms)); }
void HeadlessScreen::Click(int x, int y) { Play("click " + std::to_string(x) + " " + std::to_string(y)); }
void HeadlessScreen::Key(std::string_view name) { Play("key " + std::string(name)); }
void HeadlessScreen::Type(std::string_view text) { Play("type " + std::string(text)); }

void HeadlessScreen::TakeFocusAway() {
  // Set before the window system is told, so that code asking ProgramHasFocus during the notice
  // gets the new answer.
  has_focus_ = false;
  WindowSystem::Get().ProgramFocus(false);
}

void HeadlessScreen::GiveFocusBack() {
  has_focus_ = true;
  WindowSystem::Get().ProgramFocus(true);
}

// True means that something was injected or the clock moved, and the caller should look again;
// false means that no more input will come.
bool HeadlessScreen::WaitForInput(uint64_t deadline_ms) {
  uint64_t until = 0;
  // A log-out's signal: the way out, on the virtual clock; the events left
  // are not played.
  if (TerminationRequested()) {
    if (!way_out_.Step(now_, deadline_ms, &until)) return false;
    // The larger value is taken so that the clock never runs backwards.
    now_ = std::max(now_, until);
    return true;
  }
  switch (player_.Step(now_, &until)) {
    case EventPlayer::Result::Injected:
      return true;
    case EventPlayer::Result::Done:
      return false;
    // At time 100 with a wait until 500, a timer due at 300 stops the clock at 300 and one due at
    // 900 lets it reach 500; a deadline of 50, already past, leaves it at 100.
    case EventPlayer::Result::Waiting:
      // The clock runs to the wait's end, stopping at the next due timer.
      now_ = deadline_ms < until ? std::max(now_, deadline_ms) : until;
      return true;
  }
  return false;
}

Surface HeadlessScreen::Screenshot() { return ScreenSurface(); }

bool HeadlessScreen::SaveScreenshot(const std::string& path) {
  const Surface s = Screenshot();
  // Just these two spellings of the ending choose BMP; every other name gets a PNG.
  if (path.size() >= 4 && (path.compare(path.size() - 4, 4, ".bmp") == 0 || path.compare(path.size() - 4, 4, ".BMP") == 0))
    return WriteBmp(s, path);
  return WritePng(s, path);
}

void HeadlessScreen::Present(Surface&) { ++presents; }

std::optional<DisplayMode> HeadlessScreen::EnumDisplayMode(int index) {
  if (index < 0 || static_cast<size_t>(index) >= modes.size()) return std::nullopt;
  return modes[static_cast<size_t>(index)];
}

// A refresh rate of 0 accepts any rate: with the default modes 800x600x16@0 is taken, while
// 800x600x16@85 is refused. Refused requests are logged too.
bool HeadlessScreen::SetDisplayMode(const DisplayMode& mode) {
  bool ok = false;
  for (const DisplayMode& m : modes)
    if (m.width == mode.width && m.height == mode.height && m.bits_per_pixel == mode.bits_per_pixel &&
        (mode.refresh_hz == 0 || m.refresh_hz == mode.refresh_hz))
      ok = true;
  calls_.push_back("SetDisplayMode " + ModeText(mode) + (ok ? " ok" : " refused"));
  // The display takes the new size, as a real one does, until it is given back.
  if (ok) {
    // Saved at the first change only: going from 1024x768 to 800x600 and then 640x480 still
    // restores 1024x768.
    if (!own_desktop_) own_desktop_ = desktop_;
    desktop_ = {mode.width, mode.height};
  }
  return ok;
}

void HeadlessScreen::RestoreDisplayMode() {
  calls_.push_back("RestoreDisplayMode");
  if (own_desktop_) desktop_ = *own_desktop_;
  own_desktop_.reset();
}

bool HeadlessScreen::ScreenSaverActive() { return saver_active; }

void HeadlessScreen::SetScreenSaverActive(bool on) {
  saver_active = on;
  calls_.push_back(std::string("SetScreenSaverActive ") + (on ? "on" : "off"));
}

int HeadlessScreen::ScreenSaverTimeout() { return saver_timeout; }

void HeadlessScreen::SetScreenSaverTimeout(int seconds) {
  saver_timeout = seconds;
  calls_.push_back("SetScreenSaverTimeout " + std::to_string(seconds));
}

void HeadlessScreen::ShowTaskBar(bool show) { calls_.push_back(std::string("ShowTaskBar ") + (show ? "on" : "off")); }

void HeadlessScreen::CursorChanged(CursorShape shape, const CursorImage* image) {
  (void)image;
  calls_.push_back("Cursor " + std::to_string(static_cast<int>(shape)));
}

void HeadlessScreen::WarpCursor(Point p) {
  calls_.push_back("WarpCursor " + std::to_string(p.x) + "," + std::to_string(p.y));
}

void HeadlessScreen::CursorClipChanged(const Rect& clip) { calls_.push_back("ClipCursor " + RectText(clip)); }

bool HeadlessScreen::PlayWav(const std::vector<uint8_t>& wav) {
  calls_.push_back("PlaySound " + std::to_string(wav.size()) + " bytes");
  last_wav = wav;
  return true;
}

void HeadlessScreen::StopSound() { calls_.push_back("StopSound"); }

// The box is kept as it came, in code page 1251; only the echo is turned into UTF-8.
void HeadlessScreen::MessageBoxShown(const ShownMessageBox& box) {
  boxes_.push_back(box);
  if (echo_message_boxes)
    std::fprintf(stderr, "[message box] %s: %s\n", text::Utf8From1251(box.title).c_str(),
                 text::Utf8From1251(box.text).c_str());
}

// Answers are used up in the order they were given; with none left the caller gets nullopt and
// must decide for itself.
std::optional<MessageBoxResult> HeadlessScreen::TakeMessageBoxAnswer() {
  if (answers_.empty()) return std::nullopt;
  MessageBoxResult r = answers_.front();
  answers_.pop_front();
  return r;
}

}  // namespace platform
