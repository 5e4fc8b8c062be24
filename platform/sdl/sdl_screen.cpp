#include "platform/sdl/sdl_screen.h"

#include <SDL.h>

#include <errno.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/headless/screen_shot.h"
#include "platform/sdl/host_window_manager.h"
#include "platform/sdl/host_window_watch.h"
#include "platform/sdl/host_x_errors.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/stderr_hush.h"
#include "platform/input/cursor.h"
#include "platform/input/input_router.h"
#include "platform/system/process_exit.h"
#include "platform/system/termination.h"
#include "platform/text/cp1251.h"
#include "platform/window/application.h"
#include "platform/window/host_way_out.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

// Within Xlib's handler of the lost connection: the loop runs on without the
// X server, nothing being asked of it any more, until the way out ends the
// process; a loop that ends by itself (the program's own way out) ends it
// here. Before the program has its screen and main window there is nothing
// to keep, and the handler ends the process at once.
void LeaveWithoutServer() {
  WindowSystem& sys = WindowSystem::Get();
  if (!DriverInstalled() || !sys.main_window) return;
  sys.RunUntil([] { return false; });
  ExitProcess(0);
}

}  // namespace

struct SdlScreen::Host {
  SDL_Window* window = nullptr;
  // The window's pixels, as SDL last handed them out; a new one (after a
  // resize) is drawn whole.
  SDL_Surface* seen = nullptr;
  int seen_w = 0;
  int seen_h = 0;
  bool redraw_all = true;
  Surface last;       // the frame the window shows
  Surface converted;  // for a window whose pixels are not 0x00RRGGBB
  PictureScaler scaler;
  SDL_Cursor* cursor = nullptr;
  SDL_AudioDeviceID audio = 0;
  bool audio_ok = false;
};

std::unique_ptr<SdlScreen> SdlScreen::Open(std::string* error) {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL's own would turn SIGTERM into a close request, which a modal loop or
  // a run may hold up; the program that keeps a session catches it itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlScreen> s(new SdlScreen());
  s->host_ = std::make_unique<Host>();
  if (!s->OpenWindow(error)) return nullptr;
  GuardHostConnection(s->host_->window, LeaveWithoutServer);
  WatchHostWindow(s->host_->window, !s->window_manager_);
  s->OpenSound();
  // X shows its own cross until a window sets a cursor; the programs start
  // from the arrow and only tell of changes.
  s->CursorChanged(CursorShape::Arrow, nullptr);
  SDL_StopTextInput();  // characters come from the simulated layouts
  s->player_.on_answer = [raw = s.get()](MessageBoxResult r) { raw->answers_.push_back(r); };
  s->player_.on_shot = [](const std::string& file) {
    if (!WritePng(ScreenSurface(), file)) std::fprintf(stderr, "cannot write screenshot %s\n", file.c_str());
  };
  return s;
}

// The programs' desktop is the window they get: 90 % of the display, yet no
// smaller than 800×600 where the display has that, for the shell asks for it.
bool SdlScreen::OpenWindow(std::string* error) {
  const Rect display = DisplayArea();
  const int w = std::max(display.Width() * 9 / 10, std::min(display.Width(), 800));
  const int h = std::max(display.Height() * 9 / 10, std::min(display.Height(), 600));
  // Until the program names it, the window has the program file's name.
  host_->window = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
  if (!host_->window) {
    if (error) *error = SDL_GetError();
    return false;
  }
  window_manager_ = HostHasWindowManager(host_->window);
  // A window manager may still move or size the window as it maps it.
  AwaitWindowArea({0, 0, w, h}, true, 200);
  if (window_manager_) FitIntoWorkArea();
  int got_w = w, got_h = h;
  SDL_GetWindowSize(host_->window, &got_w, &got_h);
  desktop_ = {got_w, got_h};
  placement_ = PlaceOneToOne(desktop_);
  return true;
}

// With its frame the window stays within the work area: a title bar on an
// 800×600 display would push the desktop's bottom rows off the screen.
void SdlScreen::FitIntoWorkArea() {
  SDL_Window* win = host_->window;
  int top = 0, left = 0, bottom = 0, right = 0;
  // The manager tells of its frame a little after it has taken the window.
  const uint64_t end = SDL_GetTicks64() + 500;
  while ((SDL_GetWindowBordersSize(win, &top, &left, &bottom, &right) != 0 || top + left + bottom + right == 0) &&
         SDL_GetTicks64() < end) {
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(win, &w, &h);
  const int room_w = usable.w - left - right, room_h = usable.h - top - bottom;
  if (w <= room_w && h <= room_h) return;
  // The width stays at 800 where the display has that, as OpenWindow's
  // rule: the side borders may go off the screen, the bottom rows may not.
  w = std::max(std::min(w, room_w), std::min(w, std::min(DisplayArea().Width(), 800)));
  h = std::min(h, room_h);
  if (w <= 0 || h <= 0) return;
  SDL_SetWindowSize(win, w, h);
  SDL_SetWindowPosition(win, usable.x + left + (room_w - w) / 2, usable.y + top + (room_h - h) / 2);
  AwaitWindowArea({0, 0, w, h}, true, 1000);
}

// A machine without sound is found once: the first open of a device is tried
// here, with the sound libraries' own complaints kept off standard error.
void SdlScreen::OpenSound() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "no sound: %s\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = 22050;
  want.format = AUDIO_S16;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec got{};
  SDL_AudioDeviceID probe = 0;
  {
    StderrHush hush;
    probe = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_ANY_CHANGE);
  }
  if (probe == 0) {
    std::fprintf(stderr, "no sound: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_CloseAudioDevice(probe);
  host_->audio_ok = true;
}

SdlScreen::~SdlScreen() {
  if (!host_) return;
  if (host_->audio) SDL_CloseAudioDevice(host_->audio);
  // SDL's clean-up of a window that another client destroyed waits on the X
  // server for what never comes.
  if (HostWindowGone()) return;
  StopWatchingHostWindow();
  if (host_->cursor) SDL_FreeCursor(host_->cursor);
  if (host_->window) SDL_DestroyWindow(host_->window);
  if (host_->audio_ok) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlScreen::HasHostWindow() const { return host_ && host_->window && !HostWindowGone(); }

// Asked before SDL's calls that wait on the window for an answer: a window
// that has gone would never give it.
bool SdlScreen::WindowAlive() const {
  if (!HasHostWindow()) return false;
  HostWindowRect(host_->window);
  return !HostWindowGone();
}

bool SdlScreen::WindowSeen() const {
  if (!HasHostWindow()) return false;
  return (SDL_GetWindowFlags(host_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0 &&
         !HostWindowObscured();
}

bool SdlScreen::ShowsFrames() {
  if (WindowSeen()) return true;
  log_.Unseen();
  return false;
}

void SdlScreen::NoteSeen() {
  const bool seen = WindowSeen();
  if (seen && !seen_) {
    host_->redraw_all = true;
    WindowSystem::Get().MarkDirty();
  }
  seen_ = seen;
}

bool SdlScreen::SoundWorks() const { return host_ && host_->audio_ok; }

Surface SdlScreen::ShownPixels() const {
  SDL_Surface* out = HasHostWindow() ? SDL_GetWindowSurface(host_->window) : nullptr;
  if (!out || out->w <= 0 || out->h <= 0) return {};
  Surface shown(out->w, out->h);
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return {};
  SDL_ConvertPixels(out->w, out->h, out->format->format, out->pixels, out->pitch, SDL_PIXELFORMAT_RGB888,
                    shown.Row(0), shown.pitch * 4);
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  for (uint32_t& p : shown.pixels) p &= 0xFFFFFF;
  return shown;
}

std::optional<Rect> SdlScreen::HostWindowArea() const {
  if (!HasHostWindow()) return std::nullopt;
  return HostWindowRect(host_->window);
}

Rect SdlScreen::DisplayArea() const {
  SDL_Rect b;
  if (SDL_GetDisplayBounds(0, &b) != 0) return {0, 0, 1024, 768};
  return {b.x, b.y, b.x + b.w, b.y + b.h};
}

uint64_t SdlScreen::NowMs() { return SDL_GetTicks64(); }

bool SdlScreen::AwaitWindowArea(const Rect& area, bool size_only, int ms) {
  const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(ms);
  for (;;) {
    SDL_PumpEvents();
    if (HostWindowGone()) return false;
    Rect now;
    if (std::optional<Rect> real = HostWindowRect(host_->window)) {
      now = *real;
    } else {
      // Not X11: what SDL knows is all there is.
      int x = 0, y = 0, w = 0, h = 0;
      SDL_GetWindowPosition(host_->window, &x, &y);
      SDL_GetWindowSize(host_->window, &w, &h);
      now = {x, y, x + w, y + h};
    }
    const bool there = size_only ? now.Width() == area.Width() && now.Height() == area.Height() : now == area;
    if (there) return true;
    if (SDL_GetTicks64() >= end) return false;
    SDL_Delay(10);
  }
}

// The frame goes straight into the window's own pixels (no GPU, no GL driver
// that would differ between machines), and only the part that changed since
// the last one is drawn and sent to the host.
void SdlScreen::Present(Surface& screen) {
  Host& h = *host_;
  if (!HasHostWindow() || screen.width <= 0 || screen.height <= 0) return;
  if (!titled_) {
    // The application is made after the screen; one without a name of its
    // own (the installer) is known by its main window's title.
    WindowSystem& sys = WindowSystem::Get();
    std::string title;
    if (TApplication* app = TApplication::Current(); app && !app->GetName().empty()) title = app->GetName();
    else if (sys.main_window && sys.main_window->IsCreated()) title = sys.main_window->GetCaption();
    if (!title.empty()) {
      SDL_SetWindowTitle(h.window, text::Utf8From1251(title).c_str());
      titled_ = true;
    }
  }
  SDL_Surface* out = SDL_GetWindowSurface(h.window);
  if (!out || out->w <= 0 || out->h <= 0) return;
  const Size picture{screen.width, screen.height};
  const PicturePlacement placement = fullscreen_ ? PlaceFitted(picture, {out->w, out->h}) : PlaceOneToOne(picture);
  const bool whole = h.redraw_all || out != h.seen || out->w != h.seen_w || out->h != h.seen_h ||
                     placement.shown != placement_.shown || placement.picture != placement_.picture ||
                     h.last.width != screen.width || h.last.height != screen.height;
  placement_ = placement;
  Rect changed{0, 0, screen.width, screen.height};
  if (!whole) {
    const size_t row_bytes = static_cast<size_t>(screen.width) * sizeof(uint32_t);
    int y0 = 0, y1 = screen.height;
    while (y0 < y1 && std::memcmp(screen.Row(y0), h.last.Row(y0), row_bytes) == 0) ++y0;
    if (y0 == y1) return;
    while (std::memcmp(screen.Row(y1 - 1), h.last.Row(y1 - 1), row_bytes) == 0) --y1;
    int x0 = screen.width, x1 = 0;
    for (int y = y0; y < y1; ++y) {
      const uint32_t* now = screen.Row(y);
      const uint32_t* was = h.last.Row(y);
      int l = 0, r = screen.width;
      while (l < r && now[l] == was[l]) ++l;
      while (r > l && now[r - 1] == was[r - 1]) --r;
      if (l < r) {
        x0 = std::min(x0, l);
        x1 = std::max(x1, r);
      }
    }
    changed = {x0, y0, x1, y1};
  }
  // The new frame is kept by taking its pixels; the window system composes
  // the next one over those of this old one.
  if (h.last.width == screen.width && h.last.height == screen.height && h.last.pitch == screen.pitch) {
    std::swap(h.last.pixels, screen.pixels);
  } else {
    h.last = screen;
  }
  h.seen = out;
  h.seen_w = out->w;
  h.seen_h = out->h;
  h.redraw_all = false;

  const Rect shown = placement.shown;
  if (shown.Intersect({0, 0, out->w, out->h}) != shown) {
    // A desktop larger than the window, for a moment while the host resizes it.
    h.redraw_all = true;
    return;
  }
  const Rect area = whole ? shown : PictureScaler::HostArea(placement, changed);
  if (area.IsEmpty()) return;
  const uint32_t f = out->format->format;
  const bool direct = (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) && out->pitch % 4 == 0;
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
  if (whole) SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
  if (direct) {
    h.scaler.Draw(placement, h.last, static_cast<uint32_t*>(out->pixels), out->pitch / 4, area);
  } else {
    if (h.converted.width != out->w || h.converted.height != out->h) h.converted = Surface(out->w, out->h, 0);
    h.scaler.Draw(placement, h.last, h.converted.Row(0), h.converted.pitch, area);
    SDL_ConvertPixels(area.Width(), area.Height(), SDL_PIXELFORMAT_RGB888, h.converted.Row(area.top) + area.left,
                      h.converted.pitch * 4, f,
                      static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(area.top) * out->pitch +
                          area.left * out->format->BytesPerPixel,
                      out->pitch);
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  if (whole) {
    SDL_UpdateWindowSurface(h.window);
    log_.Whole();
  } else {
    const SDL_Rect changed_area{area.left, area.top, area.Width(), area.Height()};
    SDL_UpdateWindowSurfaceRects(h.window, &changed_area, 1);
    log_.Part(area);
  }
}

std::optional<DisplayMode> SdlScreen::EnumDisplayMode(int index) {
  const DisplayMode modes[] = {{640, 480, 32, 60}, {800, 600, 16, 60}, {800, 600, 32, 60},
                               {desktop_.cx, desktop_.cy, 32, 60}};
  if (index < 0 || index >= 4) return std::nullopt;
  return modes[index];
}

bool SdlScreen::SetDisplayMode(const DisplayMode& mode) {
  // The host's own mode never changes: 800×600 is the training screen fitted
  // into the whole display, the desktop's size is the window again.
  const bool training = mode.width == 800 && mode.height == 600;
  if (!training && !(mode.width == desktop_.cx && mode.height == desktop_.cy)) return false;
  if (training) TakeWholeDisplay();
  else GiveWholeDisplayBack();
  return true;
}

void SdlScreen::RestoreDisplayMode() { GiveWholeDisplayBack(); }

// The full-screen request is honoured only by a window manager; without one
// (a kiosk) the window takes the display's place and size itself. Either
// way the window's real area on the display is checked.
void SdlScreen::TakeWholeDisplay() {
  if (fullscreen_) return;
  fullscreen_ = true;
  host_->redraw_all = true;
  if (!WindowAlive()) return;
  SDL_Window* w = host_->window;
  // Keys such as Alt+F4 belong to the training screen, not to the window
  // manager's bindings (held only while the window has the focus).
  if (window_manager_) SDL_SetWindowKeyboardGrab(w, SDL_TRUE);
  if (give_back_when_shown_) {
    // Still full screen at the window manager: nothing to change.
    give_back_when_shown_ = false;
    if (AwaitWindowArea(DisplayArea(), false, 1000)) return;
  }
  int x = 0, y = 0;
  SDL_GetWindowPosition(w, &x, &y);
  windowed_ = {x, y, x + desktop_.cx, y + desktop_.cy};
  const Rect display = DisplayArea();
  if (window_manager_) {
    SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (AwaitWindowArea(display, false, 1000)) return;
    SDL_SetWindowFullscreen(w, 0);
  }
  placed_by_hand_ = true;
  SDL_SetWindowBordered(w, SDL_FALSE);
  SDL_SetWindowPosition(w, display.left, display.top);
  SDL_SetWindowSize(w, display.Width(), display.Height());
  SDL_RaiseWindow(w);
  AwaitWindowArea(display, false, 1000);
}

// The window comes back to the size and place it had before.
void SdlScreen::GiveWholeDisplayBack() {
  if (!fullscreen_) return;
  fullscreen_ = false;
  host_->redraw_all = true;
  if (!WindowAlive()) {
    placed_by_hand_ = give_back_when_shown_ = false;
    desktop_ = {windowed_.Width(), windowed_.Height()};
    return;
  }
  SDL_Window* w = host_->window;
  SDL_SetWindowKeyboardGrab(w, SDL_FALSE);
  // An iconified window takes no full-screen change from the window manager:
  // raised again it would cover the display with the desktop drawn 1:1 in
  // it. The change waits until the window is shown again.
  if (!placed_by_hand_ && (SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) {
    give_back_when_shown_ = true;
    desktop_ = {windowed_.Width(), windowed_.Height()};
    return;
  }
  if (placed_by_hand_) {
    placed_by_hand_ = false;
    SDL_SetWindowSize(w, windowed_.Width(), windowed_.Height());
    SDL_SetWindowPosition(w, windowed_.left, windowed_.top);
    SDL_SetWindowBordered(w, SDL_TRUE);
  } else {
    SDL_SetWindowFullscreen(w, 0);
  }
  AwaitWindowArea(windowed_, true, 1000);
  desktop_ = {windowed_.Width(), windowed_.Height()};
}

void SdlScreen::SetScreenSaverActive(bool on) {
  saver_active_ = on;
  if (HostWindowGone()) return;
  if (on) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
}

void SdlScreen::CursorChanged(CursorShape shape, const CursorImage* image) {
  if (HostWindowGone()) return;
  SDL_Cursor* c = nullptr;
  auto system = [&](SDL_SystemCursor id) { c = SDL_CreateSystemCursor(id); };
  switch (shape) {
    case CursorShape::Arrow: system(SDL_SYSTEM_CURSOR_ARROW); break;
    case CursorShape::Cross: system(SDL_SYSTEM_CURSOR_CROSSHAIR); break;
    case CursorShape::IBeam: system(SDL_SYSTEM_CURSOR_IBEAM); break;
    case CursorShape::Wait: system(SDL_SYSTEM_CURSOR_WAIT); break;
    case CursorShape::SizeAll: system(SDL_SYSTEM_CURSOR_SIZEALL); break;
    case CursorShape::SizeNS: system(SDL_SYSTEM_CURSOR_SIZENS); break;
    case CursorShape::SizeWE: system(SDL_SYSTEM_CURSOR_SIZEWE); break;
    case CursorShape::SizeNWSE: system(SDL_SYSTEM_CURSOR_SIZENWSE); break;
    case CursorShape::SizeNESW: system(SDL_SYSTEM_CURSOR_SIZENESW); break;
    case CursorShape::No: system(SDL_SYSTEM_CURSOR_NO); break;
    case CursorShape::Hand: system(SDL_SYSTEM_CURSOR_HAND); break;
    case CursorShape::UpArrow: image = &SystemCursor(CursorShape::UpArrow); break;
    case CursorShape::Custom: break;
  }
  if (!c && image && image->color.width > 0) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image->color.width, image->color.height, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (s) {
      for (int y = 0; y < image->color.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < image->color.width; ++x)
          row[x] = (image->mask.Pixel(x, y) ? 0xFF000000u : 0u) | image->color.Pixel(x, y);
      }
      c = SDL_CreateColorCursor(s, image->hotspot.x, image->hotspot.y);
      SDL_FreeSurface(s);
    }
  }
  if (!c) return;
  SDL_SetCursor(c);
  if (host_->cursor) SDL_FreeCursor(host_->cursor);
  host_->cursor = c;
}

void SdlScreen::WarpCursor(Point p) {
  if (!HasHostWindow()) return;
  const Point at = PictureToHost(placement_, p);
  SDL_WarpMouseInWindow(host_->window, at.x, at.y);
}

void SdlScreen::CursorClipChanged(const Rect& clip) { clip_ = clip; }

// The selection is owned through the window.
void SdlScreen::SetClipboardUtf8(const std::string& text) {
  if (HasHostWindow()) SDL_SetClipboardText(text.c_str());
}

std::string SdlScreen::ClipboardUtf8() {
  if (!HasHostWindow()) return {};
  char* t = SDL_GetClipboardText();
  std::string r = t ? t : "";
  SDL_free(t);
  return r;
}

bool SdlScreen::PlayWav(const std::vector<uint8_t>& wav) {
  StopSound();
  if (!host_->audio_ok) return true;  // no audio device: the clip's time still runs
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return false;
  host_->audio = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
  if (host_->audio) {
    SDL_QueueAudio(host_->audio, buffer, length);
    SDL_PauseAudioDevice(host_->audio, 0);
  }
  SDL_FreeWAV(buffer);
  return true;
}

void SdlScreen::StopSound() {
  if (!host_->audio) return;
  SDL_ClearQueuedAudio(host_->audio);
  SDL_CloseAudioDevice(host_->audio);
  host_->audio = 0;
}

void SdlScreen::MessageBoxShown(const ShownMessageBox&) {}

std::optional<MessageBoxResult> SdlScreen::TakeMessageBoxAnswer() {
  if (answers_.empty()) return std::nullopt;
  MessageBoxResult r = answers_.front();
  answers_.erase(answers_.begin());
  return r;
}

void SdlScreen::HandleEvent(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  // What the host still says of a window that has gone is nobody's input.
  if (HostWindowGone()) return;
  WindowSystem& sys = WindowSystem::Get();
  switch (e.type) {
    case SDL_QUIT:
      // The window manager's close (its close box, Alt+F4 outside the
      // training screen).
      CloseFrontWindow();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        has_focus_ = true;
        sys.ProgramFocus(true);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && window_manager_) {
        has_focus_ = false;
        sys.ProgramFocus(false);
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // A window manager sized the window: the desktop follows (the full
        // screen is fitted at every frame anyway). Its size now, not the
        // event's: a switch may have come since.
        if (!fullscreen_ && !give_back_when_shown_) {
          int w = 0, h = 0;
          SDL_GetWindowSize(host_->window, &w, &h);
          if (w > 0 && h > 0) desktop_ = {w, h};
        }
        host_->redraw_all = true;
        sys.MarkDirty();
      } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                 give_back_when_shown_) {
        // The give-back asked for while the window was iconified. SDL made
        // the window full screen again as it came back.
        give_back_when_shown_ = false;
        fullscreen_ = true;
        GiveWholeDisplayBack();
        sys.MarkDirty();
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        host_->redraw_all = true;  // the host lost what the window showed
        sys.MarkDirty();
      }
      break;
    case SDL_MOUSEMOTION: {
      Point p = ToProgram(e.motion.x, e.motion.y);
      if (!clip_.IsEmpty() && !clip_.Contains(p)) {
        p.x = std::clamp(p.x, clip_.left, clip_.right - 1);
        p.y = std::clamp(p.y, clip_.top, clip_.bottom - 1);
        WarpCursor(p);
      }
      InjectMouseMove(p);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)
        InjectMouseButton(e.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right,
                          e.type == SDL_MOUSEBUTTONDOWN, ToProgram(e.button.x, e.button.y));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (int vk = VirtualKeyOfScancode(e.key.keysym.scancode))
        InjectKey(vk, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      break;
    default:
      break;
  }
}

bool SdlScreen::PumpEvents() {
  SDL_Event e;
  bool any = false;
  while (!HostWindowGone() && SDL_PollEvent(&e)) {
    HandleEvent(&e);
    any = true;
  }
  NoteSeen();
  return any;
}

// The host takes the program away: another client destroyed the window, the
// X server has gone (its connection's handler runs the loop from there), a
// log-out's signal came. Nothing more is asked of a window that has gone;
// the way out closes the windows as the window manager's close does and ends
// the process.
bool SdlScreen::LeaveStep(uint64_t deadline_ms) {
  if (!way_out_begun_) {
    way_out_begun_ = true;
    if (!TerminationRequested() && !HostConnectionLost())
      std::fputs("the program's window was destroyed by another program\n", stderr);
  }
  const uint64_t now = NowMs();
  uint64_t until = now;
  if (!way_out_.Step(now, deadline_ms, &until)) return false;
  if (until > now) SDL_Delay(static_cast<Uint32>(until - now));
  return true;
}

bool SdlScreen::WaitForInput(uint64_t deadline_ms) {
  if (HostWindowGone() || TerminationRequested()) return LeaveStep(deadline_ms);
  if (PumpEvents()) return true;
  uint64_t target = deadline_ms;
  if (!player_.Done()) {
    uint64_t until = 0;
    switch (player_.Step(NowMs(), &until)) {
      case EventPlayer::Result::Injected:
        return true;
      case EventPlayer::Result::Waiting:
        target = std::min(target, until);
        break;
      case EventPlayer::Result::Done:
        break;
    }
  }
  const uint64_t now = NowMs();
  // Wake at least once a second; a real screen never runs out of input.
  const uint64_t wait = target <= now ? 0 : std::min<uint64_t>(target - now, 1000);
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, static_cast<int>(wait))) {
    HandleEvent(&e);
    PumpEvents();
  }
  if (HostWindowGone() || TerminationRequested()) return LeaveStep(deadline_ms);
  return true;
}

}  // namespace platform
