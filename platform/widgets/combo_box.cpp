/*
 * Splits a drop-down list between two windows: the field, which holds the items, the selection and
 * the keyboard focus, and a popup list, which reads the field's items and keeps its own highlight
 * and scroll position. ShowDropDown opens and closes the popup for mouse, keys, focus loss and
 * destruction alike. A pick by mouse or Enter closes the list first and then calls Choose, so the
 * parent hears kCloseUp before kSelChange. A closed list's object waits in closed_drop_ until the
 * next open, the next close or the destructor.
 */
#include "platform/widgets/combo_box.h"

#include <algorithm>

#include "platform/input/keyboard.h"
#include "platform/input/virtual_keys.h"
#include "platform/text/text_out.h"
#include "platform/widgets/look.h"
#include "platform/widgets/scroll_bar_paint.h"

namespace platform {

// The open list: a popup over everything, with the mouse captured so that a
// click outside closes it.
class ComboDropList : public TWindow {
 public:
  // Owned by the combo box, so that it goes with it whatever deletes which first.
  ComboDropList(TComboBox* combo, Rect screen) : TWindow(combo), combo_(combo) {
    attributes.style = style::kPopup | style::kVisible | style::kBorder | style::kTopmost | style::kNoActivate;
    attributes.x = screen.left;
    attributes.y = screen.top;
    attributes.width = screen.Width();
    attributes.height = screen.Height();
    hot_ = combo->selected_;
  }
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }

  // Counts whole rows; the floor of 1 keeps paging and scrolling moving in a list shorter than one
  // line.
  int Rows() const { return std::max(1, GetClientRect().Height() / ItemHeight()); }
  int ItemHeight() const { return DialogFont()->Metrics().height; }
  // With no highlight yet, either direction lands on row 0. Otherwise the highlight stops at both
  // ends and the view scrolls just enough to show it: with 5 rows, top_ 0 and hot_ 4, a step down
  // gives hot_ 5 and top_ 5 - 5 + 1 = 1.
  void Move(int delta) {
    int n = combo_->GetCount();
    if (n == 0) return;
    hot_ = std::clamp(hot_ < 0 ? 0 : hot_ + delta, 0, n - 1);
    if (hot_ < top_) top_ = hot_;
    if (hot_ >= top_ + Rows()) top_ = hot_ - Rows() + 1;
    Invalidate(false);
  }
  int Hot() const { return hot_; }

  void Paint(DeviceContext& dc, bool, const Rect&) override {
    Rect r = GetClientRect();
    dc.FillRect(r, look::kWindow);
    dc.SelectFont(DialogFont());
    int h = ItemHeight();
    bool bar = combo_->GetCount() > Rows();
    // The 16 pixels kept for the bar must match the strip that EvLButtonDown tests.
    int right = bar ? r.right - 16 : r.right;
    for (int i = top_; i < combo_->GetCount() && (i - top_) * h < r.bottom; ++i) {
      Rect row{0, (i - top_) * h, right, (i - top_ + 1) * h};
      bool sel = i == hot_;
      if (sel) dc.FillRect(row, look::kSelection);
      dc.SetBackgroundMode(BackgroundMode::Transparent);
      dc.SetTextColor(sel ? look::kSelectionText : look::kText);
      text::TextOutClipped(dc, 2, row.top, row, combo_->items_[i]);
    }
    if (bar) {
      ScrollRange range{0, combo_->GetCount() - 1, Rows(), top_};
      PaintScrollBar(dc, {right, 0, r.right, r.bottom}, true, range, true, ScrollPart::None);
    }
  }

 private:
  // A negative y has to be refused before the division, which rounds toward zero and would turn -3
  // into the top row. Returns -1 where there is no item.
  int RowAt(Point p) const {
    if (p.y < 0 || p.x < 0 || p.x >= GetClientRect().Width()) return -1;
    int i = top_ + p.y / ItemHeight();
    return i < combo_->GetCount() ? i : -1;
  }
  void EvMouseMove(Point p) {
    int i = RowAt(p);
    if (i >= 0 && i != hot_) {
      hot_ = i;
      Invalidate(false);
    }
  }
  void EvLButtonDown(Point p) {
    if (!GetClientRect().Contains(p)) {
      combo_->ShowDropDown(false);  // deletes this window
      return;
    }
    bool bar = combo_->GetCount() > Rows();
    if (bar && p.x >= GetClientRect().Width() - 16) {
      // A press in the upper half of the bar pages back, in the lower half forward. With 20 items,
      // 6 rows and top_ 12, paging forward gives 18, cut to 14 so that the last page stays full.
      top_ = std::clamp(p.y < GetClientRect().Height() / 2 ? top_ - Rows() : top_ + Rows(), 0,
                        std::max(0, combo_->GetCount() - Rows()));
      Invalidate(false);
      return;
    }
    pressed_ = true;
  }
  void EvLButtonUp(Point p) {
    // The list takes the capture while the button that opened it may still be down; that release
    // has no press here before it and must not pick a row.
    if (!pressed_) return;
    int i = RowAt(p);
    TComboBox* combo = combo_;
    if (i >= 0) {
      combo->ShowDropDown(false);
      combo->Choose(i);
    }
  }
  TComboBox* combo_;
  int hot_ = -1;
  int top_ = 0;
  bool pressed_ = false;
};

const ResponseTable ComboDropList::Responses{&TWindow::Responses,
                                             {
                                                 On<&ComboDropList::EvMouseMove>(MessageId::MouseMove),
                                                 On<&ComboDropList::EvLButtonDown>(MessageId::LButtonDown),
                                                 On<&ComboDropList::EvLButtonUp>(MessageId::LButtonUp),
                                             }};

// A double click is handled as another press, so quick clicking toggles the list each time.
const ResponseTable TComboBox::Responses{&Control::Responses,
                                         {
                                             On<&TComboBox::EvLButtonDown>(MessageId::LButtonDown),
                                             On<&TComboBox::EvLButtonDown>(MessageId::LButtonDblClk),
                                             On<&TComboBox::EvKeyDown>(MessageId::KeyDown),
                                             On<&TComboBox::EvSysKeyDown>(MessageId::SysKeyDown),
                                             On<&TComboBox::EvChar>(MessageId::Char),
                                             On<&TComboBox::EvKillFocus>(MessageId::KillFocus),
                                         }};

TComboBox::TComboBox(Window* parent, int id) : Control(parent, id) { flags |= kControlTabStop; }

TComboBox::~TComboBox() {
  // Closing moves an open list into closed_drop_, so the one delete below covers both cases.
  ShowDropDown(false);
  delete closed_drop_;
}

// The 8 extra pixels cover the 3 that Paint insets at top and bottom, plus one spare on each side
// of the text: a 16 pixel font gives a field of 24.
int TComboBox::FieldHeight() const { return DialogFont()->Metrics().height + 8; }

// Keeps room for one row and the 2 extra pixels ShowDropDown adds, even when a template's height
// leaves nothing for the list.
void TComboBox::SetListHeight(int pixels) { list_height_ = std::max(pixels, DialogFont()->Metrics().height + 2); }

// Returns the new item's index, or -1 when the list is full.
int TComboBox::AddString(std::string_view text) {
  if (GetCount() >= kMaxItems) return -1;
  items_.emplace_back(text);
  Invalidate(false);
  return GetCount() - 1;
}

void TComboBox::ClearList() {
  // The open list paints from items_, so it closes before they go.
  ShowDropDown(false);
  items_.clear();
  selected_ = -1;
  Invalidate(false);
}

std::string TComboBox::GetString(int index) const {
  return index >= 0 && index < GetCount() ? items_[index] : std::string();
}

// An index out of range clears the selection. Unlike Choose, this does not notify the parent.
void TComboBox::SetSelIndex(int index) {
  selected_ = index >= 0 && index < GetCount() ? index : -1;
  Invalidate(false);
}

// Refuses indexes out of range, so the key handlers may pass what they compute for an empty list,
// such as -1 for End. Choosing the current item again sends nothing.
void TComboBox::Choose(int index) {
  if (index < 0 || index >= GetCount() || index == selected_) return;
  selected_ = index;
  Invalidate(false);
  Notify(notify::kSelChange);
}

void TComboBox::ShowDropDown(bool show) {
  if (show == IsDroppedDown()) return;
  if (show) {
    // With 20 items, a list height of 100 and a 16 pixel font, 100 / 16 gives 6 rows and a window
    // of 6 * 16 + 2 = 98 pixels. An empty list still opens one row high.
    int rows = std::clamp(GetCount(), 1, std::max(1, list_height_ / DialogFont()->Metrics().height));
    Rect field = GetWindowRect();
    int h = rows * DialogFont()->Metrics().height + 2;
    delete closed_drop_;
    closed_drop_ = nullptr;
    drop_ = new ComboDropList(this, {field.left, field.bottom, field.right, field.bottom + h});
    // The list must not keep the focus: the keys stay with the field.
    opening_ = true;
    drop_->Create();
    SetFocus();
    opening_ = false;
    drop_->SetCapture();
    Notify(notify::kDropDown);
  } else {
    ComboDropList* d = drop_;
    // Cleared before the window goes, so that a nested call made while it is being destroyed finds
    // the list already closed and returns.
    drop_ = nullptr;
    if (GetCapture() == d) ReleaseCapture();
    d->Destroy();
    // The list may be closing from its own handler: its object goes at the next close.
    delete closed_drop_;
    closed_drop_ = d;
    Notify(notify::kCloseUp);
  }
  Invalidate(false);
}

void TComboBox::EvLButtonDown(Point) {
  SetFocus();
  ShowDropDown(!IsDroppedDown());
}

void TComboBox::EvKeyDown(int key) {
  // While the list is open, the arrows move only its highlight; the selection changes on Enter,
  // and Escape or F4 leaves it as it was. Other keys are swallowed.
  if (IsDroppedDown()) {
    switch (key) {
      case key::kUp: drop_->Move(-1); return;
      case key::kDown: drop_->Move(1); return;
      case key::kReturn: {
        // Read before closing, which sets drop_ to null.
        int hot = drop_->Hot();
        ShowDropDown(false);
        Choose(hot);
        return;
      }
      case key::kEscape: ShowDropDown(false); return;
      case key::kF4: ShowDropDown(false); return;
      default: return;
    }
  }
  switch (key) {
    case key::kUp:
    case key::kLeft: Choose(std::max(0, selected_ - 1)); break;
    case key::kDown:
    case key::kRight: Choose(selected_ < 0 ? 0 : std::min(GetCount() - 1, selected_ + 1)); break;
    case key::kHome: Choose(0); break;
    case key::kEnd: Choose(GetCount() - 1); break;
    case key::kF4: ShowDropDown(true); break;
    default: DefaultHandling(); break;
  }
}

void TComboBox::EvSysKeyDown(int key) {
  if (key == key::kDown || key == key::kUp) {
    ShowDropDown(!IsDroppedDown());
    return;
  }
  DefaultHandling();
}

void TComboBox::EvChar(unsigned char c) {
  unsigned char want = LowerCase1251(c);
  for (int k = 1; k <= GetCount(); ++k) {
    // The search starts after the selected item and wraps round to it last: with 5 items and 3
    // selected it tries 4, 0, 1, 2, 3. Repeating a letter thus steps through its matches. An empty
    // list never reaches the modulo.
    int i = (std::max(selected_, -1) + k) % GetCount();
    if (!items_[i].empty() && LowerCase1251(static_cast<unsigned char>(items_[i][0])) == want) {
      Choose(i);
      return;
    }
  }
}

void TComboBox::EvKillFocus() {
  // Creating the popup may take the focus for a moment; without opening_ that would close the list
  // while it is still being opened.
  if (!opening_) ShowDropDown(false);
  Control::EvKillFocus();
}

void TComboBox::Paint(DeviceContext& dc, bool, const Rect&) {
  Rect r = GetClientRect();
  dc.FillRect(r, IsEnabled() ? look::kWindow : look::kFace);
  DrawSunkenEdge(dc, r);
  int bw = std::min(16, r.Width() / 2);
  Rect button{r.right - 2 - bw, r.top + 2, r.right - 2, r.bottom - 2};
  dc.FillRect(button, look::kFace);
  DrawButtonEdge(dc, button, IsDroppedDown());
  int cx = button.left + button.Width() / 2 - 3, cy = button.top + button.Height() / 2 - 1;
  // Four rows, 7, 5, 3 and 1 pixels wide, form the down arrow.
  for (int i = 0; i < 4; ++i) {
    dc.FillRect({cx + i, cy + i, cx + 7 - i, cy + i + 1}, IsEnabled() ? look::kText : look::kShadow);
  }
  Rect field{r.left + 3, r.top + 3, button.left - 1, r.bottom - 3};
  // While the list is open the highlight belongs to its hot row, so the field drops its own.
  bool focused = GetFocus() == this && !IsDroppedDown();
  dc.SelectFont(DialogFont());
  if (focused) dc.FillRect(field, look::kSelection);
  dc.SetBackgroundMode(BackgroundMode::Transparent);
  dc.SetTextColor(focused ? look::kSelectionText : IsEnabled() ? look::kText : look::kGrayText);
  int th = DialogFont()->Metrics().height;
  text::TextOutClipped(dc, field.left + 1, field.top + (field.Height() - th) / 2, field, GetSelString());
  if (focused) DrawFocusRect(dc, field);
}

}  // namespace platform
