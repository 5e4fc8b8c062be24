/*
 * Implements the three bars around a frame's client area and the keys that open its menus. The
 * menu bar and the control bar turn clicks into Command messages posted to their target, and they
 * show hints by looking up the command's string and handing it to the status bar. The control bar
 * also polls the target on a timer to keep its buttons' enabled state current. DecorateFrame does
 * the wiring, and a bar with no command target of its own falls back to its parent.
 */
#include "platform/widgets/bars.h"

#include <algorithm>

#include "platform/input/keyboard.h"
#include "platform/input/virtual_keys.h"
#include "platform/text/text_out.h"
#include "platform/widgets/look.h"
#include "platform/window/frame_window.h"

namespace platform {
namespace {

constexpr int kHintTimer = 1;
constexpr int kButtonSize = 23;  // a 20 × 18 glyph in a raised square

// Command id 0 or an id without a string clears the hint, which brings the status bar's gadgets
// back. Without a status bar nothing happens.
void ShowHint(TStatusBar* bar, const ResourceModule* strings, int id) {
  if (!bar) return;
  const char* text = strings && id ? strings->FindString(id) : nullptr;
  bar->SetHintText(text ? text : "");
}

}  // namespace

// ---- status bar ----

TStatusBar::TStatusBar(Window* parent, Border border) : TWindow(parent), border_(border) {
  attributes.style = style::kChild | style::kVisible;
  attributes.height = DialogFont()->Metrics().height + 8;
}

int TStatusBar::AddTextGadget(const TextGadget& g) {
  gadgets_.push_back(g);
  Invalidate(false);
  return static_cast<int>(gadgets_.size()) - 1;
}

void TStatusBar::SetText(int index, std::string_view text) {
  if (index < 0 || index >= static_cast<int>(gadgets_.size())) return;
  gadgets_[index].text = std::string(text);
  Invalidate(false);
}

const std::string& TStatusBar::GetText(int index) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string empty;
  return index >= 0 && index < static_cast<int>(gadgets_.size()) ? gadgets_[index].text : empty;
}

void TStatusBar::SetHintText(std::string_view text) {
  // Setting the same hint again costs no repaint.
  if (hint_ == text) return;
  hint_ = std::string(text);
  Invalidate(false);
}

const std::string& TStatusBar::ShownText() const { return hint_.empty() ? GetText(0) : hint_; }

void TStatusBar::Paint(DeviceContext& dc, bool, const Rect&) {
  Rect r = GetClientRect();
  dc.FillRect(r, look::kFace);
  dc.FillRect({r.left, r.top, r.right, r.top + 1}, look::kHighlight);
  dc.SelectFont(DialogFont());
  dc.SetTextColor(look::kText);
  dc.SetBackgroundMode(BackgroundMode::Transparent);
  int th = DialogFont()->Metrics().height;
  if (!hint_.empty()) {
    Rect area{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    if (border_ == Border::Recessed) DrawSunkenEdge(dc, area);
    // Clipping to the area keeps a long hint off the bar's edge.
    text::TextOutClipped(dc, area.left + 4, area.top + (area.Height() - th) / 2, area, hint_);
    return;
  }
  int x = r.left + 2;
  int avg = DialogFont()->Metrics().average_char_width;
  for (const TextGadget& g : gadgets_) {
    // The width is estimated from the average character: 10 characters at 6 pixels give 68. The
    // lower limit of 10 keeps a gadget of zero characters visible.
    int w = std::max(10, g.width_chars * avg + 8);
    Rect area{x, r.top + 2, std::min(x + w, r.right - 2), r.bottom - 2};
    if (border_ == Border::Recessed || g.border) DrawSunkenEdge(dc, area);
    Rect inner{area.left + 3, area.top, area.right - 3, area.bottom};
    int tw = text::TextExtent(dc, g.text).cx;
    // Right-aligned text that is wider than the gadget starts left of inner, so the clip cuts its
    // beginning.
    int tx = g.left_aligned ? inner.left : inner.right - tw;
    text::TextOutClipped(dc, tx, area.top + (area.Height() - th) / 2, inner, g.text);
    x = area.right + 2;
  }
}

// ---- control bar ----

const ResponseTable TControlBar::Responses{&TWindow::Responses,
                                           {
                                               On<&TControlBar::EvMouseMove>(MessageId::MouseMove),
                                               On<&TControlBar::EvLButtonDown>(MessageId::LButtonDown),
                                               On<&TControlBar::EvLButtonUp>(MessageId::LButtonUp),
                                               On<&TControlBar::EvTimer>(MessageId::Timer),
                                           }};

TControlBar::TControlBar(Window* parent) : TWindow(parent) {
  attributes.style = style::kChild | style::kVisible;
  attributes.height = kButtonSize + 6;
}

void TControlBar::SetupWindow() {
  TWindow::SetupWindow();
  RefreshEnabled();
}

// Places the gadgets from the left in the order they were added. Button, button, separator, button
// start at 4, 27, 50 and 56. It has to run after each addition, since hit testing and painting
// both use the stored rectangles.
void TControlBar::Layout() {
  int x = 4;
  for (Gadget& g : gadgets_) {
    int w = g.separator ? 6 : kButtonSize;
    g.rect = {x, 3, x + w, 3 + kButtonSize};
    x += w;
  }
}

void TControlBar::AddButton(const Surface& glyph, int command) {
  Gadget g;
  g.glyph = glyph;
  g.command = command;
  gadgets_.push_back(std::move(g));
  Layout();
  Invalidate(false);
}

void TControlBar::AddSeparator() {
  Gadget g;
  g.separator = true;
  gadgets_.push_back(std::move(g));
  Layout();
}

// Repaints only if some button changed, so the regular polling does not redraw an unchanged bar.
// It also sets the timer whose tick calls it again; SetupWindow makes the first call on the
// created window, which starts the cycle.
void TControlBar::RefreshEnabled() {
  bool changed = false;
  for (Gadget& g : gadgets_) {
    if (g.separator) continue;
    bool on = CommandEnabled(command_target ? command_target : Parent(), g.command);
    changed = changed || on != g.enabled;
    g.enabled = on;
  }
  if (changed) Invalidate(false);
  // Enablers follow the program's state: they are asked again while the bar is up.
  if (IsCreated()) SetTimer(kHintTimer, 500);
}

bool TControlBar::IsButtonEnabled(int command) const {
  for (const Gadget& g : gadgets_) {
    if (!g.separator && g.command == command) return g.enabled;
  }
  return false;
}

Rect TControlBar::ButtonRect(int command) const {
  for (const Gadget& g : gadgets_) {
    // Separators keep command 0, so they are passed over before the commands are compared.
    if (!g.separator && g.command == command) return g.rect;
  }
  return {};
}

int TControlBar::ButtonAt(Point p) const {
  for (size_t i = 0; i < gadgets_.size(); ++i) {
    if (!gadgets_[i].separator && gadgets_[i].rect.Contains(p)) return static_cast<int>(i);
  }
  return -1;
}

void TControlBar::Hint(int index) {
  ShowHint(hint_bar, hint_strings, index >= 0 ? gadgets_[index].command : 0);
}

// The capture is taken as soon as the pointer is over a button, not only on a press. Without it
// the move that leaves the bar would go to another window, and the hint and hot_ would stay
// behind. While a button is held down the capture is kept even when the pointer slides off it.
void TControlBar::EvMouseMove(Point p) {
  int i = ButtonAt(p);
  if (i != hot_) {
    hot_ = i;
    Hint(i);
    Invalidate(false);
    if (i >= 0) SetCapture();
    else if (pressed_ < 0 && GetCapture() == this) ReleaseCapture();
  }
}

void TControlBar::EvLButtonDown(Point p) {
  int i = ButtonAt(p);
  // A disabled button still shows its hint but cannot be pressed.
  if (i < 0 || !gadgets_[i].enabled) return;
  pressed_ = i;
  SetCapture();
  Invalidate(false);
}

void TControlBar::EvLButtonUp(Point p) {
  // Kept aside because pressed_ is cleared before the release is judged: the command goes out only
  // if the pointer is still over the button that was pressed.
  int was = pressed_;
  pressed_ = -1;
  Invalidate(false);
  // Released away from the buttons, the capture has no more use, so the hover state and the hint
  // are cleared with it. Over a button it stays, as the hover still needs it.
  if (ButtonAt(p) < 0 && GetCapture() == this) {
    ReleaseCapture();
    hot_ = -1;
    Hint(-1);
  }
  if (was >= 0 && ButtonAt(p) == was && gadgets_[was].enabled) {
    Window* target = command_target ? command_target : Parent();
    // Posted rather than called, so the command runs after this handler has finished with the
    // bar's state.
    if (target) target->PostMessage(MessageId::Command, gadgets_[was].command, 0);
  }
}

void TControlBar::EvTimer(int id) {
  if (id == kHintTimer) RefreshEnabled();
}

void TControlBar::Paint(DeviceContext& dc, bool, const Rect&) {
  Rect r = GetClientRect();
  dc.FillRect(r, look::kFace);
  dc.FillRect({r.left, r.top, r.right, r.top + 1}, look::kHighlight);
  dc.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, look::kShadow);
  for (size_t i = 0; i < gadgets_.size(); ++i) {
    const Gadget& g = gadgets_[i];
    if (g.separator) continue;
    // A held button looks raised again while the pointer is off it, matching what a release there
    // would do.
    bool down = static_cast<int>(i) == pressed_ && static_cast<int>(i) == hot_;
    DrawButtonEdge(dc, g.rect, down);
    int gx = g.rect.left + (g.rect.Width() - g.glyph.width) / 2 + (down ? 1 : 0);
    int gy = g.rect.top + (g.rect.Height() - g.glyph.height) / 2 + (down ? 1 : 0);
    for (int y = 0; y < g.glyph.height; ++y) {
      for (int x = 0; x < g.glyph.width; ++x) {
        uint32_t c = g.glyph.Row(y)[x];
        if (c == look::kFace) continue;  // the glyph's background
        if (!g.enabled) {
          // A disabled glyph: its dark pixels embossed in grey and white.
          if (c == look::kHighlight || (c & 0xFFFFFF) > 0x909090) continue;
          // The white copy lies one pixel right and down, and the grey one is then drawn at the
          // pixel's own place.
          dc.SetPixel(gx + x + 1, gy + y + 1, look::kHighlight);
          c = look::kShadow;
        }
        dc.SetPixel(gx + x, gy + y, c);
      }
    }
  }
}

// ---- menu bar ----

const ResponseTable TMenuBar::Responses{&TWindow::Responses, {On<&TMenuBar::EvLButtonDown>(MessageId::LButtonDown)}};

TMenuBar::TMenuBar(Window* parent, const MenuTemplate& menu) : TWindow(parent), menu_(menu) {
  attributes.style = style::kChild | style::kVisible;
  attributes.height = kHeight;
}

// Measures on a throwaway context, so it works outside painting. Each item is its text width plus
// 14: widths of 30 and 40 put the second item from 44 to 98. An index out of range gives an empty
// rectangle.
Rect TMenuBar::ItemRect(int index) const {
  DeviceContext measure(1, 1);
  measure.SelectFont(DialogFont());
  int x = 0;
  for (int i = 0; i < static_cast<int>(menu_.items.size()); ++i) {
    int w = MnemonicTextWidth(measure, menu_.items[i].text) + 14;
    if (i == index) return {x, 1, x + w, kHeight - 1};
    x += w;
  }
  return {};
}

int TMenuBar::ItemAt(Point p) const {
  for (int i = 0; i < static_cast<int>(menu_.items.size()); ++i) {
    if (ItemRect(i).Contains(p)) return i;
  }
  return -1;
}

// Only the typed letter is lowered here; the result of MnemonicOf is compared as it stands. With
// duplicate mnemonics the first item wins.
int TMenuBar::ItemOfMnemonic(unsigned char c) const {
  unsigned char want = LowerCase1251(c);
  for (int i = 0; i < static_cast<int>(menu_.items.size()); ++i) {
    if (MnemonicOf(menu_.items[i].text) == want) return i;
  }
  return -1;
}

// Stays in the loop as long as the arrow keys lead from one popup to the next. An index out of
// range, or an empty menu, opens nothing.
void TMenuBar::OpenPopup(int index, bool select_first) {
  Window* target = command_target ? command_target : Parent();
  int n = static_cast<int>(menu_.items.size());
  while (index >= 0 && index < n) {
    open_ = index;
    Invalidate(false);
    // Paints the item as open at once, before TrackPopupMenu takes over until the popup is done.
    UpdateWindow();
    const MenuItem& item = menu_.items[index];
    Rect r = ClientToScreen(ItemRect(index));
    MenuHint hint = [this](int id) { ShowHint(hint_bar, hint_strings, id); };
    // A top-level item without a popup acts as a command itself and ends the loop, even when it
    // was reached with the arrow keys.
    if (!item.popup) {
      open_ = -1;
      if (target && CommandEnabled(target, item.id)) target->PostMessage(MessageId::Command, item.id, 0);
      break;
    }
    TrackResult res = TrackPopupMenu(item.children, {r.left, r.bottom}, target, hint, true, true, select_first);
    if (res.move == 0) break;
    select_first = true;  // moved on by the arrow keys
    // Adding n keeps the index from going negative: with 3 items, a move of -1 from item 0 gives
    // 2.
    index = (index + res.move + n) % n;
  }
  open_ = -1;
  Invalidate(false);
}

void TMenuBar::EvLButtonDown(Point p) {
  int i = ItemAt(p);
  if (i >= 0) OpenPopup(i, false);
}

void TMenuBar::Paint(DeviceContext& dc, bool, const Rect&) {
  Rect r = GetClientRect();
  dc.FillRect(r, look::kFace);
  dc.SelectFont(DialogFont());
  for (int i = 0; i < static_cast<int>(menu_.items.size()); ++i) {
    Rect ir = ItemRect(i);
    bool open = i == open_;
    if (open) DrawSunkenEdge(dc, ir);
    dc.SetTextColor(look::kText);
    DrawMnemonicText(dc, open ? ir.Offset(1, 1) : ir, menu_.items[i].text, 1, true, menu_.items[i].grayed);
  }
}

// Returns true only when it has called OpenPopup; for other keys it returns false, leaving them to
// the caller.
bool HandleFrameKey(TFrameWindow& frame, const Message& m, Window* target) {
  if (m.id != MessageId::SysKeyDown) return false;
  // Only the keys of the frame's own window tree: a popup it owns (a dialog,
  // the training screen) has no menu bar, and F10 there is that window's key.
  if (target == nullptr || target->TopLevel() != &frame) return false;
  TMenuBar* bar = nullptr;
  for (Window* c : frame.Children()) {
    if ((bar = dynamic_cast<TMenuBar*>(c)) != nullptr) break;
  }
  // A hidden menu bar counts as none.
  if (bar == nullptr || !bar->IsVisible()) return false;
  if (m.param == key::kF10) {
    bar->OpenPopup(0, true);
    return true;
  }
  // Alt with a letter: the popup whose mnemonic the letter types in the active layout.
  unsigned char c = CharForKey(ActiveLayoutName(), m.param, false, false, false);
  // A key that types no character gives 0 and must not be looked up as a mnemonic.
  int index = c ? bar->ItemOfMnemonic(c) : -1;
  if (index < 0) return false;
  bar->OpenPopup(index, true);
  return true;
}

// The menu is inserted before the control bar, and that order matters as both go to the top. A
// null bar is skipped; with a null status the others simply show no hints.
void DecorateFrame(TDecoratedFrame& frame, TMenuBar* menu, TControlBar* control, TStatusBar* status,
                   const ResourceModule* strings) {
  if (menu) {
    menu->command_target = &frame;
    menu->hint_bar = status;
    menu->hint_strings = strings;
    frame.Insert(*menu, DecorationPlace::Top);
  }
  if (control) {
    control->command_target = &frame;
    control->hint_bar = status;
    control->hint_strings = strings;
    frame.Insert(*control, DecorationPlace::Top);
  }
  if (status) frame.Insert(*status, DecorationPlace::Bottom);
}

}  // namespace platform
