/*
 * Keeps the items, one selected index and the index of the top row, and turns mouse, keyboard and
 * timer messages into changes of these. User input goes through Choose, which scrolls the item
 * into view and notifies the parent, while SetSelIndex changes the selection silently. Changes of
 * the top row by scrolling pass through Scroll, which keeps it within bounds. A mouse press starts
 * either a scroll-bar action (scroll_part_) or a selection drag (tracking_), and the button's
 * release ends it.
 */
#include "platform/widgets/list_box.h"

#include <algorithm>

#include "platform/input/virtual_keys.h"
#include "platform/text/text_out.h"
#include "platform/widgets/look.h"
#include "platform/widgets/scroll_bar_paint.h"

namespace platform {
namespace {

constexpr int kScrollBarWidth = 16;
constexpr int kRepeatTimer = 1;  // arrows and paging repeat while held

// Orders by lower-cased 1251 byte, not by a language's alphabet: "ё" (0xB8) comes before "а"
// (0xE0). When one text begins the other, the shorter is first.
int CompareNoCase(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = LowerCase1251(static_cast<unsigned char>(a[i]));
    unsigned char y = LowerCase1251(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

const ResponseTable TListBox::Responses{&Control::Responses,
                                        {
                                            On<&TListBox::EvLButtonDown>(MessageId::LButtonDown),
                                            On<&TListBox::EvMouseMove>(MessageId::MouseMove),
                                            On<&TListBox::EvLButtonUp>(MessageId::LButtonUp),
                                            On<&TListBox::EvLButtonDblClk>(MessageId::LButtonDblClk),
                                            On<&TListBox::EvKeyDown>(MessageId::KeyDown),
                                            On<&TListBox::EvChar>(MessageId::Char),
                                            On<&TListBox::EvTimer>(MessageId::Timer),
                                        }};

TListBox::TListBox(Window* parent, int id) : Control(parent, id) {
  flags |= kControlBorder | kControlNotify | kControlVScroll | kControlTabStop;
}

int TListBox::ItemHeight() const { return DialogFont()->Metrics().height; }

Rect TListBox::ItemsArea() const {
  Rect r = GetClientRect();
  int inset = HasFlag(kControlBorder) ? 2 : 0;
  r = {r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
  // The bar takes its strip from the items only while it is shown, so rows widen again once
  // everything fits.
  if (HasScrollBar()) r.right -= kScrollBarWidth;
  return r;
}

// Measured from the client area and not from ItemsArea, which asks HasScrollBar, which asks this
// method: using it here would recurse without end. A height of 100 with the border and 13-pixel
// items gives 96 / 13 = 7 rows. At least 1 is returned, even for a tiny control.
int TListBox::VisibleRows() const {
  Rect r = GetClientRect();
  int inset = HasFlag(kControlBorder) ? 4 : 0;
  return std::max(1, (r.Height() - inset) / std::max(1, ItemHeight()));
}

bool TListBox::HasScrollBar() const { return HasFlag(kControlVScroll) && GetCount() > VisibleRows(); }

Rect TListBox::ScrollBarArea() const {
  Rect r = GetClientRect();
  int inset = HasFlag(kControlBorder) ? 2 : 0;
  return {r.right - inset - kScrollBarWidth, r.top + inset, r.right - inset, r.bottom - inset};
}

ScrollRange TListBox::Range() const { return {0, std::max(0, GetCount() - 1), VisibleRows(), top_}; }

int TListBox::AddString(std::string_view text) {
  if (!HasFlag(kControlSort)) return InsertString(text, -1);
  // upper_bound puts a text after its equals, so these keep their order of arrival. The search
  // relies on the items being sorted already; InsertString with an explicit index does not check
  // that.
  auto it = std::upper_bound(items_.begin(), items_.end(), text,
                             [](std::string_view a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  return InsertString(text, static_cast<int>(it - items_.begin()));
}

int TListBox::InsertString(std::string_view text, int index) {
  if (GetCount() >= kMaxItems) return -1;
  if (index < 0 || index > GetCount()) index = GetCount();
  items_.insert(items_.begin() + index, std::string(text));
  // The selection stays with its item: with item 2 selected, an insertion at 0 makes it 3. With
  // nothing selected, -1 is below any index and stays.
  if (selected_ >= index) ++selected_;
  Invalidate(false);
  return index;
}

bool TListBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return false;
  items_.erase(items_.begin() + index);
  if (selected_ == index) selected_ = -1;
  else if (selected_ > index) --selected_;
  // The list may now be too short for the old top row. With 10 items, 4 rows and top_ 6, one
  // deletion lowers the limit to 5, and Scroll clamps to it.
  Scroll(top_);
  Invalidate(false);
  return true;
}

void TListBox::ClearList() {
  items_.clear();
  selected_ = -1;
  top_ = 0;
  Invalidate(false);
}

std::string TListBox::GetString(int index) const {
  return index >= 0 && index < GetCount() ? items_[index] : std::string();
}

std::string TListBox::GetSelString(size_t max_chars) const { return GetString(selected_).substr(0, max_chars); }

int TListBox::FindExact(std::string_view text) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (CompareNoCase(items_[i], text) == 0) return i;
  }
  return -1;
}

void TListBox::SetSelIndex(int index) {
  if (index < -1 || index >= GetCount()) index = -1;
  selected_ = index;
  if (index >= 0) EnsureVisible(index);
  Invalidate(false);
}

void TListBox::Scroll(int top) {
  // The last page stays full: 20 items in 7 rows can start at 13 at most. A list that fits stays
  // at 0.
  int max_top = std::max(0, GetCount() - VisibleRows());
  top = std::clamp(top, 0, max_top);
  if (top != top_) {
    top_ = top;
    Invalidate(false);
  }
}

// Scrolls no further than needed: with 7 rows from 0, item 9 becomes the bottom row by moving the
// top to 3.
void TListBox::EnsureVisible(int index) {
  if (index < top_) Scroll(index);
  else if (index >= top_ + VisibleRows()) Scroll(index - VisibleRows() + 1);
}

// An invalid index is ignored, so a click below the last item keeps the selection. Choosing the
// selected item again may scroll but sends nothing. The new index is stored before Notify, so a
// parent that asks for the selection in its handler gets the new one.
void TListBox::Choose(int index, bool notify) {
  if (index < 0 || index >= GetCount()) return;
  EnsureVisible(index);
  if (index == selected_) return;
  selected_ = index;
  Invalidate(false);
  if (notify && HasFlag(kControlNotify)) Notify(notify::kSelChange);
}

int TListBox::ItemAt(Point p) const {
  Rect a = ItemsArea();
  if (p.x < a.left || p.x >= a.right) return -1;
  int row = (p.y - a.top) / std::max(1, ItemHeight());
  // Division truncates towards zero: 5 pixels above the area would give row 0 with 13-pixel items,
  // so points above need this test.
  if (p.y < a.top) row = -1;
  int index = top_ + row;
  return index >= 0 && index < GetCount() ? index : -1;
}

void TListBox::ScrollPartAction(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp: Scroll(top_ - 1); break;
    case ScrollPart::LineDown: Scroll(top_ + 1); break;
    case ScrollPart::PageUp: Scroll(top_ - VisibleRows()); break;
    case ScrollPart::PageDown: Scroll(top_ + VisibleRows()); break;
    default: break;
  }
}

void TListBox::EvLButtonDown(Point p) {
  SetFocus();
  if (HasScrollBar() && ScrollBarArea().Contains(p)) {
    Rect sb = ScrollBarArea();
    ScrollBarGeometry g({sb.Width(), sb.Height()}, true);
    Point local{p.x - sb.left, p.y - sb.top};
    scroll_part_ = g.HitTest(local, Range());
    // With the mouse captured, moves and the release reach the list even when the pointer has left
    // it.
    SetCapture();
    if (scroll_part_ == ScrollPart::Thumb) {
      // Where inside the thumb it was gripped; EvMouseMove subtracts this, so the thumb does not
      // jump to the pointer.
      thumb_grab_ = local.y - g.Thumb(Range()).top;
    } else {
      ScrollPartAction(scroll_part_);
      // The first step is made at once; the repeats begin after 300 ms and EvTimer sets the faster
      // pace.
      SetTimer(kRepeatTimer, 300);
    }
    return;
  }
  tracking_ = true;
  SetCapture();
  Choose(ItemAt(p), true);
}

void TListBox::EvMouseMove(Point p) {
  if (scroll_part_ == ScrollPart::Thumb) {
    Rect sb = ScrollBarArea();
    ScrollBarGeometry g({sb.Width(), sb.Height()}, true);
    Scroll(g.PositionForThumbAt(p.y - sb.top - thumb_grab_ - g.TrackStart(), Range()));
    return;
  }
  if (!tracking_) return;
  Rect a = ItemsArea();
  // Dragging past an edge takes the item just outside the view, and Choose scrolls it in: with
  // top_ 3 and 7 rows, a move below selects item 10. In an empty list the index is -1 or out of
  // range and Choose drops it.
  if (p.y < a.top) Choose(std::max(0, top_ - 1), true);
  else if (p.y >= a.bottom) Choose(std::min(GetCount() - 1, top_ + VisibleRows()), true);
  else if (int i = ItemAt({a.left, p.y}); i >= 0) Choose(i, true);
}

void TListBox::EvLButtonUp(Point) {
  if (scroll_part_ != ScrollPart::None) {
    scroll_part_ = ScrollPart::None;
    KillTimer(kRepeatTimer);
    ReleaseCapture();
    Invalidate(false);
    return;
  }
  if (!tracking_) return;
  tracking_ = false;
  ReleaseCapture();
}

void TListBox::EvLButtonDblClk(Point p) {
  // The second of two quick presses arrives as a double click; on the scroll bar it must count as
  // another press, or fast clicking would lose steps.
  if (HasScrollBar() && ScrollBarArea().Contains(p)) return EvLButtonDown(p);
  int i = ItemAt(p);
  if (i < 0) return;
  // Selecting first means the parent hears of a changed selection before the double click.
  Choose(i, true);
  if (HasFlag(kControlNotify)) Notify(notify::kDblClk);
}

void TListBox::EvTimer(int id) {
  if (id != kRepeatTimer) return DefaultHandling();
  // Setting the timer again under the same id replaces the 300 ms delay with 50 ms.
  SetTimer(kRepeatTimer, 50);
  ScrollPartAction(scroll_part_);
}

void TListBox::EvKeyDown(int key) {
  int n = GetCount();
  if (n == 0) return DefaultHandling();
  // With nothing selected, Up and Down both pick the top visible row, and the other keys count
  // from it.
  int cur = selected_ < 0 ? top_ : selected_;
  int target;
  switch (key) {
    case key::kUp: target = selected_ < 0 ? cur : cur - 1; break;
    case key::kDown: target = selected_ < 0 ? cur : cur + 1; break;
    // A page moves one row less than is visible, so one row remains as context: 6 of 7.
    case key::kPrior: target = cur - (VisibleRows() - 1); break;
    case key::kNext: target = cur + (VisibleRows() - 1); break;
    case key::kHome: target = 0; break;
    case key::kEnd: target = n - 1; break;
    default: return DefaultHandling();
  }
  Choose(std::clamp(target, 0, n - 1), true);
}

void TListBox::EvChar(unsigned char c) {
  // The next item that starts with the letter, after the selected one.
  unsigned char want = LowerCase1251(c);
  int n = GetCount();
  for (int k = 1; k <= n; ++k) {
    // Starts after the selection and wraps round: from item 4 of 5, k = 1 gives item 0. The
    // selected item is tried last; without a selection the search starts at item 0.
    int i = (std::max(selected_, -1) + k) % n;
    if (!items_[i].empty() && LowerCase1251(static_cast<unsigned char>(items_[i][0])) == want) {
      Choose(i, true);
      return;
    }
  }
}

void TListBox::Paint(DeviceContext& dc, bool, const Rect&) {
  Rect r = GetClientRect();
  dc.FillRect(r, IsEnabled() ? look::kWindow : look::kFace);
  if (HasFlag(kControlBorder)) DrawSunkenEdge(dc, r);
  dc.SelectFont(DialogFont());
  Rect a = ItemsArea();
  int h = ItemHeight();
  bool focused = GetFocus() == this;
  for (int i = top_; i < GetCount(); ++i) {
    int y = a.top + (i - top_) * h;
    if (y >= a.bottom) break;
    // A bottom row that fits only in part is cut at the edge, so neither its fill nor its text
    // runs over the border.
    Rect row = Rect{a.left, y, a.right, y + h}.Intersect(a);
    bool sel = i == selected_;
    if (sel) dc.FillRect(row, look::kSelection);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColor(sel ? look::kSelectionText : IsEnabled() ? look::kText : look::kGrayText);
    text::TextOutClipped(dc, row.left + 2, y, row, items_[i]);
    if (sel && focused) DrawFocusRect(dc, row);
  }
  // With focus but no selection, the frame goes round the first visible row's place, even in an
  // empty list.
  if (focused && selected_ < 0 && focus_mark_) {
    DrawFocusRect(dc, Rect{a.left, a.top, a.right, a.top + h}.Intersect(a));
  }
  if (HasScrollBar()) {
    Rect sb = ScrollBarArea();
    PaintScrollBar(dc, sb, true, Range(), IsEnabled(), scroll_part_);
  }
}

}  // namespace platform
