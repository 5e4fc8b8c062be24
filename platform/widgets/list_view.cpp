/*
 * Lays items out in a grid computed from the index and the current client width, so no positions
 * are stored and a resize rearranges them. Painting, hit testing and the arrow keys share this
 * geometry. Mouse and keyboard input and SetSelected end in Select, the one place that tells the
 * parent of a change. focused_ remembers the last selected item after the selection is cleared, so
 * the keyboard can resume there.
 */
#include "platform/widgets/list_view.h"

#include <algorithm>

#include "platform/input/virtual_keys.h"
#include "platform/text/text_out.h"
#include "platform/widgets/look.h"

namespace platform {

const ResponseTable TListView::Responses{&Control::Responses,
                                         {
                                             On<&TListView::EvLButtonDown>(MessageId::LButtonDown),
                                             On<&TListView::EvLButtonDblClk>(MessageId::LButtonDblClk),
                                             On<&TListView::EvRButtonDown>(MessageId::RButtonDown),
                                             On<&TListView::EvKeyDown>(MessageId::KeyDown),
                                         }};

TListView::TListView(Window* parent, int id) : Control(parent, id) { flags |= kControlBorder | kControlTabStop; }

// The 4 pixels are the two border edges: a width of 304 gives 300 / 75 = 4 columns. At least 1,
// since GetItemPosition divides by the result.
int TListView::Columns() const { return std::max(1, (GetClientRect().Width() - 4) / kCellWidth); }

int TListView::InsertItem(std::string_view text, int image, int index) {
  if (index < 0 || index > GetItemCount()) index = GetItemCount();
  items_.insert(items_.begin() + index, Item{std::string(text), image});
  if (selected_ >= index) ++selected_;
  Invalidate(false);
  return index;
}

// Resets the selection directly and not through Select, so the parent is not notified.
void TListView::DeleteAllItems() {
  items_.clear();
  selected_ = -1;
  focused_ = 0;
  Invalidate(false);
}

std::string TListView::GetItemText(int index) const {
  return index >= 0 && index < GetItemCount() ? items_[index].text : std::string();
}

// With 4 columns, item 5 is in column 1 of row 1, at (77, 68). The index is not checked.
Point TListView::GetItemPosition(int index) const {
  int c = Columns();
  return {2 + (index % c) * kCellWidth, 2 + (index / c) * kCellHeight};
}

Rect TListView::GetItemRect(int index) const {
  Point p = GetItemPosition(index);
  return {p.x, p.y, p.x + kCellWidth, p.y + kCellHeight};
}

int TListView::ItemAt(Point p) const {
  // The picture and the title, not the empty margins of the cell.
  for (int i = 0; i < GetItemCount(); ++i) {
    Rect cell = GetItemRect(i);
    // Centred in the cell: from 21 to 53 of its 75 pixels. Paint uses the same offsets, so a
    // change here must be made there too.
    Rect icon{cell.left + (kCellWidth - 32) / 2, cell.top + 2, cell.left + (kCellWidth + 32) / 2, cell.top + 34};
    Rect title{cell.left + 2, cell.top + 36, cell.right - 2, cell.bottom - 2};
    if (icon.Contains(p) || title.Contains(p)) return i;
  }
  return -1;
}

// Clearing the selection with -1 also notifies, but leaves focused_ alone. The fields are set
// before Notify, so the parent's handler sees the new state.
void TListView::Select(int index) {
  if (index == selected_) return;
  selected_ = index;
  if (index >= 0) focused_ = index;
  Invalidate(false);
  Notify(notify::kSelChange);
}

void TListView::SetSelected(int index) { Select(index >= 0 && index < GetItemCount() ? index : -1); }

void TListView::EvLButtonDown(Point p) {
  SetFocus();
  Select(ItemAt(p));
}

void TListView::EvLButtonDblClk(Point p) {
  int i = ItemAt(p);
  // A double click on empty space clears the selection and sends no double-click notification.
  Select(i);
  if (i >= 0) Notify(notify::kDblClk);
}

void TListView::EvRButtonDown(Point p) {
  SetFocus();
  Select(ItemAt(p));
}

void TListView::EvKeyDown(int key) {
  int n = GetItemCount();
  if (n == 0) return DefaultHandling();
  int c = Columns();
  int cur = selected_ >= 0 ? selected_ : focused_;
  int target = cur;
  switch (key) {
    case key::kLeft: target = cur - 1; break;
    case key::kRight: target = cur + 1; break;
    // One row up or down is a whole row of columns away in the index.
    case key::kUp: target = cur - c; break;
    case key::kDown: target = cur + c; break;
    case key::kHome: target = 0; break;
    case key::kEnd: target = n - 1; break;
    default: return DefaultHandling();
  }
  if (selected_ < 0) target = cur;  // the first arrow selects the focused item
  // A target outside the list is ignored, not clamped: with 6 items in 4 columns, Down from item 3
  // aims at 7 and stays put.
  if (target >= 0 && target < n) Select(target);
}

void TListView::Paint(DeviceContext& dc, bool, const Rect&) {
  Rect r = GetClientRect();
  dc.FillRect(r, look::kWindow);
  if (HasFlag(kControlBorder)) DrawSunkenEdge(dc, r);
  dc.SelectFont(DialogFont());
  bool focused = GetFocus() == this;
  for (int i = 0; i < GetItemCount(); ++i) {
    Rect cell = GetItemRect(i);
    int ix = cell.left + (kCellWidth - 32) / 2;
    if (images_) images_->Draw(dc, items_[i].image, ix, cell.top + 2);
    bool sel = i == selected_;
    if (sel) {
      // The selected picture is tinted navy, as icon views show it.
      for (int y = cell.top + 2; y < cell.top + 34; ++y) {
        for (int x = ix; x < ix + 32; ++x) {
          // Every second pixel in a chequered pattern is coloured, which lets the picture show
          // through. Pixels of the background colour are left out, so the tint follows the
          // picture's shape; this needs the picture to be drawn first.
          if ((x + y) % 2 == 0 && dc.GetPixel(x, y) != look::kWindow) dc.SetPixel(x, y, look::kSelection);
        }
      }
    }
    const std::string& t = items_[i].text;
    // A long title is held to 71 pixels so that it stays inside its cell; the text is then clipped
    // on the right.
    int w = std::min(text::TextExtent(dc, t).cx, kCellWidth - 4);
    int th = DialogFont()->Metrics().height;
    Rect title{cell.left + (kCellWidth - w) / 2 - 1, cell.top + 36, cell.left + (kCellWidth + w) / 2 + 1,
               cell.top + 36 + th};
    if (sel) dc.FillRect(title, look::kSelection);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColor(sel ? look::kSelectionText : look::kText);
    text::TextOutClipped(dc, title.left + 1, title.top, title, t);
    if (focused && i == focused_) DrawFocusRect(dc, title);
  }
}

}  // namespace platform
