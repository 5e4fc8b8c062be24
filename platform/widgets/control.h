#pragma once
// The base of the standard controls: a child window with an id that tells its
// parent what happens to it (Command messages with a notification code), and
// answers the dialog-code query by which a dialog decides which keys it takes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window/window.h"
#include "platform/widgets/resource_module.h"

namespace platform {

// Notification codes (param2 of the Command message; other = the control).
namespace notify {
inline constexpr int kClicked = 0;
inline constexpr int kSelChange = 1;
inline constexpr int kDblClk = 2;
inline constexpr int kSetFocus = 3;
inline constexpr int kKillFocus = 4;
inline constexpr int kChange = 5;       // edit text changed
inline constexpr int kMaxText = 6;      // edit refused text past its limit
inline constexpr int kDropDown = 7;
inline constexpr int kCloseUp = 8;
// Scroll bars: what moved the position.
inline constexpr int kScrollLineUp = 20;
inline constexpr int kScrollLineDown = 21;
inline constexpr int kScrollPageUp = 22;
inline constexpr int kScrollPageDown = 23;
inline constexpr int kScrollThumbTrack = 24;     // while the thumb is dragged
inline constexpr int kScrollThumbPosition = 25;  // where the thumb was let go
inline constexpr int kScrollTop = 26;
inline constexpr int kScrollBottom = 27;
inline constexpr int kScrollEnd = 28;            // the scrolling action ended
}  // namespace notify

// Answers of the dialog-code query.
namespace dialog_code {
inline constexpr int kWantArrows = 0x01;
inline constexpr int kWantTab = 0x02;
inline constexpr int kWantAllKeys = 0x04;  // the key goes to the control, not the dialog
inline constexpr int kWantChars = 0x80;
inline constexpr int kButton = 0x2000;
inline constexpr int kRadioButton = 0x40;
inline constexpr int kDefPushButton = 0x10;
inline constexpr int kUndefPushButton = 0x20;
inline constexpr int kStatic = 0x100;
inline constexpr int kHasSetSel = 0x08;  // an edit: selects all when tabbed into
}  // namespace dialog_code

// A class derived from a control passes a message on to the control's own
// behaviour by calling the base class's handler (TButton::EvKeyDown);
// DefaultHandling is the plain window's default and does not reach it.
class Control : public TWindow {
 public:
  // A control for the child id; its place and style come from the dialog
  // template when the dialog is built, or from attributes set by the caller.
  Control(Window* parent, int id, std::string_view text = {});
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }

  // The dialog-code query for a key about to be handled by the dialog. key may
  // be changed (a control that turns Enter into Tab). The base asks the
  // control's own answer, DialogCode.
  virtual int GetDialogCode(Message& key);
  // Flags of the template (ControlFlag), kept for the drawing and the behaviour.
  uint32_t flags = 0;
  bool HasFlag(uint32_t f) const { return (flags & f) != 0; }

  const std::string& Text() const { return GetCaption(); }
  void SetText(std::string_view text1251);

 protected:
  virtual int DialogCode() const { return 0; }
  // Tells the parent: Command with the id and the notification code.
  void Notify(int code);
  // Whether the control shows the focus mark; set when the focus message
  // reaches the base handler, so a class that swallows it shows none.
  bool focus_mark_ = false;
  void EvSetFocus();
  void EvKillFocus();
  void EvEnable();
};

}  // namespace platform
