#pragma once
// The course script's records: the .ips index entry, the .tps frame header and
// line records, and the frame of the frame table built from them.
#include <array>
#include <cstdint>

#include "common/fixed_string.h"

inline constexpr int kLineRecordSize = 80;
inline constexpr int kMaxCadrLines = 60;
inline constexpr int kMaxCadrs = 512;

// One 16-byte record of <course>.ips.
struct CadrIndexStruct {
  static constexpr size_t kSize = 16;
  FixedString<12> Name;
  int16_t Record = 0;  // record number of the frame's header in the .tps
  char InUse = '0';    // '0' = frame in use
  uint8_t Unused = 0;
};

// The 80-byte frame header record of the .tps.
struct CadrHeaderStruct {
  static constexpr size_t kSize = 80;
  FixedString<11> Name;
  FixedString<11> Picture;  // without extension; empty = no picture of its own
  int16_t X = 0;
  int16_t Y = 0;
  int16_t FirstLine = -1;  // negative = no lines
  std::array<uint8_t, 52> Unused{};
};

// One 80-byte script line record.
struct CadrLineStruct {
  static constexpr size_t kSize = 80;
  FixedString<62> Statement;
  int16_t Drop = 0;  // not 0: leaving by this line's transition removes the frame's picture
  FixedString<12> Transition;
  int16_t Next = -1;  // next line record; negative = last line; also the line's step id
  std::array<uint8_t, 2> Unused{};
};

// One frame of the frame table (4,892 bytes as the table lays it out).
struct CadrStruct {
  static constexpr size_t kSize = 4892;
  CadrHeaderStruct Header;
  std::array<CadrLineStruct, kMaxCadrLines> Lines;
  int32_t LineCount = 0;
  int32_t CallerCadr = -1;
  int32_t CallerLine = -1;
};

using LineRecordBytes = std::array<uint8_t, kLineRecordSize>;

std::array<uint8_t, CadrIndexStruct::kSize> EncodeCadrIndex(const CadrIndexStruct& r);
void DecodeCadrIndex(const uint8_t* bytes, CadrIndexStruct& r);
LineRecordBytes EncodeCadrHeader(const CadrHeaderStruct& r);
void DecodeCadrHeader(const uint8_t* bytes, CadrHeaderStruct& r);
LineRecordBytes EncodeCadrLine(const CadrLineStruct& r);
void DecodeCadrLine(const uint8_t* bytes, CadrLineStruct& r);
std::array<uint8_t, CadrStruct::kSize> EncodeCadr(const CadrStruct& r);
void DecodeCadr(const uint8_t* bytes, CadrStruct& r);
