// Simulated menus: the statements that load, show and discard a menu, the
// three description formats read into the menu tree, and the opening of the
// top level when the element becomes active.
#include <cstring>
#include <string>

#include "common/string_helpers.h"
#include "controls/menu_window.h"
#include "engine/elements/description_limits.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;
using description_limits::ScreenX;
using description_limits::ScreenY;

// The next line of the section being read, unscrambled into LineBuffer.
const char* TScrnWindow::NextSitLine() {
  std::string line = ReadSitLine(ToolText.get(), SitPos);
  // A line that fills the buffer gets no terminator from strncpy, so the last byte is set by hand
  // before unscrambling; longer lines are cut to fit.
  std::strncpy(LineBuffer, line.c_str(), sizeof LineBuffer - 1);
  LineBuffer[sizeof LineBuffer - 1] = 0;
  UnscrambleCurLine();
  return LineBuffer;
}

// A count of children from a description, refused beyond the tree's limits.
int TScrnWindow::MenuChildCount(int field, int depth) {
  // A negative count becomes 0. An item without children passes at any depth, while one with
  // children is refused from depth kMenuMaxLevels on, which also ends the recursion of the node
  // loaders.
  int n = Atoi(DescField(field, LineBuffer));
  if (n < 0) n = 0;
  if (n > kMenuMaxChildren || (n > 0 && depth >= kMenuMaxLevels)) ScriptError("Ошибка при загрузке меню"_cp1251);
  return n;
}

// Callers take the picture's size from LoadedWidth and LoadedHeight right after the call, so no
// other picture may be loaded in between.
std::unique_ptr<platform::DeviceContext> TScrnWindow::LoadMenuPicture(std::string_view name) {
  return LoadMatrixFile(std::string(name));
}

// Replaces the current tree with an empty one and fills it from the section named by label, of
// which at most 31 characters are used. A leading '$' selects the picture format, anything else
// the text format.
bool TScrnWindow::LoadMenu(const char* label) {
  char text[32] = {};
  std::strncpy(text, label, sizeof text - 1);
  SitPos = FindSitSection("menu", text);
  Menu = std::make_unique<MenuBitmapStruct>();
  Menu->Root = std::make_unique<SubMenuBitmapStruct>();
  if (label[0] == '$') LoadPictureMenu();
  else LoadOfficeMenu();
  return true;
}

void TScrnWindow::LoadPictureMenu() {
  MenuBitmapStruct& m = *Menu;
  SubMenuBitmapStruct& root = *m.Root;
  NextSitLine();
  const int x = ScreenX(Atoi(DescField(0, LineBuffer)));
  const int y = ScreenY(Atoi(DescField(1, LineBuffer)));
  FixedString<15> picture = DescField(3, LineBuffer);
  picture.Append(PictureExt.view());
  // The flag is inverted: 0 in the description makes the top level a bar.
  m.BarTop = Atoi(DescField(4, LineBuffer)) == 0 ? 1 : 0;
  root.ChildCount = MenuChildCount(6, 0);
  // Any style other than 1 keeps OpenMenu from loading an icon strip and lets the arrow keys stop
  // at greyed items.
  m.Style = -1;
  root.LevelPicture = picture;
  root.NormalLook = LoadMenuPicture(picture.view());
  // Must be set before the items load, because their pictures overwrite LoadedWidth and
  // LoadedHeight, and the items subtract this rectangle's corner from their own positions.
  root.LevelRect = {x, y, x + LoadedWidth, y + LoadedHeight};
  root.HighlightLook = std::make_unique<platform::DeviceContext>(LoadedWidth, LoadedHeight, 0);
  root.LooksReady = 1;
  for (int i = 0; i < root.ChildCount; ++i) {
    root.Children[static_cast<size_t>(i)] = std::make_unique<SubMenuBitmapStruct>();
    LoadPictureMenuNode(root, i, 1);
  }
}

// Item i of parent and its whole subtree; the item's highlighted picture goes
// into the parent's highlighted look.
void TScrnWindow::LoadPictureMenuNode(SubMenuBitmapStruct& parent, int i, int depth) {
  SubMenuBitmapStruct& node = *parent.Children[static_cast<size_t>(i)];
  NextSitLine();
  node.Text = DescField(1, LineBuffer);
  node.Text.Append(PictureExt.view());
  const int x = ScreenX(Atoi(DescField(2, LineBuffer)));
  const int y = ScreenY(Atoi(DescField(3, LineBuffer)));
  node.ChildCount = MenuChildCount(4, depth);
  node.LooksReady = 1;
  if (node.ChildCount > 0) {
    node.LevelPicture = DescField(5, LineBuffer);
    node.LevelPicture.Append(PictureExt.view());
    const int lx = ScreenX(Atoi(DescField(6, LineBuffer)));
    const int ly = ScreenY(Atoi(DescField(7, LineBuffer)));
    node.NormalLook = LoadMenuPicture(node.LevelPicture.view());
    node.LevelRect = {lx, ly, lx + LoadedWidth, ly + LoadedHeight};
    node.HighlightLook = std::make_unique<platform::DeviceContext>(LoadedWidth, LoadedHeight, 0);
    // The highlighted look starts as a copy of the normal one, so the gaps between items match;
    // each child then draws its own highlighted picture over it.
    node.HighlightLook->Blit(0, 0, LoadedWidth, LoadedHeight, *node.NormalLook, 0, 0);
    // Depth first: an item's line is followed by the lines of all its descendants, and only then
    // by its next sibling.
    for (int c = 0; c < node.ChildCount; ++c) {
      node.Children[static_cast<size_t>(c)] = std::make_unique<SubMenuBitmapStruct>();
      LoadPictureMenuNode(node, c, depth + 1);
    }
  }
  // Loaded after the recursion on purpose: the submenu's pictures change LoadedWidth and
  // LoadedHeight, which must now hold this item's own size.
  std::unique_ptr<platform::DeviceContext> look = LoadMenuPicture(node.Text.view());
  // Screen position turned into one relative to the parent level: an item at x 130 in a level
  // whose left edge is 100 gets left 30, and with a picture 50 wide its right edge is 80.
  const int left = x - parent.LevelRect.left;
  const int top = y - parent.LevelRect.top;
  node.ItemRect = {left, top, left + LoadedWidth, top + LoadedHeight};
  parent.HighlightLook->Blit(left, top, LoadedWidth, LoadedHeight, *look, 0, 0);
}

// Reads the menu-wide settings from one line, then the items recursively. The position goes to the
// session, where OpenMenu picks it up for the top window.
void TScrnWindow::LoadOfficeMenu() {
  MenuBitmapStruct& m = *Menu;
  SaveFile& s = *Session;
  NextSitLine();
  s.MenuX = ScreenX(Atoi(DescField(0, LineBuffer)));
  s.MenuY = ScreenY(Atoi(DescField(1, LineBuffer)));
  m.PopupAtClick = Atoi(DescField(2, LineBuffer)) != 0 ? 1 : 0;
  m.FontName = DescField(3, LineBuffer);
  m.FontSize = description_limits::PointSize(Atoi(DescField(4, LineBuffer)));
  m.BarTop = Atoi(DescField(5, LineBuffer)) == 0 ? 1 : 0;
  m.Style = Atoi(DescField(6, LineBuffer));
  m.HighlightBack = DescColour(7);
  m.HighlightText = DescColour(10);
  m.MenuBack = DescColour(13);
  m.TextColour = DescColour(16);
  m.SpareColour = DescColour(19);
  // A value of -5 in field 22 selects the fixed grey; otherwise field 22 starts a colour like the
  // ones before it.
  m.GreyedText = Atoi(DescField(22, LineBuffer)) == -5 ? 0x808080 : DescColour(22);
  m.Root->ChildCount = MenuChildCount(25, 0);
  // Style 1 draws icons from a strip, so its picture name in field 26 is required; OpenMenu loads
  // the strip each time the menu opens.
  if (m.Style == 1) {
    if (MoreFields == 0) ScriptError("Меню стиля Office-97 должно иметь матрицу кнопок"_cp1251);
    m.StripName = DescField(26, LineBuffer);
    m.StripName.Append(PictureExt.view());
  }
  for (int i = 0; i < m.Root->ChildCount; ++i) {
    m.Root->Children[static_cast<size_t>(i)] = std::make_unique<SubMenuBitmapStruct>();
    LoadOfficeMenuNode(*m.Root->Children[static_cast<size_t>(i)], 1);
  }
}

void TScrnWindow::LoadOfficeMenuNode(SubMenuBitmapStruct& node, int depth) {
  NextSitLine();
  std::string text = DescField(0, LineBuffer);
  node.HotKey = -1;
  // A text of just "=" is stored untouched and gets no hot key.
  if (text != "=") {
    // The first '&' is removed and its index becomes the hot key position: "E&xit" turns into
    // "Exit" with HotKey 1. Without '&' it stays -1.
    const size_t amp = text.find('&');
    if (amp != std::string::npos) {
      text.erase(amp, 1);
      node.HotKey = static_cast<int32_t>(amp);
    }
    for (char& c : text)
      if (c == '#') c = ',';
    if (text.size() > kMenuTextMax) text.resize(kMenuTextMax);
    // The marked character may be missing, after the cut above or because '&' came last: "Save&"
    // gives "Save" with HotKey 4, equal to the length, so it is reset.
    if (node.HotKey >= static_cast<int32_t>(text.size())) node.HotKey = -1;
  }
  node.Text = text;
  node.Enabled = Atoi(DescField(1, LineBuffer)) != 0 ? 1 : 0;
  node.ChildCount = MenuChildCount(2, depth);
  // Icon numbers count from one in the description and from zero here, so 3 becomes 2; -1 stands
  // for no icon.
  node.Icon = Menu->Style == 1 ? description_limits::IconNumber(Atoi(DescField(3, LineBuffer))) - 1 : -1;
  node.LooksReady = 0;
  for (int c = 0; c < node.ChildCount; ++c) {
    node.Children[static_cast<size_t>(c)] = std::make_unique<SubMenuBitmapStruct>();
    LoadOfficeMenuNode(*node.Children[static_cast<size_t>(c)], depth + 1);
  }
}

// Builds a single level from two whole pictures, normal and highlighted. InputX and InputY must be
// set beforehand, as they give the position.
bool TScrnWindow::LoadListMenu(const char* label) {
  char text[32] = {};
  std::strncpy(text, label, sizeof text - 1);
  SitPos = FindSitSection("list", text);
  SaveFile& s = *Session;
  Menu = std::make_unique<MenuBitmapStruct>();
  Menu->Root = std::make_unique<SubMenuBitmapStruct>();
  MenuBitmapStruct& m = *Menu;
  SubMenuBitmapStruct& root = *m.Root;
  NextSitLine();
  root.SecondPicture = DescField(0, LineBuffer);
  root.SecondPicture.Append(PictureExt.view());
  root.LevelPicture = DescField(1, LineBuffer);
  root.LevelPicture.Append(PictureExt.view());
  root.ChildCount = MenuChildCount(8, 0);
  root.HighlightLook = LoadMenuPicture(root.SecondPicture.view());
  // Loaded second, so the level's rectangle below takes its size from the normal picture.
  root.NormalLook = LoadMenuPicture(root.LevelPicture.view());
  s.MenuX = ScreenX(s.InputX);
  s.MenuY = ScreenY(s.InputY);
  root.LevelRect = {s.MenuX, s.MenuY, s.MenuX + LoadedWidth, s.MenuY + LoadedHeight};
  m.BarTop = 1;
  m.Style = -1;
  root.LooksReady = 1;
  for (int i = 0; i < root.ChildCount; ++i) {
    root.Children[static_cast<size_t>(i)] = std::make_unique<SubMenuBitmapStruct>();
    SubMenuBitmapStruct& item = *root.Children[static_cast<size_t>(i)];
    NextSitLine();
    // These rectangles are relative to the level's corner, since MenuMouseMove subtracts that
    // corner from the pointer before testing them.
    item.ItemRect = {ScreenX(Atoi(DescField(1, LineBuffer))), ScreenY(Atoi(DescField(2, LineBuffer))),
                     ScreenX(Atoi(DescField(3, LineBuffer))), ScreenY(Atoi(DescField(4, LineBuffer)))};
    item.Enabled = 1;
    item.Icon = -1;
    item.LooksReady = 1;
  }
  return true;
}

// The menu windows keep plain Node pointers into this tree, so no level may still be in use when
// it is freed.
void TScrnWindow::FreeMenuTree() {
  Session->MenuName.Clear();
  Menu.reset();  // every node frees its children and its looks
}

bool TScrnWindow::ReadMenuCmd() {
  if (!Session->MenuName.empty()) FreeMenuTree();
  ArgPos = 9;
  FixedString<15> name = StrArg(")");
  // The name is kept with this suffix, both as the section label and in MenuName, so ListMenuCmd
  // must add the same suffix for its comparison to work.
  name.Append(":\n");
  Session->MenuName = name;
  LoadMenu(name.c_str());
  Session->CurLine = NextLine();
  return true;
}

bool TScrnWindow::DeactMenuCmd() {
  if (!Session->MenuName.empty()) FreeMenuTree();
  Session->CurLine = NextLine();
  return true;
}

// Only asks for the menu, through the pending bit and timer 64. CurLine is not advanced and the
// result is false, unlike in the statements that finish at once.
bool TScrnWindow::ActMenuCmd() {
  InputBlocked = 1;
  PendingElements |= 0x08;
  ArmTimer(64, 1);
  return false;
}

// list( with a label beginning with '^': a one-level picture menu.
bool TScrnWindow::ListMenuCmd() {
  SaveFile& s = *Session;
  // Skips the five characters of "list(".
  ArgPos = 5;
  FixedString<15> name = StrArg(",");
  name.Append(":\n");
  s.InputName = name;
  s.InputX = IntArg(",");
  s.InputY = IntArg(",)");
  // A list menu that is already loaded under this name is used again without reading its
  // description.
  if (!(s.InputName == s.MenuName) || !Menu) {
    if (!s.MenuName.empty()) FreeMenuTree();
    // Set after FreeMenuTree, which clears MenuName, and before the load, which takes its label
    // from it.
    s.MenuName = s.InputName;
    LoadListMenu(s.MenuName.c_str());
  }
  PendingElements |= 0x08;
  ArmTimer(64, 1);
  InputBlocked = 1;
  return false;
}

void TScrnWindow::OpenMenu(int preselect) {
  SaveFile& s = *Session;
  // Nothing to show: the loaded description is what actmenu relies on.
  if (!Menu || !Menu->Root) ScriptError("Ошибка при загрузке меню"_cp1251);
  MenuBitmapStruct& m = *Menu;
  MenuLevel = 0;
  // A popup ignores the described position and opens at ClickPoint, which CloseMenus also updates.
  if (m.PopupAtClick) {
    s.MenuX = ClickPoint.x;
    s.MenuY = ClickPoint.y;
  }
  StandInForTaskWindow();
  ShowSimWindows(false);
  if (m.Style == 1) MenuIconStrip = LoadMatrixFile(m.StripName.view());
  // Clears what an earlier menu left behind; -1 means that a level has no item waiting to open or
  // close.
  MenuPending.fill(-1);
  MenuCloseTarget.fill(-1);
  MenuLevelShown.fill(0);
  TBitmapMenu& top = *MenuWindows[0];
  top.ParentItem = -1;
  top.Node = m.Root.get();
  top.LevelX = s.MenuX;
  top.LevelY = s.MenuY;
  top.IsBar = m.BarTop;
  top.ParentRect = {};
  if (!top.BuildMenu(m, 0, MenuIconStrip.get())) ScriptError("Ошибка при загрузке меню"_cp1251);
  s.InputState = 4;
  MenuLevelShown[0] = 1;
  s.InputName = s.MenuName;
  // A preselection beyond the top level's items selects nothing.
  if (preselect >= 0 && preselect < m.Root->ChildCount) {
    HighlightMenuItem(0, preselect, false);
    // The preselected item's submenu opens at once, without the hover delay of timer 62.
    if (m.Root->Child(preselect)->ChildCount > 0) OpenSubMenu(0, preselect);
  } else {
    // Without a preselection, the item already under the pointer is highlighted straight away
    // rather than at the next mouse move.
    MenuMouseMove(MousePoint.x, MousePoint.y);
  }
}
