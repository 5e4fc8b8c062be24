#pragma once
// Menus: the tree of a menu template, popup menus shown at a screen point and
// tracked until an item is chosen or the menu is dismissed, and the command
// enabling that decides, each time a level opens, which items can be chosen.
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/widgets/resource_module.h"

namespace platform {

class Window;

struct MenuItem {
  int id = 0;
  std::string text;  // 1251, "&" marks the mnemonic; a tab starts a right-aligned part
  bool popup = false;
  bool separator = false;
  bool checked = false;
  bool grayed = false;
  std::vector<MenuItem> children;
};

class Menu {
 public:
  Menu() = default;
  explicit Menu(const MenuTemplate& t);
  std::vector<MenuItem> items;

  MenuItem* Find(int id);
  // The previous state; false when no item has the id.
  bool CheckItem(int id, bool checked);
  bool EnableItem(int id, bool enabled);
};

// Whether the command may run now: what the window (or the client of a frame)
// answers to the CommandEnable message; without an answer, whether anything
// handles the command at all.
bool CommandEnabled(Window* target, int id);

// Called with the command id of the highlighted item (0 when none), for the
// status bar's hints.
using MenuHint = std::function<void(int id)>;

struct TrackResult {
  int command = 0;  // the chosen command, 0 when dismissed
  int move = 0;     // -1 / +1: the user left the menu sideways (menu bar navigation)
};

// Shows the items as a popup menu with its top-left corner at the screen point
// (moved to stay on the screen), runs until an item is chosen or the menu is
// dismissed (Esc, a click elsewhere), and posts the chosen command to owner.
// Submenus open to the right. Items are enabled by CommandEnabled(owner, id).
// select_first highlights the first item at once, as a menu opened by a key does.
TrackResult TrackPopupMenu(const std::vector<MenuItem>& items, Point screen, Window* owner,
                           const MenuHint& hint = {}, bool post = true, bool sideways_moves = false,
                           bool select_first = false);

}  // namespace platform
