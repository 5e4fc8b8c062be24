#pragma once
// The records of a simulated menu: the header of the loaded menu and the tree
// of its nodes, one node per item (and the level that the item opens). The
// training screen owns the header; every node owns its children.
#include <array>
#include <cstdint>
#include <memory>

#include "common/fixed_string.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/geometry.h"

// Limits of a menu tree: children per node and levels (one window each).
inline constexpr int kMenuMaxChildren = 50;
inline constexpr int kMenuMaxLevels = 10;
// An Office-97 text holds at most this many characters: the drawing pads it
// with seven spaces within its 71 bytes.
inline constexpr size_t kMenuTextMax = 63;

struct SubMenuBitmapStruct {
  // Office-97: the text without its '&' and with '#' turned into ','; "=" is a
  // separator. Picture menu: the item's highlighted picture. List menu: empty.
  FixedString<71> Text;
  FixedString<15> SecondPicture;  // list menu root: all items highlighted
  platform::Rect ItemRect;         // in the level window that shows the item
  int32_t ChildCount = 0;
  int32_t Icon = -1;               // cell of the icon strip, -1 none
  FixedString<15> LevelPicture;    // picture menu: the level this node opens
  platform::Rect LevelRect;        // that level on the 800 x 600 screen
  std::unique_ptr<platform::DeviceContext> NormalLook;
  std::unique_ptr<platform::DeviceContext> HighlightLook;
  std::array<std::unique_ptr<SubMenuBitmapStruct>, kMenuMaxChildren> Children;
  uint8_t LooksReady = 0;
  int32_t HotKey = -1;             // index in Text of the hot-key character
  uint8_t Enabled = 1;             // 0: a greyed item

  bool IsSeparator() const { return Text == "="; }
  SubMenuBitmapStruct* Child(int i) const {
    return i >= 0 && i < ChildCount && i < kMenuMaxChildren ? Children[static_cast<size_t>(i)].get() : nullptr;
  }
};

// Colours are kept as the descriptions give them: red in the low byte.
struct MenuBitmapStruct {
  uint8_t PopupAtClick = 0;  // the menu opens at the click point
  uint8_t BarTop = 0;        // the top level is a horizontal bar
  int32_t Style = 0;         // 1 Office-97 with icons; -1 picture or list menu
  std::unique_ptr<SubMenuBitmapStruct> Root;
  FixedString<20> FontName;
  int32_t FontSize = 0;
  uint32_t HighlightBack = 0;
  uint32_t HighlightText = 0;
  uint32_t MenuBack = 0;
  uint32_t TextColour = 0;
  uint32_t SpareColour = 0;
  uint32_t GreyedText = 0;
  FixedString<15> StripName;
};
