// The keys of dialogs: Tab and Shift+Tab between the tab stops, arrows within
// a group, Enter by the rule of EnterCommand, Esc as Cancel, each first
// offered to the focused control through its dialog-code query.
#include <vector>

#include "platform/input/keyboard.h"
#include "platform/input/virtual_keys.h"
#include "platform/widgets/button.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/widgets.h"
#include "platform/window/dialog.h"

namespace platform {
namespace {

bool Usable(Window* w) { return w->IsCreated() && w->IsVisible() && w->IsEnabled(); }

std::vector<Control*> Controls(TDialog& d) {
  std::vector<Control*> out;
  for (Window* w : d.Children()) {
    if (auto* c = dynamic_cast<Control*>(w); c && w->IsChild()) out.push_back(c);
  }
  return out;
}

// The control of the dialog that holds the focus, or null.
Control* FocusedControl(TDialog& d) {
  Window* f = Window::GetFocus();
  for (Control* c : Controls(d)) {
    if (f == c || (f && f->IsDescendantOf(c))) return c;
  }
  return nullptr;
}

void FocusControl(Control* c, bool select_all) {
  c->SetFocus();
  if (auto* e = dynamic_cast<TEdit*>(c); e && select_all) e->SetSelection(0, e->GetText().size());
}

void NextTabStop(TDialog& d, Control* from, bool back) {
  std::vector<Control*> all = Controls(d);
  if (all.empty()) return;
  int n = static_cast<int>(all.size());
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (all[i] == from) at = i;
  }
  for (int k = 1; k <= n; ++k) {
    int base = at < 0 ? (back ? 0 : -1) : at;
    int i = ((base + (back ? -k : k)) % n + n) % n;
    Control* c = all[i];
    if (Usable(c) && c->HasFlag(kControlTabStop)) {
      FocusControl(c, true);
      return;
    }
  }
}

// The controls of from's group: from the last group start at or before it
// to the next group start.
std::vector<Control*> GroupOf(TDialog& d, Control* from) {
  std::vector<Control*> all = Controls(d);
  size_t at = 0;
  while (at < all.size() && all[at] != from) ++at;
  if (at == all.size()) return {};
  size_t start = at;
  while (start > 0 && !all[start]->HasFlag(kControlGroup)) --start;
  std::vector<Control*> group;
  for (size_t i = start; i < all.size(); ++i) {
    if (i > start && all[i]->HasFlag(kControlGroup)) break;
    group.push_back(all[i]);
  }
  return group;
}

void ArrowInGroup(TDialog& d, Control* from, bool back) {
  std::vector<Control*> group = GroupOf(d, from);
  int n = static_cast<int>(group.size());
  int at = 0;
  for (int i = 0; i < n; ++i) {
    if (group[i] == from) at = i;
  }
  for (int k = 1; k < n; ++k) {
    Control* c = group[((at + (back ? -k : k)) % n + n) % n];
    Message probe{MessageId::KeyDown};
    if (!Usable(c) || (c->GetDialogCode(probe) & dialog_code::kStatic)) continue;
    FocusControl(c, true);
    // Arrowing onto an auto radio button chooses it.
    if (auto* r = dynamic_cast<TRadioButton*>(c); r && r->HasFlag(kControlAuto) && !r->IsChecked()) {
      for (TRadioButton* other : r->Group()) {
        if (other != r && other->HasFlag(kControlAuto)) other->Uncheck();
      }
      r->Check();
      Message m{MessageId::Command};
      m.param = r->Id();
      m.param2 = notify::kClicked;
      m.other = r;
      d.SendMessage(m);
    }
    return;
  }
}

bool MapsOwnOk(TDialog& d) {
  Message ok{MessageId::Command};
  ok.param = command::kOk;
  ok.param2 = notify::kClicked;
  const ResponseEntry* own = d.GetResponseTable().Find(ok);
  return own != nullptr && own != TDialog::Responses.Find(ok);
}

}  // namespace

int EnterCommand(TDialog& d) {
  for (Control* c : Controls(d)) {
    auto* b = dynamic_cast<TButton*>(c);
    if (b && b->IsDefault() && Usable(b)) return b->Id();
  }
  for (Control* c : Controls(d)) {
    if (c->Id() == command::kOk) return Usable(c) ? command::kOk : 0;
  }
  return MapsOwnOk(d) ? command::kOk : 0;
}

void FocusFirstTabStop(TDialog& d) {
  if (!d.IsCreated()) return;
  for (Control* c : Controls(d)) {
    if (Usable(c) && c->HasFlag(kControlTabStop)) {
      c->SetFocus();
      return;
    }
  }
}

namespace {

// Whether the dialog took the last key down itself; the character that
// follows such a key is dropped with it.
bool g_dialog_took_key = false;

bool TakeKey(bool took) {
  g_dialog_took_key = took;
  return took;
}

}  // namespace

bool HandleDialogKey(TDialog& d, const Message& m, Window* target) {
  // Keys of a window that only belongs to the dialog (a box or a browser it
  // opened) are that window's own, as a dialog takes only its children's.
  for (Window* w = target; w != &d; w = w->Parent())
    if (w == nullptr || !w->IsChild()) return false;
  if (m.id == MessageId::Char) return g_dialog_took_key;
  if (m.id != MessageId::KeyDown) return false;
  Control* focus = FocusedControl(d);
  Message key = m;
  // One query per key down; the control may change the key it is asked about.
  int code = focus ? focus->GetDialogCode(key) : 0;
  bool changed = key.param != m.param;
  if (code & dialog_code::kWantAllKeys) {
    if (!changed) return TakeKey(false);
    if (target) target->SendMessage(key);
    return TakeKey(false);
  }
  bool shift = (GetKeyState(key::kShift) & 0x8000) != 0;
  switch (key.param) {
    case key::kTab:
      if (code & dialog_code::kWantTab) break;
      NextTabStop(d, focus, shift);
      return TakeKey(true);
    case key::kLeft:
    case key::kUp:
    case key::kRight:
    case key::kDown:
      if (code & dialog_code::kWantArrows) break;
      if (focus) ArrowInGroup(d, focus, key.param == key::kLeft || key.param == key::kUp);
      return TakeKey(true);
    case key::kReturn: {
      // Whatever has the focus: Enter never presses the focused button, so a
      // page whose IDOK does nothing cannot be started by it.
      int id = EnterCommand(d);
      if (id != 0) d.PostMessage(MessageId::Command, id, notify::kClicked);
      return TakeKey(true);
    }
    case key::kEscape:
      d.PostMessage(MessageId::Command, command::kCancel, notify::kClicked);
      return TakeKey(true);
    default:
      break;
  }
  if (changed) {
    if (target) target->SendMessage(key);
    return TakeKey(false);
  }
  return TakeKey(false);
}

}  // namespace platform
