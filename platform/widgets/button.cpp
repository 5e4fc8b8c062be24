/*
 * Implements push buttons, check boxes and radio buttons, which act on release rather than on
 * press. A mouse press takes focus and capture and sets tracking_, a Space press sets
 * space_armed_, and the matching release clears that state before it acts. pressed_ is only the
 * look, following the pointer while the mouse is tracked. A push button ends in Click, while the
 * other two end in Clicked, which changes the check state if the control is automatic and then
 * notifies.
 */
#include "platform/widgets/button.h"

#include "platform/input/virtual_keys.h"
#include "platform/text/text_out.h"
#include "platform/widgets/look.h"

namespace platform {

// ---- push button ----

const ResponseTable TButton::Responses{&Control::Responses,
                                       {
                                           On<&TButton::EvLButtonDown>(MessageId::LButtonDown),
                                           On<&TButton::EvLButtonDown>(MessageId::LButtonDblClk),
                                           On<&TButton::EvMouseMove>(MessageId::MouseMove),
                                           On<&TButton::EvLButtonUp>(MessageId::LButtonUp),
                                           On<&TButton::EvKeyDown>(MessageId::KeyDown),
                                           On<&TButton::EvKeyUp>(MessageId::KeyUp),
                                           On<&TButton::EvKillFocus>(MessageId::KillFocus),
                                       }};

TButton::TButton(Window* parent, int id, std::string_view text, bool is_default) : Control(parent, id, text) {
  if (is_default) flags |= kControlDefault;
  flags |= kControlTabStop;
}

// The early return avoids a repaint when the default mark does not change.
void TButton::SetDefault(bool on) {
  if (on == IsDefault()) return;
  flags = on ? (flags | kControlDefault) : (flags & ~kControlDefault);
  Invalidate(false);
}

// The answer depends on the current default flag, so it changes after SetDefault.
int TButton::DialogCode() const {
  return dialog_code::kButton | (IsDefault() ? dialog_code::kDefPushButton : dialog_code::kUndefPushButton);
}

void TButton::SetPressed(bool on) {
  if (pressed_ == on) return;
  pressed_ = on;
  Invalidate(false);
}

// The capture brings the release here even when the pointer has left the button. Double clicks
// arrive here as well, so the second of two quick presses also counts.
void TButton::EvLButtonDown(Point) {
  SetFocus();
  SetCapture();
  tracking_ = true;
  SetPressed(true);
}

void TButton::EvMouseMove(Point p) {
  // Sliding off the button lifts it, and sliding back presses it again, as long as the mouse
  // button is held.
  if (tracking_) SetPressed(GetClientRect().Contains(p));
}

void TButton::EvLButtonUp(Point p) {
  if (!tracking_) return;
  tracking_ = false;
  ReleaseCapture();
  SetPressed(false);
  // Click comes last, so tracking, capture and look are already reset when its effects begin.
  if (GetClientRect().Contains(p)) Click();
}

void TButton::EvKeyDown(int key) {
  if (key == key::kSpace) {
    space_armed_ = true;
    SetPressed(true);
    return;
  }
  DefaultHandling();
}

void TButton::EvKeyUp(int key) {
  // Without the armed check, a Space pressed in another control and released here would click this
  // button.
  if (key == key::kSpace && space_armed_) {
    space_armed_ = false;
    SetPressed(false);
    Click();
    return;
  }
  DefaultHandling();
}

// Losing the focus cancels a Space press, so its later release does not click. A mouse press in
// progress keeps its look, as the capture still governs it.
void TButton::EvKillFocus() {
  space_armed_ = false;
  if (!tracking_) SetPressed(false);
  Control::EvKillFocus();
}

void TButton::Paint(DeviceContext& dc, bool, const Rect&) {
  Rect r = GetClientRect();
  dc.SelectFont(DialogFont());
  dc.FillRect(r, look::kFace);
  Rect edge = r;
  if (IsDefault() || focus_mark_) {
    dc.FrameRect(r, look::kDarkShadow);
    // The dark frame takes the outer pixel, so the raised edge moves in by one.
    edge = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  DrawButtonEdge(dc, edge, pressed_);
  Rect text = edge;
  if (pressed_) text = text.Offset(1, 1);
  dc.SetTextColor(look::kText);
  DrawMnemonicText(dc, text, Text(), 1, true, !IsEnabled());
  if (focus_mark_) DrawFocusRect(dc, {edge.left + 3, edge.top + 3, edge.right - 3, edge.bottom - 3});
}

// ---- check box and radio button ----

const ResponseTable TCheckBox::Responses{&Control::Responses,
                                         {
                                             On<&TCheckBox::EvLButtonDown>(MessageId::LButtonDown),
                                             On<&TCheckBox::EvLButtonDown>(MessageId::LButtonDblClk),
                                             On<&TCheckBox::EvMouseMove>(MessageId::MouseMove),
                                             On<&TCheckBox::EvLButtonUp>(MessageId::LButtonUp),
                                             On<&TCheckBox::EvKeyDown>(MessageId::KeyDown),
                                             On<&TCheckBox::EvKeyUp>(MessageId::KeyUp),
                                         }};

TCheckBox::TCheckBox(Window* parent, int id, std::string_view text) : Control(parent, id, text) {
  flags |= kControlAuto | kControlTabStop;
}

void TCheckBox::SetCheck(int state) {
  if (state == check_) return;
  check_ = state;
  Invalidate(false);
}

// Any state other than checked becomes checked, so a third, grey state is left on the first
// toggle.
void TCheckBox::Toggle() { SetCheck(check_ == kChecked ? kUnchecked : kChecked); }

// Without kControlAuto the state stays as it was, and the notified side has to change it.
void TCheckBox::Clicked() {
  if (HasFlag(kControlAuto)) Toggle();
  Notify(notify::kClicked);
}

void TCheckBox::EvLButtonDown(Point) {
  SetFocus();
  SetCapture();
  tracking_ = true;
  pressed_ = true;
  Invalidate(false);
}

void TCheckBox::EvMouseMove(Point p) {
  if (!tracking_) return;
  bool in = GetClientRect().Contains(p);
  if (in != pressed_) {
    pressed_ = in;
    Invalidate(false);
  }
}

void TCheckBox::EvLButtonUp(Point p) {
  if (!tracking_) return;
  tracking_ = false;
  ReleaseCapture();
  pressed_ = false;
  Invalidate(false);
  if (GetClientRect().Contains(p)) Clicked();
}

void TCheckBox::EvKeyDown(int key) {
  if (key == key::kSpace) {
    space_armed_ = true;
    pressed_ = true;
    Invalidate(false);
    return;
  }
  DefaultHandling();
}

void TCheckBox::EvKeyUp(int key) {
  if (key == key::kSpace && space_armed_) {
    space_armed_ = false;
    pressed_ = false;
    Clicked();
    Invalidate(false);
    return;
  }
  DefaultHandling();
}

void TCheckBox::Paint(DeviceContext& dc, bool, const Rect&) {
  Rect r = GetClientRect();
  dc.SelectFont(DialogFont());
  dc.FillRect(r, look::kFace);
  int box = 13;
  int top = r.top + (r.Height() - box) / 2;
  Rect b{r.left, top, r.left + box, top + box};
  // The face colour inside the box marks it as held down or disabled.
  uint32_t inside = pressed_ || !IsEnabled() ? look::kFace : look::kWindow;
  if (radio_) {
    // A round box: a circle of the sunken colours.
    static const char* kRing[13] = {"....GGGG.....", "..GGBBBBGG...", ".GBB....BBW..", ".GB......FW..",
                                    "GB........FW.", "GB........FW.", "GB........FW.", "GB........FW.",
                                    ".GB......FW..", ".GBF....FFW..", "..WWFFFFWW...", "....WWWW.....",
                                    "............."};
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) {
        char c = kRing[y][x];
        uint32_t col = c == 'G'   ? look::kShadow
                       : c == 'B' ? look::kDarkShadow
                       : c == 'W' ? look::kHighlight
                       : c == 'F' ? look::kFace
                                  : 0xFFFFFFFFu;
        // The all-ones value stands for ring cells that are not painted, which leaves the
        // background showing.
        if (col != 0xFFFFFFFFu) dc.SetPixel(b.left + x, b.top + y, col);
      }
    }
    for (int y = 2; y < 10; ++y) {
      for (int x = 2; x < 10; ++x) {
        // Coordinates are doubled so that the centre at 5.5 stays a whole number; 64 is then a
        // radius of 4 pixels. Cell (2, 5) gives 49 + 1 = 50 and is filled, while the corner (2, 2)
        // gives 98 and is not.
        int dx = 2 * x - 11, dy = 2 * y - 11;
        if (dx * dx + dy * dy <= 64 && kRing[y][x] == '.') dc.SetPixel(b.left + x, b.top + y, inside);
      }
    }
    if (check_ == kChecked) {
      // The two bars overlap into a dot of 4 by 4 pixels without its corners.
      dc.FillRect({b.left + 4, b.top + 5, b.left + 8, b.top + 7}, look::kText);
      dc.FillRect({b.left + 5, b.top + 4, b.left + 7, b.top + 8}, look::kText);
    }
  } else {
    DrawSunkenEdge(dc, b);
    dc.FillRect({b.left + 2, b.top + 2, b.right - 2, b.bottom - 2}, inside);
    if (check_ != kUnchecked) {
      // A state that is neither checked nor unchecked gets the same tick in grey.
      uint32_t mark = check_ == kChecked ? look::kText : look::kShadow;
      // A tick of three pixels' thickness.
      for (int i = 0; i < 7; ++i) {
        // The columns start 5, 6, 7, 8, 7, 6 and 5 pixels below the top, so the tick turns at the
        // fourth.
        int x = b.left + 3 + i;
        int y = i < 3 ? b.top + 5 + i : b.top + 9 - (i - 2);
        dc.FillRect({x, y, x + 1, y + 3}, mark);
      }
    }
  }
  Rect text{b.right + 4, r.top, r.right, r.bottom};
  dc.SetTextColor(look::kText);
  int w = DrawMnemonicText(dc, text, Text(), 0, true, !IsEnabled());
  if (focus_mark_) {
    int th = text::TextExtent(dc, "A").cy;
    int ty = r.top + (r.Height() - th) / 2;
    // Cut to the client area, because a long label would push the focus mark past it.
    DrawFocusRect(dc, Rect{text.left - 1, ty - 1, text.left + w + 1, ty + th + 1}.Intersect(r));
  }
}

TRadioButton::TRadioButton(Window* parent, int id, std::string_view text) : TCheckBox(parent, id, text) {
  radio_ = true;
  // Takes back the tab stop that the TCheckBox constructor has just set.
  flags &= ~kControlTabStop;
}

// Finds the radio buttons between two group marks among the parent's children. With A (marked), B,
// C and D (marked), C gets A, B and C. Other controls in between are skipped without ending the
// group. With no mark before it, the group starts at the first child.
std::vector<TRadioButton*> TRadioButton::Group() {
  std::vector<TRadioButton*> group;
  if (Parent() == nullptr) return group;
  const auto& kids = Parent()->Children();
  size_t me = 0;
  while (me < kids.size() && kids[me] != this) ++me;
  // Back to the start of the group, then forward to its end.
  size_t start = me;
  while (start > 0) {
    auto* c = dynamic_cast<Control*>(kids[start]);
    if (c && c->HasFlag(kControlGroup)) break;
    --start;
  }
  for (size_t i = start; i < kids.size(); ++i) {
    auto* c = dynamic_cast<Control*>(kids[i]);
    // The first child is exempt, since it usually carries the mark that opens this very group.
    if (i > start && c && c->HasFlag(kControlGroup)) break;
    if (auto* r = dynamic_cast<TRadioButton*>(kids[i])) group.push_back(r);
  }
  return group;
}

// Always ends checked, so clicking a checked button does not clear it. Buttons of the group
// without kControlAuto keep their state.
void TRadioButton::Toggle() {
  for (TRadioButton* r : Group()) {
    if (r != this && r->HasFlag(kControlAuto)) r->Uncheck();
  }
  Check();
}

}  // namespace platform
