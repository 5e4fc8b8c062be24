#include "platform/sdl/sdl_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/headless/screen_shot.h"
#include "platform/sdl/host_window_manager.h"
#include "platform/sdl/stderr_hush.h"
#include "platform/input/cursor.h"
#include "platform/input/input_router.h"
#include "platform/text/cp1251.h"
#include "platform/window/application.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"

namespace platform {

struct SdlScreen::Host {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int texture_w = 0;
  int texture_h = 0;
  SDL_Cursor* cursor = nullptr;
  SDL_AudioDeviceID audio = 0;
  bool audio_ok = false;
};

std::unique_ptr<SdlScreen> SdlScreen::Open(std::string* error) {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlScreen> s(new SdlScreen());
  s->host_ = std::make_unique<Host>();
  if (!s->OpenWindow(error)) return nullptr;
  s->OpenSound();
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
  host_->window = SDL_CreateWindow("velan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
  if (!host_->window) {
    if (error) *error = SDL_GetError();
    return false;
  }
  window_manager_ = HostHasWindowManager(host_->window);
  // The software renderer: one copy per change needs no GPU, and it loads
  // no GL driver (which would differ between machines).
  host_->renderer = SDL_CreateRenderer(host_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!host_->renderer) host_->renderer = SDL_CreateRenderer(host_->window, -1, 0);
  if (!host_->renderer) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // A window manager may still move or size the window as it maps it.
  AwaitWindowArea({0, 0, w, h}, true, 200);
  int got_w = w, got_h = h;
  SDL_GetWindowSize(host_->window, &got_w, &got_h);
  desktop_ = {got_w, got_h};
  placement_ = PlaceOneToOne(desktop_);
  return true;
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
  if (host_->cursor) SDL_FreeCursor(host_->cursor);
  if (host_->texture) SDL_DestroyTexture(host_->texture);
  if (host_->renderer) SDL_DestroyRenderer(host_->renderer);
  if (host_->window) SDL_DestroyWindow(host_->window);
  if (host_->audio_ok) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlScreen::HasHostWindow() const { return host_ && host_->window; }

bool SdlScreen::SoundWorks() const { return host_ && host_->audio_ok; }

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

void SdlScreen::Present(const Surface& screen) {
  if (!host_->renderer || screen.width <= 0 || screen.height <= 0) return;
  if (!titled_) {
    // The application is made after the screen.
    if (TApplication* app = TApplication::Current(); app && !app->GetName().empty()) {
      SDL_SetWindowTitle(host_->window, text::Utf8From1251(app->GetName()).c_str());
      titled_ = true;
    }
  }
  if (!host_->texture || host_->texture_w != screen.width || host_->texture_h != screen.height) {
    if (host_->texture) SDL_DestroyTexture(host_->texture);
    host_->texture = SDL_CreateTexture(host_->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                       screen.width, screen.height);
    host_->texture_w = screen.width;
    host_->texture_h = screen.height;
  }
  if (!host_->texture) return;
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(host_->renderer, &out_w, &out_h);
  const Size picture{screen.width, screen.height};
  placement_ = fullscreen_ ? PlaceFitted(picture, {out_w, out_h}) : PlaceOneToOne(picture);
  SDL_SetTextureScaleMode(host_->texture, placement_.filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_UpdateTexture(host_->texture, nullptr, screen.pixels.data(), screen.pitch * 4);
  const Rect& r = placement_.shown;
  if (r != Rect{0, 0, out_w, out_h}) {
    SDL_SetRenderDrawColor(host_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(host_->renderer);
  }
  const SDL_Rect to{r.left, r.top, r.Width(), r.Height()};
  SDL_RenderCopy(host_->renderer, host_->texture, nullptr, &to);
  SDL_RenderPresent(host_->renderer);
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
  SDL_Window* w = host_->window;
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
  SDL_Window* w = host_->window;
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
  if (on) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
}

void SdlScreen::CursorChanged(CursorShape shape, const CursorImage* image) {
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
  if (!host_->window) return;
  const Point at = PictureToHost(placement_, p);
  SDL_WarpMouseInWindow(host_->window, at.x, at.y);
}

void SdlScreen::CursorClipChanged(const Rect& clip) { clip_ = clip; }

void SdlScreen::SetClipboardUtf8(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

std::string SdlScreen::ClipboardUtf8() {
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
  WindowSystem& sys = WindowSystem::Get();
  switch (e.type) {
    case SDL_QUIT:
      if (sys.main_window && sys.main_window->IsCreated()) sys.main_window->PostMessage(MessageId::Close);
      else PostQuitMessage(0);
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
        if (!fullscreen_) {
          int w = 0, h = 0;
          SDL_GetWindowSize(host_->window, &w, &h);
          if (w > 0 && h > 0) desktop_ = {w, h};
        }
        sys.MarkDirty();
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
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
  while (SDL_PollEvent(&e)) {
    HandleEvent(&e);
    any = true;
  }
  return any;
}

bool SdlScreen::WaitForInput(uint64_t deadline_ms) {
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
  return true;
}

}  // namespace platform
