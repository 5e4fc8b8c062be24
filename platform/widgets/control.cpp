/*
 * Gives controls their shared behaviour: changes of focus, enabled state or text cause a repaint,
 * and Notify reports events to the parent as Command messages.
 */
#include "platform/widgets/control.h"

namespace platform {

const ResponseTable Control::Responses{&TWindow::Responses,
                                       {
                                           On<&Control::EvSetFocus>(MessageId::SetFocus),
                                           On<&Control::EvKillFocus>(MessageId::KillFocus),
                                           On<&Control::EvEnable>(MessageId::Enable),
                                       }};

Control::Control(Window* parent, int id, std::string_view text) : TWindow(parent, text) {
  attributes.style = style::kChild | style::kVisible;
  attributes.id = id;
}

// Ignores the key and returns the class's fixed answer; a control whose answer depends on the key
// overrides this instead of DialogCode.
int Control::GetDialogCode(Message&) { return DialogCode(); }

void Control::SetText(std::string_view text1251) {
  SetCaption(text1251);
  Invalidate();
}

void Control::Notify(int code) {
  Window* p = Parent();
  // A control without a parent drops its notifications.
  if (p == nullptr) return;
  Message m;
  m.id = MessageId::Command;
  m.param = Id();
  m.param2 = code;
  m.other = this;
  p->SendMessage(m);
}

void Control::EvSetFocus() {
  focus_mark_ = true;
  Invalidate(false);
}

void Control::EvKillFocus() {
  focus_mark_ = false;
  Invalidate(false);
}

// Every kind draws itself differently when disabled.
void Control::EvEnable() { Invalidate(true); }

}  // namespace platform
