#pragma once
// The messages of the window system. Our own ids; handlers reach them through
// the response tables (response_table.h).
#include <cstdint>

#include "platform/graphics/geometry.h"

namespace platform {

class Window;
class CommandEnabler;

enum class MessageId : uint16_t {
  None,
  Create,        // after the window exists, before SetupWindow
  Destroy,       // the window is going; its children are already gone
  Close,         // a request; the default handling destroys the window
  Paint,         // the window has an invalid area
  Timer,         // param = timer id
  MouseMove,     // point = client coordinates, param = MouseKeys
  LButtonDown,
  LButtonUp,
  LButtonDblClk,
  RButtonDown,
  RButtonUp,
  RButtonDblClk,
  KeyDown,       // param = virtual key, param2 = repeat count (1 for a first press)
  KeyUp,
  SysKeyDown,    // keys with Alt held, F10, Alt itself
  SysKeyUp,
  Char,          // param = 1251 byte
  SysChar,
  SetFocus,      // other = the window that lost the focus (may be null)
  KillFocus,     // other = the window that gets the focus (may be null)
  Activate,      // param = 1 active, 0 inactive; other = the window on the other side
  CaptureChanged,  // sent to the window that loses the mouse capture
  Command,       // param = command id, param2 = notification code, other = control
  CommandEnable, // param = command id, enabler = what to set
  Move,          // the window moved; point = new origin
  Size,          // the window was sized; point = (client width, client height)
  Show,          // param = 1 shown, 0 hidden
  SoundDone,     // param = 1 the clip played to its end, 0 it was stopped
  Enable,        // the window was enabled (param = 1) or disabled (param = 0)
  User = 0x400,  // the program's own messages from here on
};

// Held buttons and modifiers of a mouse message (param).
namespace mouse_keys {
inline constexpr int kLeft = 0x01;
inline constexpr int kRight = 0x02;
inline constexpr int kShift = 0x04;
inline constexpr int kControl = 0x08;
}  // namespace mouse_keys

// Command ids of the standard buttons of dialogs and message boxes; they are
// also the ids of dialog resources, so their values are fixed.
namespace command {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
}  // namespace command

struct Message {
  Message() = default;
  explicit Message(MessageId message_id, int p = 0, int p2 = 0) : id(message_id), param(p), param2(p2) {}
  MessageId id = MessageId::None;
  int param = 0;
  int param2 = 0;
  Point point;
  Window* other = nullptr;
  CommandEnabler* enabler = nullptr;
};

// Asked of a window before a menu item or tool button is shown: may the
// command run now?
class CommandEnabler {
 public:
  explicit CommandEnabler(int id) : id_(id) {}
  int Id() const { return id_; }
  void Enable(bool on = true) {
    enabled_ = on;
    handled_ = true;
  }
  void SetCheck(bool on) { checked_ = on; }
  bool Enabled() const { return enabled_; }
  bool Checked() const { return checked_; }
  bool Handled() const { return handled_; }

 private:
  int id_;
  bool enabled_ = false;
  bool checked_ = false;
  bool handled_ = false;
};

}  // namespace platform
