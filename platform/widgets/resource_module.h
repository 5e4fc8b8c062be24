#pragma once
// The compiled resources of one program: dialog templates, menus, string
// tables and the picture and media files, as tables that the resource
// compiler generates from the readable sources in resources/. Texts are 1251.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// Dialog styles; the words of the resource sources name them one to one.
enum DialogStyle : uint32_t {
  kDialogPopup = 1u << 0,
  kDialogChild = 1u << 1,
  kDialogVisible = 1u << 2,
  kDialogCaption = 1u << 3,
  kDialogSysMenu = 1u << 4,
  kDialogTopmost = 1u << 5,
  kDialogSizable = 1u << 6,
  kDialogModalFrame = 1u << 7,
  kDialogCentered = 1u << 8,
};

enum class ControlKind : uint8_t {
  Button,     // push button
  CheckBox,
  Radio,
  GroupBox,
  Static,     // text, left, centred or right
  Frame,      // etched frame or line, no text
  Edit,
  ListBox,
  ComboBox,   // drop-down list
  ScrollBar,
  ListView,   // icon view
  Gauge,
  Animation,
};

// Control flags; the resource words are in brackets.
enum ControlFlag : uint32_t {
  kControlDefault = 1u << 0,      // [default] the default push button
  kControlCenter = 1u << 1,       // [center]
  kControlRight = 1u << 2,        // [right]
  kControlBorder = 1u << 3,       // [border]
  kControlAutoScroll = 1u << 4,   // [autoscroll] edit scrolls horizontally as typed
  kControlMultiline = 1u << 5,    // [multiline]
  kControlSort = 1u << 6,         // [sort]
  kControlNotify = 1u << 7,       // [notify]
  kControlVScroll = 1u << 8,      // [vscroll]
  kControlHScroll = 1u << 9,      // [hscroll]
  kControlVertical = 1u << 10,    // [vertical] scroll bar
  kControlAuto = 1u << 11,        // [auto] check box or radio that toggles itself
  kControlTabStop = 1u << 12,     // [tabstop]
  kControlGroup = 1u << 13,       // [group] starts a group for the arrow keys
  kControlDisabled = 1u << 14,    // [disabled]
  kControlHidden = 1u << 15,      // [hidden]
  kControlReadOnly = 1u << 16,    // [readonly]
  kControlOwnerDraw = 1u << 17,   // [ownerdraw]
};

// Positions and sizes in dialog units (a quarter of the font's mean character
// width across, an eighth of its height down).
struct DialogItemTemplate {
  ControlKind kind;
  int id;  // -1 for controls the code never addresses
  int x, y, cx, cy;
  const char* text;
  uint32_t flags;
};

struct DialogTemplate {
  int id;
  const char* caption;
  int x, y, cx, cy;
  uint32_t style;
  const char* font_face;
  int font_points;
  std::span<const DialogItemTemplate> items;
};

enum MenuItemFlag : uint32_t {
  kMenuPopup = 1u << 0,      // opens the entries that follow, up to its end
  kMenuSeparator = 1u << 1,
  kMenuChecked = 1u << 2,
  kMenuGrayed = 1u << 3,
  kMenuEnd = 1u << 4,        // last entry of its level
};

// A menu is its entries in order, depth first: a popup is followed by its own
// entries; the last entry of each level carries kMenuEnd.
struct MenuItemTemplate {
  int id;
  const char* text;  // "&" marks the mnemonic
  uint32_t flags;
};

struct MenuTemplate {
  int id;
  std::span<const MenuItemTemplate> items;
};

struct StringEntry {
  int id;
  const char* text;
};

enum class FileKind : uint8_t { Bitmap, Icon, Cursor, Media };

// A picture or media file, kept whole in its own file format (.bmp, .ico,
// .cur, .avi, .wav).
struct FileResource {
  FileKind kind;
  int id;            // bitmaps, icons and cursors; 0 for media
  const char* name;  // the file's name
  std::span<const unsigned char> bytes;
};

struct ResourceModule {
  const char* name;
  std::span<const DialogTemplate> dialogs;
  std::span<const MenuTemplate> menus;
  std::span<const StringEntry> strings;
  std::span<const FileResource> files;

  const DialogTemplate* FindDialog(int id) const;
  const MenuTemplate* FindMenu(int id) const;
  // Null when the table has no such string.
  const char* FindString(int id) const;
  const FileResource* FindFile(FileKind kind, int id) const;
  const FileResource* FindFileByName(std::string_view name) const;  // case-insensitive
};

}  // namespace platform
