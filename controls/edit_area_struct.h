#pragma once
// EditAreaStruct: the description of an input field, read from a section of
// textarea.sit: its place, font, the keys that end the input, colours, length
// limit and initial caret and selection. Colours keep red in the low byte.
#include <array>
#include <cstdint>

#include "common/fixed_string.h"
#include "platform/graphics/geometry.h"

inline constexpr int kEditMaxKeys = 10;
// As a background: transparent; as a selection colour: inverted.
inline constexpr uint32_t kEditNoColour = 0xFBFBFB;

// A key that ends the input: modifiers "0000" with '1' at 0 Alt, 1 Ctrl,
// 2 Shift, and the virtual key (-1: a name the key table does not know).
struct EditKeyStruct {
  FixedString<5> Modifiers = "0000";
  int32_t VirtualKey = -1;
};

struct EditAreaStruct {
  FixedString<15> Name;
  platform::Rect Rect;
  uint8_t AnyKey = 0;
  uint8_t KeepBlanks = 1;  // until a description says otherwise
  int32_t Unused1 = 0;
  int32_t Unused2 = 0;
  FixedString<35> FontName;
  int32_t FontSize = 0;
  uint8_t Bold = 0;
  uint8_t Italic = 0;
  uint8_t Underline = 0;
  int32_t KeyCount = 0;
  std::array<EditKeyStruct, kEditMaxKeys> Keys;
  uint32_t BackColour = 0xFFFFFF;
  uint32_t TextColour = 0;
  uint32_t SelBackColour = 0x800000;
  uint32_t SelTextColour = 0xFFFFFF;
  int32_t MaxLength = 999;
  int32_t CaretStart = 999;
  int32_t SelFirst = 0;
  int32_t SelLast = 0;
  uint8_t Overwrite = 0;
};
