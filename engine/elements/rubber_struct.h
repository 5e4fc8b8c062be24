#pragma once
// The descriptions of a range selection while it is active: a cell grid found
// in the picture, or a selectable text laid over it.
#include <cstdint>
#include <optional>

#include "common/display_colors.h"
#include "common/fixed_string.h"
#include "platform/graphics/geometry.h"

// The sub-kinds of a rubber.sit line (its field 9).
inline constexpr int kGreyGrid = 0, kSelectableText = 1, kColourGrid = 2;

// The colour whose pixels a grid's lines are found by: the display's grey for
// a grey grid; none for a colour grid, which takes the colour its picture has
// at the grid's corner. The course tools check pictures against it.
inline std::optional<uint32_t> GridLineColour(int kind) {
  if (kind == kGreyGrid) return ColorGray;
  return std::nullopt;
}

// A cell grid.
struct RubberStruct {
  platform::Rect GridRect;  // snapped to the grid lines; the range window's first rectangle
  platform::Rect CellArea;  // the data cells: left and top inside the corner lines, right and bottom at the last whole column and row
  platform::Point Corner;   // the grid lines above-left of the first data cell
};

// A selectable text.
struct WordRubberStruct {
  struct Place {
    int32_t Line = 0;
    int32_t Char = 0;
  };
  platform::Rect TextBox;     // x1, y1, x2, y2
  platform::Rect TextOrigin;  // x3, y3, x4, y4
  uint32_t SelBackColor = 0;  // 0x00BBGGRR, red in the low byte, as the description packs them
  uint32_t SelTextColor = 0;
  uint32_t BackColor = 0;
  uint32_t TextColor = 0;
  FixedString<20> FontName;
  int32_t FontSize = 0;
  int32_t Bold = 0;
  int32_t Italic = 0;
  int32_t Underline = 0;
  Place CaretPos;
  Place SelStart;
  Place SelEnd;
  int32_t Alignment = 0;  // 1 centred, 2 right-aligned, other left
  int32_t LineCount = 0;
  int32_t LineHeight = 0;
};
