// Menu navigation: the pointer and the keys move over the open levels of the
// simulated menu, submenus open and close on timers 62 and 63, and the end of
// the element writes the chosen path of item numbers into "menu".
#include <string>

#include "controls/menu_window.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

// Windows virtual-key codes.
constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kVkDown = 0x28;

}  // namespace

// No range check: callers must pass a level from 0 to kMenuMaxLevels - 1.
TBitmapMenu& TScrnWindow::MenuWindow(int level) { return *MenuWindows[static_cast<size_t>(level)]; }

// Gives null for a level out of range or without a node. Callers also pass a SelectedItem of -1
// and rely on null coming back for it.
SubMenuBitmapStruct* TScrnWindow::MenuItemOf(int level, int item) {
  if (level < 0 || level >= kMenuMaxLevels) return nullptr;
  TBitmapMenu& w = MenuWindow(level);
  return w.Node != nullptr ? w.Node->Child(item) : nullptr;
}

// Searches from the top level down, so where levels overlap the shallowest wins; MenuMouseMove
// searches the other way round. Gives -1 when the pointer is outside every shown level.
int TScrnWindow::MenuLevelAt(int x, int y) const {
  for (int i = 0; i <= MenuLevel && i < kMenuMaxLevels; ++i) {
    const TBitmapMenu& w = *MenuWindows[static_cast<size_t>(i)];
    if (MenuLevelShown[static_cast<size_t>(i)] && w.Node != nullptr && w.Node->LevelRect.Contains({x, y})) return i;
  }
  return -1;
}

void TScrnWindow::HighlightMenuItem(int level, int item, bool restore) {
  SubMenuBitmapStruct* it = MenuItemOf(level, item);
  TBitmapMenu& w = MenuWindow(level);
  if (it == nullptr || !w.ShownDC) return;
  // Deeper levels lie above this one, so the whole item can be copied: what
  // they cover stays covered.
  const platform::Rect& r = it->ItemRect;
  const platform::DeviceContext* from = restore ? w.PlainDC.get() : w.HighlightedDC.get();
  // Restoring leaves SelectedItem as it is; a caller that wants no selection must set it to -1
  // itself.
  if (!restore) w.SelectedItem = item;
  if (from != nullptr) w.ShownDC->Blit(r.left, r.top, r.Width(), r.Height(), *from, r.left, r.top);
  w.InvalidateRect(r, true);
}

void TScrnWindow::OpenSubMenu(int level, int item) {
  SubMenuBitmapStruct* it = MenuItemOf(level, item);
  if (it == nullptr || it->ChildCount == 0 || level + 1 >= kMenuMaxLevels) return;
  TBitmapMenu& w = MenuWindow(level);
  const platform::Rect& at = w.Node->LevelRect;
  int x = at.left + it->ItemRect.left;
  int y = at.top + it->ItemRect.bottom;
  // Under a bar the submenu hangs below its item; elsewhere it opens to the right, overlapping by
  // 3. With the level at left 100, top 50 and an item with right 80, top 20, it lands at 177, 67.
  if (w.IsBar == 0) {
    x = at.left + it->ItemRect.right - 3;
    y = at.top + it->ItemRect.top - 3;
  }
  // The submenu uses the window one below its parent, so a submenu already open there must be
  // closed first.
  MenuLevel = level + 1;
  TBitmapMenu& sub = MenuWindow(MenuLevel);
  sub.ParentItem = item;
  sub.IsBar = 0;
  sub.Node = it;
  sub.LevelX = x;
  sub.LevelY = y;
  sub.ParentRect = at;
  if (!sub.BuildMenu(*Menu, MenuLevel, MenuIconStrip.get())) ScriptError("Ошибка при загрузке меню"_cp1251);
  MenuLevelShown[static_cast<size_t>(MenuLevel)] = 1;
}

// Timers 62 and 63 are shared by all levels, so each is stopped only if this level has an entry
// for it; otherwise closing one level could stop a timer another level is waiting for.
void TScrnWindow::CancelMenuTimers(int level) {
  const size_t i = static_cast<size_t>(level);
  if (MenuCloseTarget[i] != -1) {
    MenuCloseTarget[i] = -1;
    KillTimer(63);
  }
  if (MenuPending[i] != -1) {
    MenuPending[i] = -1;
    KillTimer(62);
  }
}

void TScrnWindow::CloseMenuLevel(int level) {
  TBitmapMenu& w = MenuWindow(level);
  w.DropLevel();
  MenuLevelShown[static_cast<size_t>(w.LevelIndex)] = 0;
  // Falls by one per call whichever level is given, so each open level has to be closed exactly
  // once for the count to stay right.
  MenuLevel -= 1;
  CancelMenuTimers(level);
}

void TScrnWindow::CloseMenusTo(int level) {
  if (level >= 0) {
    for (int i = 0; i <= level; ++i) {
      if (MenuCloseTarget[static_cast<size_t>(i)] != -1) {
        MenuCloseTarget[static_cast<size_t>(i)] = -1;
        KillTimer(63);
      }
    }
    // A level with a selection may keep only itself, one without also keeps its submenu. With the
    // pointer on level 1, an item selected there and level 3 open, levels 2 and 3 close.
    const int keep = MenuWindow(level).SelectedItem >= 0 ? level : level + 1;
    // Saved first, because CloseMenuLevel lowers MenuLevel while the loop runs.
    const int deepest = MenuLevel;
    for (int i = keep + 1; i <= deepest; ++i) CloseMenuLevel(i);
    return;
  }
  // With the pointer outside all levels, just the deepest one closes, and a submenu hanging
  // directly from a bar stays open.
  if (MenuLevel < 1 || MenuWindow(MenuLevel - 1).IsBar != 0) return;
  KillTimer(63);
  MenuCloseTarget[static_cast<size_t>(MenuLevel - 1)] = -1;
  TBitmapMenu& deepest = MenuWindow(MenuLevel);
  if (deepest.SelectedItem >= 0) HighlightMenuItem(MenuLevel, deepest.SelectedItem, true);
  deepest.SelectedItem = -1;
  CloseMenuLevel(MenuLevel);
}

// The open path stays highlighted: every level above `level` shows the item
// whose submenu is open below it.
void TScrnWindow::RestoreMenuPath(int level) {
  for (int i = 0; i < level; ++i) {
    TBitmapMenu& w = MenuWindow(i);
    const int parent_item = MenuWindow(i + 1).ParentItem;
    if (w.SelectedItem == parent_item) continue;
    // Whatever was waiting here concerned the item the pointer passed over, not the one whose
    // submenu is open, so both timers stop before the selection goes back.
    MenuPending[static_cast<size_t>(i)] = -1;
    MenuCloseTarget[static_cast<size_t>(i)] = -1;
    KillTimer(62);
    KillTimer(63);
    if (w.SelectedItem >= 0) HighlightMenuItem(i, w.SelectedItem, true);
    HighlightMenuItem(i, parent_item, false);
  }
}

void TScrnWindow::MenuItemHover(int level, int item) {
  SubMenuBitmapStruct* it = MenuItemOf(level, item);
  if (it == nullptr) return;
  TBitmapMenu& w = MenuWindow(level);
  if (it->IsSeparator()) w.SelectedItem = item;  // selectable, never highlighted
  else HighlightMenuItem(level, item, false);
  bool closed_on_bar = false;
  if (it->ChildCount > 0) {
    KillTimer(62);
    if (w.IsBar == 0) {
      ArmTimer(62, DoubleClickTime());
    } else {
      // On a bar the old submenu closes at once. This must precede arming timer 62, since closing
      // a level can stop that timer.
      if (MenuLevel > level) {
        CloseMenusTo(level);
        closed_on_bar = true;
      }
      ArmTimer(62, 10);
    }
    MenuPending[static_cast<size_t>(level)] = item;
  }
  RestoreMenuPath(level);
  // The open submenu belongs to another item: it stays for the double-click time, so the pointer
  // can cross neighbouring items on its way into it.
  if (MenuLevel > level && MenuWindow(level + 1).ParentItem != w.SelectedItem && !closed_on_bar) {
    KillTimer(63);
    ArmTimer(63, DoubleClickTime());
    MenuCloseTarget[static_cast<size_t>(level)] = w.SelectedItem;
  }
}

void TScrnWindow::MenuOpenTimer() {
  if (MenuLevelAt(MousePoint.x, MousePoint.y) < MenuLevel) return;  // the timer keeps running
  KillTimer(62);
  // The next window is still shown, so opening is tried again shortly; the pending item is kept.
  if (MenuLevel + 1 < kMenuMaxLevels && MenuLevelShown[static_cast<size_t>(MenuLevel + 1)]) {
    ArmTimer(62, 10);
    return;
  }
  const size_t d = static_cast<size_t>(MenuLevel);
  const int selected = MenuWindow(MenuLevel).SelectedItem;
  // Opens only if the item that started the wait is still the selected one.
  const bool due = MenuPending[d] == selected;
  MenuPending[d] = -1;
  if (due) OpenSubMenu(MenuLevel, selected);
}

void TScrnWindow::MenuCloseTimer() { CloseMenusTo(MenuLevelAt(MousePoint.x, MousePoint.y)); }

void TScrnWindow::MenuMouseMove(int x, int y) {
  int level = -1;
  // Deepest first, because a submenu lies over the level it came from.
  for (int i = MenuLevel; i >= 0; --i) {
    const TBitmapMenu& w = MenuWindow(i);
    if (MenuLevelShown[static_cast<size_t>(i)] && w.Node != nullptr && w.Node->LevelRect.Contains({x, y})) {
      level = i;
      break;
    }
  }
  // Off the menu, only the deepest level loses its selection, along with any submenu waiting to
  // open from it; the path leading there stays highlighted.
  if (level < 0) {
    TBitmapMenu& deepest = MenuWindow(MenuLevel);
    if (deepest.SelectedItem < 0) return;
    SubMenuBitmapStruct* it = MenuItemOf(MenuLevel, deepest.SelectedItem);
    HighlightMenuItem(MenuLevel, deepest.SelectedItem, true);
    if (it != nullptr && it->ChildCount > 0) {
      MenuPending[static_cast<size_t>(MenuLevel)] = -1;
      KillTimer(62);
    }
    deepest.SelectedItem = -1;
    RestoreMenuPath(MenuLevel);
    return;
  }
  TBitmapMenu& w = MenuWindow(level);
  const platform::Point p{x - w.Node->LevelRect.left, y - w.Node->LevelRect.top};
  int item = -1;
  for (int i = 0; i < w.Node->ChildCount; ++i) {
    if (w.Node->Child(i)->ItemRect.Contains(p)) {
      item = i;
      break;
    }
  }
  // Between items the last selection stays.
  if (item < 0) return;
  // Back on the item already selected: its submenu stays open, but the deepest level loses its
  // highlight.
  if (item == w.SelectedItem) {
    RestoreMenuPath(level);
    TBitmapMenu& deepest = MenuWindow(MenuLevel);
    if (MenuLevel > level && deepest.SelectedItem >= 0) {
      HighlightMenuItem(MenuLevel, deepest.SelectedItem, true);
      deepest.SelectedItem = -1;
    }
    return;
  }
  // Has to come before MenuItemHover, which overwrites SelectedItem with the new item.
  if (w.SelectedItem >= 0) HighlightMenuItem(level, w.SelectedItem, true);
  MenuItemHover(level, item);
}

// An item the arrow keys stop at: no separator, and in a style-1 menu not greyed.
bool TScrnWindow::MenuStop(int level, int item) {
  const SubMenuBitmapStruct* it = MenuItemOf(level, item);
  return it != nullptr && !it->IsSeparator() && !(Menu->Style == 1 && it->Enabled == 0);
}

// The next stop from `from` in steps of step (+1 or -1), wrapping; -1 none.
int TScrnWindow::NextMenuStop(int level, int from, int step) {
  const int count = MenuWindow(level).Node->ChildCount;
  if (count <= 0) return -1;
  int i = from;
  // At most one full round, so a lone stop finds itself again. With 4 items, going down from 3
  // gives 0, and going up from -1 gives 3.
  for (int n = 0; n < count; ++n) {
    if (step > 0) i = i < 0 ? 0 : (i + 1) % count;
    else i = i <= 0 ? count - 1 : i - 1;
    if (MenuStop(level, i)) return i;
  }
  return -1;
}

void TScrnWindow::MenuSelect(int level, int item) {
  TBitmapMenu& w = MenuWindow(level);
  if (w.SelectedItem >= 0) HighlightMenuItem(level, w.SelectedItem, true);
  if (item >= 0) HighlightMenuItem(level, item, false);
  else w.SelectedItem = -1;
}

// Opens the submenu of the selected item of `level` and selects an item in it.
void TScrnWindow::OpenSubMenuAt(int level, int select) {
  OpenSubMenu(level, MenuWindow(level).SelectedItem);
  // MenuLevel tells whether a submenu really opened; if the item has none, nothing is highlighted.
  if (MenuLevel == level + 1 && select >= 0) HighlightMenuItem(MenuLevel, select, false);
}

// The bar's selection moves by step; with open a submenu of the new item opens.
void TScrnWindow::MoveBarSelection(int step, bool open) {
  TBitmapMenu& bar = MenuWindow(0);
  const int count = bar.Node->ChildCount;
  if (count <= 0) return;
  while (MenuLevel > 0) CloseMenuLevel(MenuLevel);
  const int from = bar.SelectedItem;
  // Adding count keeps the remainder from going negative: with 5 items, one step left from 0 gives
  // 4. Separators and greyed items are not skipped here.
  const int to = from < 0 ? (step > 0 ? 0 : count - 1) : (from + step + count) % count;
  MenuSelect(0, to);
  SubMenuBitmapStruct* it = MenuItemOf(0, to);
  if (open && it != nullptr && it->ChildCount > 0) OpenSubMenuAt(0, 0);
}

bool TScrnWindow::MenuKey(int vk) {
  if (!Menu) return false;
  const int d = MenuLevel;
  TBitmapMenu& w = MenuWindow(d);
  const SubMenuBitmapStruct* selected = MenuItemOf(d, w.SelectedItem);
  const bool has_children = selected != nullptr && selected->ChildCount > 0;
  switch (vk) {
    case kVkDown:
    case kVkUp: {
      const int step = vk == kVkDown ? 1 : -1;
      if (w.IsBar == 0) {
        const int next = NextMenuStop(d, w.SelectedItem, step);
        if (next >= 0) MenuSelect(d, next);
      } else if (has_children) {
        OpenSubMenu(d, w.SelectedItem);
        if (MenuLevel == d + 1) {
          // Starting from -1, Down picks the submenu's first stop and Up its last.
          const int first = NextMenuStop(MenuLevel, -1, step);
          if (first >= 0) HighlightMenuItem(MenuLevel, first, false);
        }
      } else if (selected == nullptr) {
        const int first = NextMenuStop(d, -1, step);
        if (first >= 0) MenuSelect(d, first);
      }
      return true;
    }
    case kVkRight:
      if (has_children) {
        // On the bar itself Right moves to the neighbour even if the item has a submenu; Down
        // opens that one.
        if (d > 0 || Menu->BarTop == 0) OpenSubMenuAt(d, 0);
        else MoveBarSelection(1, false);
        return true;
      }
      if (Menu->BarTop == 0) return false;
      // Right on an item without children moves the bar on and opens the next submenu, closing any
      // open levels first.
      MoveBarSelection(1, true);
      return true;
    case kVkLeft:
      if (d == 0 || (d == 1 && Menu->BarTop)) {
        if (Menu->BarTop == 0) return false;
        const bool was_open = d == 1;
        // From a submenu of the bar, the neighbour's submenu opens as well; from the bar itself
        // only the selection moves.
        MoveBarSelection(-1, was_open);
        return true;
      }
      CloseMenuLevel(d);
      return true;
    case kVkEscape:
      if (d < 1) return false;
      CloseMenuLevel(d);
      return true;
    case kVkReturn:
      // False for an item without a submenu, as nothing can be opened.
      if (selected == nullptr || selected->ChildCount < 1 || selected->ChildCount >= 20) return false;
      OpenSubMenuAt(d, 0);
      return true;
    default:
      return true;
  }
}

void TScrnWindow::CloseMenus(int x, int y) {
  SaveFile& s = *Session;
  ClickPoint = {x, y};
  FixedString<128>& menu = s.StrValues[kVarMenu];
  menu.Clear();
  RemoveTaskStandIn();
  ShowSimWindows(true);
  // Only the strip is dropped; the tree stays loaded, so the same menu can be opened again.
  if (Menu && Menu->Style == 1) MenuIconStrip.reset();
  bool path = true;
  for (int i = 0; i <= MenuLevel && i < kMenuMaxLevels; ++i) {
    TBitmapMenu& w = MenuWindow(i);
    // The path ends at the first level without a selection. Each level adds at least two digits:
    // item 2, then item 11 in its submenu, gives "0211".
    path = path && w.SelectedItem >= 0;
    if (path) {
      if (w.SelectedItem < 10) menu.Append('0');
      menu.Append(std::to_string(w.SelectedItem));
    }
    w.DropLevel();
    MenuLevelShown[static_cast<size_t>(i)] = 0;
    CancelMenuTimers(i);
  }
  // Nothing was selected even on the top level.
  if (menu.empty()) menu = "9999";
  s.InputState = 0;
  if (s.ScreenOn == 0) RepaintOverlays();
}
