#pragma once
// StartStruct: what the shell hands to a new training screen (328 bytes).
#include <array>
#include <cstdint>

#include "common/fixed_string.h"

struct StartStruct {
  static constexpr size_t kSize = 328;
  FixedString<80> CourseFolder;  // a folder name under the course root
  FixedString<80> StartMarker;   // "+++" fresh start, "temp.$$$" resume, else an errors.mst label
  FixedString<80> Settings;      // the settings line of velan.cfg
  FixedString<80> UserName;
  int32_t TextHeight = 16;
  uint8_t Exam = 0;
  std::array<uint8_t, 3> Unused{};
};

std::array<uint8_t, StartStruct::kSize> EncodeStartStruct(const StartStruct& s);
void DecodeStartStruct(const uint8_t* bytes, StartStruct& s);

// One row of the key-name table (14 bytes).
struct KeyNameStruct {
  static constexpr size_t kSize = 14;
  FixedString<10> Name;
  int32_t Code = 0;  // virtual-key code
};

std::array<uint8_t, KeyNameStruct::kSize> EncodeKeyName(const KeyNameStruct& k);
void DecodeKeyName(const uint8_t* bytes, KeyNameStruct& k);
