#pragma once
// TIEPanelStruct: a browser-style panel in use, as read from its menu.sit
// section and found in its first picture.
#include <array>
#include <cstdint>

#include "common/fixed_string.h"
#include "platform/graphics/geometry.h"

struct TIEPanelStruct {
  static constexpr int kMaxButtons = 30;
  platform::Rect Rect;        // the panel on the screen
  FixedString<15> RaisedFile;  // the first picture: every button raised
  FixedString<15> RestFile;    // the second picture: the panel at rest
  std::array<platform::Rect, kMaxButtons> ButtonRects{};  // relative to the panel
  std::array<FixedString<40>, kMaxButtons> Tooltips{};
  int32_t ButtonCount = 0;
};
