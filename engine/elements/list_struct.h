#pragma once
// The list element: its description from list.sit, its items and its pictures.
// One exists while a list is pending or active; the screen holds it.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/fixed_string.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/geometry.h"

inline constexpr int kListItems = 100;
inline constexpr int kListItemText = 70;

// One item of a list control.
struct OnePunct {
  FixedString<kListItemText + 1> Text;
  platform::Rect Rect;  // in the list window with its own window, else on the screen
  int32_t Right = -1;   // items reached with the arrow keys, -1 none
  int32_t Left = -1;
  int32_t Up = -1;
  int32_t Down = -1;
  int32_t Cell = 0;  // 1-based cell of the cell picture, 0 none
  uint8_t Selected = 0;
};

struct ListStruct {
  FixedString<15> HighlightName;
  FixedString<15> BodyName;
  platform::Rect Rect;
  uint8_t OwnWindow = 0;
  int32_t LineHeight = 0;
  int32_t Count = 0;
  int32_t Current = -1;
  FixedString<15> CellPicture;
  int32_t CellSlot = -1;
  platform::Rect CellRect;  // x, y, x + width, y + height of the cell display
  int32_t MultiSelect = 0;
  uint8_t EndOnChoice = 0;
  platform::Rect LassoArea;
  FixedString<256> Completion;
  std::array<std::unique_ptr<OnePunct>, kListItems> Items;
  std::unique_ptr<platform::DeviceContext> ListDC;
  std::unique_ptr<platform::DeviceContext> CellDC;
  platform::Rect Content;

  OnePunct& Item(int i) { return *Items[static_cast<size_t>(i)]; }
  const OnePunct& Item(int i) const { return *Items[static_cast<size_t>(i)]; }
};

// The scroll offset a scroll bar action asks for, kept apart for its
// arithmetic: false when nothing scrolls.
bool ListScrollTarget(std::string_view action, int amount, int offset, int visible, int line, int body, int* top);

// Each of red, green and blue becomes 255 when it is at most 2, else 0.
uint32_t ContrastColor(uint32_t c);
