// The active list: selection by mouse, Ctrl, Shift, lasso and arrow keys, the
// selection's two looks (the selection window on the current item, further
// selected items painted from the highlight picture) and the end of the list.
#include <algorithm>
#include <cstdint>
#include <string>

#include "controls/picture_window.h"
#include "controls/scroll_window.h"
#include "engine/elements/description_limits.h"
#include "engine/elements/list_struct.h"
#include "engine/screen/scrn_window.h"
#include "platform/window/screen.h"


namespace {

constexpr int kVkShift = 16, kVkControl = 17;
constexpr int kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;

// The selection window over an item, at its corner: its size kept to the
// screen's limits, as when the window was made, and its edges to the int range.
platform::Rect SelectionWindowRect(const platform::Rect& item) {
  const int64_t w = description_limits::WidthBetween(item.left, item.right);
  const int64_t h = description_limits::HeightBetween(item.top, item.bottom);
  return {item.left, item.top, static_cast<int>(std::min<int64_t>(item.left + w, INT32_MAX)),
          static_cast<int>(std::min<int64_t>(item.top + h, INT32_MAX))};
}

bool StrictOverlap(const platform::Rect& a, const platform::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Paints what is invalid in a window and every child below it now, so that
// the display shows them as they are.
void PaintWindowTree(platform::Window& w) {
  w.UpdateWindow();
  for (platform::Window* c : w.Children())
    if (c->IsChild()) PaintWindowTree(*c);
}

}  // namespace

// A window of the screen drawn into the back buffer where it lies.
void TScrnWindow::KeepWindowLook(platform::Window* w) {
  if (w == nullptr || !w->IsCreated() || !w->IsShown()) return;
  const platform::Surface look = platform::WindowSurfaceWithChildren(*w);
  const platform::Rect r = w->GetWindowRect();
  const platform::Point at = ScreenToClient(platform::Point{r.left, r.top});
  BackBuffer->Blit(at.x - PictureOrigin.x, at.y - PictureOrigin.y, look.width, look.height, look, 0, 0);
}

// An item's rectangle on the screen (a list with its own window keeps its
// items relative to that window).
platform::Rect TScrnWindow::ListItemOnScreen(int i) const {
  const ListStruct& l = *List;
  const platform::Rect& r = l.Item(i).Rect;
  return l.OwnWindow ? r.Offset(l.Rect.left, l.Rect.top) : r;
}

// Where item i lies in the highlight picture: with its own window, its place
// in the unscrolled body; else its offset from the list's corner.
platform::Point TScrnWindow::ListHighlightOrigin(int i) const {
  const ListStruct& l = *List;
  const platform::Rect& r = l.Item(i).Rect;
  if (l.OwnWindow) return {r.left - l.Item(0).Rect.left, r.top - l.Item(0).Rect.top};
  return {r.left - l.Rect.left, r.top - l.Rect.top};
}

// The look of a selected item that is not the current one. A list with a
// window (a drawn list, or one with a scroll bar) paints it into that window's
// picture and restores it from the body, since the window covers the frame
// there; any other list paints the back buffer.
void TScrnWindow::PaintListItem(int i, bool selected) {
  ListStruct& l = *List;
  if (ListWindow) {
    const platform::Rect r = ListItemOnScreen(i).Offset(-l.Rect.left, -l.Rect.top);
    const platform::Point h = ListHighlightOrigin(i);
    platform::DeviceContext& dc = *ListWindow->PictureDC;
    dc.Blit(r.left, r.top, r.Width(), r.Height(), selected ? *HighlightDC : *l.ListDC, h.x, h.y);
    ListWindow->InvalidateRect(r, false);
    return;
  }
  const platform::Rect& r = l.Item(i).Rect;
  if (selected) {
    const platform::Point h = ListHighlightOrigin(i);
    BackBuffer->Blit(r.left, r.top, r.Width(), r.Height(), *HighlightDC, h.x, h.y);
    InvalidateRect(r.Offset(PictureOrigin.x, PictureOrigin.y), false);
  } else {
    RedrawRect(r, true);
  }
}

void TScrnWindow::SetListItemSelected(int i, bool selected) {
  OnePunct& item = List->Item(i);
  if ((item.Selected != 0) == selected) return;
  PaintListItem(i, selected);
  item.Selected = selected ? 1 : 0;
}

bool TScrnWindow::ListMouseDown(int x, int y) {
  ListStruct& l = *List;
  const platform::Point p{x, y};
  int hit = -1;
  for (int i = 0; i < l.Count; ++i)
    if (ListItemOnScreen(i).Contains(p) && (!l.OwnWindow || l.Rect.Contains(p))) hit = i;
  if (!l.MultiSelect) {
    if (hit < 0) return false;
    ClearListSelection(false);
    ListSelect(hit);
    return true;
  }
  if (hit < 0) {
    Lassoing = 0;
    if (l.Rect.Contains(p)) {
      ClearListSelection(true);
      Lassoing = 1;
      LassoAnchor = p;
    }
    LassoRect = {x, y, x, y};
    if (l.Current >= 0) {
      // The current item keeps its highlighted look without the window, and
      // only where it shows: an item scrolled out of view stays out.
      PaintListItem(l.Current, true);
      if (SelWindow) SelWindow->Show(platform::ShowCommand::Hide);
      l.Current = -1;
    }
    return Lassoing != 0;
  }
  if (KeyState[1] == '1') {
    if (hit == l.Current) {
      UnselectListItem(hit);
    } else {
      SetListItemSelected(hit, !l.Item(hit).Selected);
    }
  } else if (KeyState[2] == '1') {
    const int anchor = l.Current >= 0 ? l.Current : hit;
    const int lo = std::min(anchor, hit), hi = std::max(anchor, hit);
    for (int i = 0; i < l.Count; ++i)
      if (i != l.Current) SetListItemSelected(i, i >= lo && i <= hi);
  } else {
    ClearListSelection(true);
    ListSelect(hit);
  }
  return true;
}

void TScrnWindow::ListLasso(int x, int y) {
  ListStruct& l = *List;
  const platform::Rect& area = l.LassoArea;
  platform::Rect now{std::max(std::min(LassoAnchor.x, x), area.left), std::max(std::min(LassoAnchor.y, y), area.top),
                     std::min(std::max(LassoAnchor.x, x), area.right),
                     std::min(std::max(LassoAnchor.y, y), area.bottom)};
  if (now.left > now.right) std::swap(now.left, now.right);
  if (now.top > now.bottom) std::swap(now.top, now.bottom);
  if (now == LassoRect) return;
  for (int i = 0; i < l.Count; ++i) {
    platform::Rect r = ListItemOnScreen(i);
    const int qw = r.Width() / 4, qh = r.Height() / 4;
    const platform::Rect inner{r.left + qw, r.top + qh, r.right - qw, r.bottom - qh};
    SetListItemSelected(i, StrictOverlap(inner, now));
  }
  DrawLassoFrame(LassoRect, now);
  LassoRect = now;
}

void TScrnWindow::DrawLassoFrame(const platform::Rect& old, const platform::Rect& now) {
  // On the screen and, where the list's window covers it, on that window.
  const platform::Point corner{List ? List->Rect.left : 0, List ? List->Rect.top : 0};
  InvalidateRect(old.Offset(PictureOrigin.x, PictureOrigin.y), false);
  UpdateWindow();
  if (ListWindow) {
    ListWindow->InvalidateRect(old.Offset(-corner.x, -corner.y), false);
    ListWindow->UpdateWindow();
  }
  if (now.Width() == 0 || now.Height() == 0 || !IsCreated()) return;
  std::unique_ptr<platform::DeviceContext> dc = platform::ClientDeviceContext(*this);
  DrawDottedFrame(*dc, now.Offset(PictureOrigin.x, PictureOrigin.y));
  SurfaceChanged();
  if (ListWindow && ListWindow->IsCreated()) {
    std::unique_ptr<platform::DeviceContext> in_list = platform::ClientDeviceContext(*ListWindow);
    DrawDottedFrame(*in_list, now.Offset(-corner.x, -corner.y));
    ListWindow->SurfaceChanged();
  }
}

bool TScrnWindow::ListKey(int vk) {
  ListStruct& l = *List;
  if (l.MultiSelect) {
    if (vk == kVkShift || vk == kVkControl) return true;
    int selected = 0;
    for (int i = 0; i < l.Count; ++i) selected += l.Item(i).Selected;
    if (selected > 1) {
      const int keep = l.Current;
      ClearListSelection(true);
      if (keep >= 0) ListSelect(keep);
    }
  }
  if (vk < kVkLeft || vk > kVkDown) return false;
  if (l.Count == 0) return true;
  const OnePunct& from = l.Item(l.Current >= 0 ? l.Current : 0);
  int next = -1;
  if (l.Current >= 0) {
    next = vk == kVkLeft ? from.Left : vk == kVkRight ? from.Right : vk == kVkUp ? from.Up : from.Down;
  } else if (vk == kVkLeft || vk == kVkUp) {
    next = vk == kVkLeft ? from.Left : from.Up;
  } else {
    next = (vk == kVkRight ? from.Right : from.Down) >= 0 ? 0 : -1;
  }
  ListSelect(next);
  return true;
}

void TScrnWindow::ListSelect(int index) {
  if (!List) return;
  ListStruct& l = *List;
  if (index < 0 || index >= l.Count || l.Item(index).Selected) return;
  if (l.Current < 0) {
    if (SelWindow) SelWindow->Show(platform::ShowCommand::ShowNoActivate);
  } else {
    const platform::Rect& r = l.Item(l.Current).Rect;
    if (l.OwnWindow && ListWindow) ListWindow->InvalidateRect(r, false);
    else InvalidateRect(r.Offset(PictureOrigin.x, PictureOrigin.y), false);
    l.Item(l.Current).Selected = 0;
  }
  l.Current = index;
  OnePunct& item = l.Item(index);
  item.Selected = 1;
  if (l.LineHeight > 0 && l.OwnWindow) {
    const platform::Rect view{0, 0, ListWidth(), l.Rect.Height()};
    if (!Inside(item.Rect, view) && item.Rect.top < 0) ListScroll(item.Rect.top);
    const int visible = ListView.bottom - ListView.top;
    if (!Inside(item.Rect, view) && visible < item.Rect.bottom) ListScroll(item.Rect.bottom - visible);
  }
  if (item.Cell > 0) {
    // Into the cell slot too, so that a recomposition keeps the cell shown.
    if (l.CellSlot >= 0 && SlotDCs[l.CellSlot].dc) CopyListCell(item.Cell, *SlotDCs[l.CellSlot].dc, 0, 0);
    CopyListCell(item.Cell, *BackBuffer, l.CellRect.left, l.CellRect.top);
    InvalidateRect(l.CellRect.Offset(PictureOrigin.x, PictureOrigin.y), false);
  }
  MoveSelectionWindow();
}

// The selection window onto the current item, showing its highlighted look.
void TScrnWindow::MoveSelectionWindow() {
  ListStruct& l = *List;
  if (!SelWindow || l.Current < 0) return;
  const platform::Rect r = SelectionWindowRect(l.Item(l.Current).Rect);
  SelWindow->SetWindowPos(platform::ZOrder::NoChange, r,
                          platform::position::kNoRedraw | platform::position::kNoActivate);
  platform::DeviceContext& pic = *SelWindow->PictureDC;
  if (pic.Width() < r.Width() || pic.Height() < r.Height())
    SelWindow->PictureDC = std::make_unique<platform::DeviceContext>(std::max(r.Width(), 0), std::max(r.Height(), 0));
  const platform::Point h = ListHighlightOrigin(l.Current);
  SelWindow->PictureDC->Blit(0, 0, r.Width(), r.Height(), *HighlightDC, h.x, h.y);
  SelWindow->Invalidate(false);
}

void TScrnWindow::ClearListSelection(bool redraw) {
  ListStruct& l = *List;
  if (redraw) {
    for (int i = 0; i < l.Count; ++i) {
      if (!l.Item(i).Selected) continue;
      if (i != l.Current) PaintListItem(i, false);
      l.Item(i).Selected = 0;
    }
  }
  if (l.Current >= 0) UnselectListItem(l.Current);
  // Nothing is selected now, whatever the current item's flag was.
  if (SelWindow) SelWindow->Show(platform::ShowCommand::Hide);
  l.Current = -1;
}

void TScrnWindow::UnselectListItem(int index) {
  ListStruct& l = *List;
  if (index < 0 || index >= l.Count || !l.Item(index).Selected) return;
  OnePunct& item = l.Item(index);
  item.Selected = 0;
  if (SelWindow) SelWindow->Show(platform::ShowCommand::Hide);
  InvalidateRect(ListItemOnScreen(index).Offset(PictureOrigin.x, PictureOrigin.y), false);
  if (index == l.Current) l.Current = -1;
}

// --- what the routing and the finishers ask of the list -------------------------

bool TScrnWindow::ListLassoActive() const { return Lassoing != 0; }
void TScrnWindow::ListLassoEnd() { Lassoing = 0; }
bool TScrnWindow::ListEndsOnChoice() const { return List && List->EndOnChoice; }
bool TScrnWindow::ListMultiSelect() const { return List && List->MultiSelect; }
void TScrnWindow::ListSelection(std::vector<int>& items) const {
  items.clear();
  if (!List) return;
  for (int i = 0; i < List->Count; ++i)
    if (List->Item(i).Selected) items.push_back(i);
}
const char* TScrnWindow::ListCompletion() const { return List ? List->Completion.c_str() : ""; }
int TScrnWindow::ListCurrentItem() { return List ? List->Current : Session->ListSelection; }

void TScrnWindow::ListSelectFirstSelected() {
  ListStruct& l = *List;
  // After a lasso nothing is current: the first selected item becomes it.
  if (l.Current < 0) {
    for (int i = 0; i < l.Count; ++i) {
      if (!l.Item(i).Selected) continue;
      // The selection window shows it now; the picture under it goes back to
      // the plain look, which shows again when it is unselected.
      PaintListItem(i, false);
      l.Item(i).Selected = 0;
      ListSelect(i);
      break;
    }
  }
  InvalidateRect(LassoRect.Offset(PictureOrigin.x, PictureOrigin.y), false);
  if (ListWindow) ListWindow->InvalidateRect(LassoRect.Offset(-l.Rect.left, -l.Rect.top), false);
}

void TScrnWindow::EndList(int x, int y) {
  if (!List) {
    Session->InputState = 0;
    return;
  }
  ListStruct& l = *List;
  SaveFile& s = *Session;
  if (s.ScreenOn == 0) {
    // The list's last look stays on the frame: its windows as the display
    // shows them (the bar with its arrows and thumb, the highlight clipped by
    // the list's window), and no other window that may lie over them.
    PaintWindowTree(*this);
    KeepWindowLook(ListWindow);
    KeepWindowLook(ListScrollBar);
    if (!l.OwnWindow) KeepWindowLook(SelWindow);
  }
  ClickPoint = {x, y};
  StoreListSelection();
  delete SelWindow;
  SelWindow = nullptr;
  HighlightDC.reset();
  delete ListScrollBar;
  ListScrollBar = nullptr;
  delete ListWindow;
  ListWindow = nullptr;
  if (l.CellSlot >= 0 && s.Matrices[l.CellSlot].Level != -1 && s.Matrices[l.CellSlot].Name == "+++++++")
    DeleteMatrix(l.CellSlot);
  List.reset();
  Lassoing = 0;
  s.InputState = 0;
  Invalidate(false);
}

// "menu": the selected items, two digits each, as many whole numbers as the
// variable holds; "-1" for none.
void TScrnWindow::StoreListSelection() {
  FixedString<128>& menu = Session->StrValues[kVarMenu];
  menu.Clear();
  std::vector<int> items;
  ListSelection(items);
  for (int i : items) {
    std::string digits = (i < 10 ? "0" : "") + std::to_string(i);
    if (menu.size() + digits.size() > FixedString<128>::kCapacity) break;
    menu.Append(digits);
  }
  if (menu.empty()) menu = "-1";
}
