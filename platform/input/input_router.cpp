/*
 * Turns injected mouse and key events into messages posted to windows. Each inject function first
 * updates the shared state (tracked cursor, held buttons, key table) and only then looks for a
 * window, so the state stays right even when no window may take the event. A mouse press can also
 * activate a window, ask it to close or start a caption drag, during which moves shift the window
 * instead of being posted. A key press may post two messages, the key and the character it types.
 */
#include "platform/input/input_router.h"

#include <algorithm>
#include <cstdlib>

#include "platform/driver/driver.h"
#include "platform/input/cursor.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_state.h"
#include "platform/input/virtual_keys.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

// The last press that was posted, kept to judge whether the next is a double click; window is only
// compared, never followed.
struct ClickMemory {
  bool valid = false;
  MouseButton button = MouseButton::Left;
  Window* window = nullptr;
  Point pos;
  uint64_t time = 0;
  bool was_double = false;
};

struct RouterState {
  int double_click_ms = 500;
  ClickMemory last_click;
  bool left_down = false;
  bool right_down = false;
  // The layout hot key: both of its keys went down with nothing else between.
  bool hot_armed = false;
  // A window dragged by its caption (it holds the capture meanwhile), and
  // where in it the caption was taken.
  bool moving = false;
  Point grab;
};

RouterState& State() {
  static RouterState s;
  return s;
}

bool Held(int vk) { return (KeyState()[static_cast<size_t>(vk)] & 0x80) != 0; }

// Buttons come from the router's own flags and modifiers from the key table, so both must be
// updated before a message is built: a left press then carries kLeft and its release does not.
int MouseKeysNow() {
  int k = 0;
  if (State().left_down) k |= mouse_keys::kLeft;
  if (State().right_down) k |= mouse_keys::kRight;
  if (Held(key::kShift)) k |= mouse_keys::kShift;
  if (Held(key::kControl)) k |= mouse_keys::kControl;
  return k;
}

Point ClipToCursorClip(Point p) {
  const Rect clip = GetCursorClip();
  if (clip.IsEmpty()) return p;
  if (p.x < clip.left) p.x = clip.left;
  if (p.y < clip.top) p.y = clip.top;
  if (p.x >= clip.right) p.x = clip.right - 1;
  if (p.y >= clip.bottom) p.y = clip.bottom - 1;
  return p;
}

void PostMouse(Window* target, MessageId id, Point screen) {
  Message m{id, MouseKeysNow()};
  m.point = target->ScreenToClient(screen);
  target->PostMessage(m);
}

// A press on a caption's close box asks the window to close.
bool CloseBoxHit(Window* top, Point screen) {
  if (!(top->attributes.style & style::kSysMenu) || !(top->attributes.style & style::kCaption)) return false;
  const Rect wr = top->GetWindowRect();
  const Point o = top->ClientOrigin();
  // The client origin serves as border width (x) and border plus caption (y): with origin (3, 22)
  // the box is 14 pixels square and its right edge lies 5 pixels inside the window's.
  const int sz = o.y - o.x - 5;
  const int right = wr.right - o.x - 2;
  const Rect box{right - sz, wr.top + o.x + 2, right, wr.top + o.x + 2 + sz};
  return box.Contains(screen);
}

// A press on a caption outside its close box takes the window to move it,
// unless the window fills the screen (a maximised window stays).
bool CaptionHit(Window* top, Point screen) {
  if (!(top->attributes.style & style::kCaption) || !top->IsEnabled()) return false;
  const Rect wr = top->GetWindowRect();
  const Size size = GetScreenSize();
  if (wr.left <= 0 && wr.top <= 0 && wr.right >= size.cx && wr.bottom >= size.cy) return false;
  const Point o = top->ClientOrigin();
  const Rect bar{wr.left + o.x, wr.top + o.x, wr.right - o.x, wr.top + o.y};
  return bar.Contains(screen);
}

// The dragged window follows the pointer; its caption stays on the screen.
void MoveTaken(Window* top, Point screen, Point grab) {
  const Rect wr = top->GetWindowRect();
  const Size size = GetScreenSize();
  const int keep = 40;
  int left = screen.x - grab.x, top_y = screen.y - grab.y;
  // A window 300 wide on a screen 800 wide may go from -260 to 760, so 40 pixels stay visible. The
  // max keeps the high bound from falling below the low one, which std::clamp does not allow.
  left = std::clamp(left, keep - wr.Width(), std::max(size.cx - keep, keep - wr.Width()));
  top_y = std::clamp(top_y, 0, std::max(size.cy - top->ClientOrigin().y, 0));
  top->MoveWindow({left, top_y, left + wr.Width(), top_y + wr.Height()});
}

}  // namespace

int GetDoubleClickTime() { return State().double_click_ms; }
void SetDoubleClickTime(int ms) { State().double_click_ms = ms > 0 ? ms : 500; }

void ResetInput() {
  RouterState& s = State();
  // The double-click time is a setting, not input, so it alone survives; the key table is cleared
  // with its toggles.
  const int dbl = s.double_click_ms;
  s = RouterState{};
  s.double_click_ms = dbl;
  KeyState() = KeyboardState{};
}

void InjectMouseMove(Point screen) {
  screen = ClipToCursorClip(screen);
  TrackCursorPos(screen);
  WindowSystem& sys = WindowSystem::Get();
  RouterState& s = State();
  if (s.moving) {
    // The window may have gone meanwhile, and its capture with it.
    if (sys.capture != nullptr) {
      MoveTaken(sys.capture, screen, s.grab);
      return;
    }
    s.moving = false;
  }
  Window* target = sys.MouseTarget(screen);
  if (!target || !sys.InputAllowed(target)) return;
  PostMouse(target, MessageId::MouseMove, screen);
}

void InjectMouseButton(MouseButton button, bool down, Point screen) {
  screen = ClipToCursorClip(screen);
  TrackCursorPos(screen);
  RouterState& s = State();
  if (button == MouseButton::Left) s.left_down = down;
  else s.right_down = down;
  KeyState()[button == MouseButton::Left ? key::kLButton : key::kRButton] = down ? 0x80 : 0;
  WindowSystem& sys = WindowSystem::Get();
  const bool left = button == MouseButton::Left;
  // The press that began the drag was never posted, so its release is swallowed too; otherwise the
  // window would get a button-up with no button-down.
  if (s.moving && left && !down) {
    s.moving = false;
    if (sys.capture != nullptr) sys.capture = nullptr;
    return;
  }
  Window* target = sys.MouseTarget(screen);
  if (!target || !sys.InputAllowed(target)) {
    // A press that no window takes breaks the pair, so the next one counts as a first click.
    if (down) s.last_click.valid = false;
    return;
  }
  if (!down) {
    PostMouse(target, left ? MessageId::LButtonUp : MessageId::RButtonUp, screen);
    return;
  }
  // A press activates the window's top-level window, as a click does.
  Window* top = target->TopLevel();
  if (!sys.capture && top->IsEnabled() && sys.active != top) sys.Activate(top);
  if (!sys.capture && left && CloseBoxHit(top, screen)) {
    top->PostMessage(MessageId::Close);
    s.last_click.valid = false;
    return;
  }
  // Tested after the close box, which lies inside the caption bar. When a child window is the
  // target, it keeps the press.
  if (!sys.capture && left && target == top && CaptionHit(top, screen)) {
    const Rect wr = top->GetWindowRect();
    s.moving = true;
    s.grab = {screen.x - wr.left, screen.y - wr.top};
    sys.capture = top;
    s.last_click.valid = false;
    return;
  }
  const uint64_t now = NowMs();
  ClickMemory& last = s.last_click;
  // A double click must follow a single press, so four quick presses give down, double, down,
  // double. With a width of 4 the pointer may stray by 1 pixel at most, and at 500 ms a gap of 499
  // counts but 500 does not.
  const bool is_double = last.valid && !last.was_double && last.button == button && last.window == target &&
                         now - last.time < static_cast<uint64_t>(s.double_click_ms) &&
                         std::abs(screen.x - last.pos.x) < kDoubleClickWidth / 2 &&
                         std::abs(screen.y - last.pos.y) < kDoubleClickHeight / 2;
  MessageId id = left ? MessageId::LButtonDown : MessageId::RButtonDown;
  if (is_double) id = left ? MessageId::LButtonDblClk : MessageId::RButtonDblClk;
  last = ClickMemory{true, button, target, screen, now, is_double};
  PostMouse(target, id, screen);
}

void InjectKey(int vk, bool down, bool repeat) {
  if (vk <= 0 || vk > 255) return;
  RouterState& s = State();
  KeyboardState& ks = KeyState();
  auto set_held = [&](int k, bool on) {
    if (on) ks[static_cast<size_t>(k)] |= 0x80;
    else ks[static_cast<size_t>(k)] &= static_cast<uint8_t>(~0x80);
  };
  const bool was_down = Held(vk);
  // A toggle flips only on the change from up to down, so auto-repeat leaves it alone.
  if (down && !was_down && (vk == key::kCapital || vk == key::kNumLock || vk == key::kScroll))
    ks[static_cast<size_t>(vk)] ^= 0x01;
  set_held(vk, down);
  if (vk == key::kShift) set_held(key::kLShift, down);
  if (vk == key::kControl) set_held(key::kLControl, down);
  if (vk == key::kMenu) set_held(key::kLMenu, down);

  // The layout hot key switches on the release, when nothing else was pressed.
  const LayoutHotKey hot = GetLayoutHotKey();
  const int partner = hot == LayoutHotKey::AltShift ? key::kMenu : key::kControl;
  const bool is_hot_key = hot != LayoutHotKey::None && (vk == key::kShift || vk == partner);
  if (down && !repeat) {
    // Alt down, then Shift down arms it; the first release switches and disarms, so the second
    // does nothing. Pressing A in between disarms it too, while auto-repeat changes nothing.
    s.hot_armed = is_hot_key && Held(key::kShift) && Held(partner);
  } else if (!down && is_hot_key && s.hot_armed) {
    s.hot_armed = false;
    ActivateLayout(ActiveLayoutName() == kLayoutUs ? kLayoutRussian : kLayoutUs);
  }

  WindowSystem& sys = WindowSystem::Get();
  // Keys reach the program only while it has the focus.
  if (!sys.program_has_focus) return;
  Window* target = sys.focus ? sys.focus : sys.active;
  if (!target || !sys.InputAllowed(target)) return;
  // On the release of Alt its held flag is already cleared, so the key itself is tested as well.
  const bool alt = Held(key::kMenu) || (!down && vk == key::kMenu);
  const bool ctrl = Held(key::kControl);
  const bool sys_key = (alt && !ctrl) || vk == key::kF10;
  MessageId id = down ? (sys_key ? MessageId::SysKeyDown : MessageId::KeyDown)
                      : (sys_key ? MessageId::SysKeyUp : MessageId::KeyUp);
  const int flags = (was_down ? 0x40000000 : 0) | 1;
  Message m{id, vk, flags};
  target->PostMessage(m);
  if (!down) return;
  const bool shift = Held(key::kShift);
  const bool caps = (ks[key::kCapital] & 0x01) != 0;
  // With NumLock off the numeric pad's digits and decimal key type nothing, but its operators
  // still do, hence the second test.
  if (vk >= key::kNumpad0 && vk <= key::kDecimal && vk != key::kSeparator && !(ks[key::kNumLock] & 0x01) &&
      (vk <= key::kNumpad0 + 9 || vk == key::kDecimal))
    return;
  // Ctrl is passed on only without Alt, so Ctrl+Alt+A types a letter while Ctrl+A gives 1.
  const unsigned char ch = CharForKey(ActiveLayoutName(), vk, shift, caps, ctrl && !alt);
  if (ch == 0) return;
  Message c{alt && !ctrl ? MessageId::SysChar : MessageId::Char, ch, flags};
  target->PostMessage(c);
}

}  // namespace platform
