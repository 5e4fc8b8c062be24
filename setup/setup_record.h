#pragma once
// setup.ini in the SETUP folder: the number of classes and the workplace count
// of each; 48 bytes, little-endian.
#include <array>
#include <cstdint>
#include <span>

namespace setup {

inline constexpr int kMaxClasses = 5;
inline constexpr int kMaxWorkplaces = 99;

namespace setup_record_layout {
inline constexpr size_t kClassCount = 16;
inline constexpr size_t kWorkplaceCounts = 20;  // class n at 16 + 4n
inline constexpr size_t kSize = 48;
}  // namespace setup_record_layout

struct SetupRecord {
  std::array<uint8_t, 16> reserved_head{};
  int32_t class_count = 0;
  std::array<int32_t, kMaxClasses> workplace_count{};
  std::array<uint8_t, 8> reserved_tail{};
};

std::array<uint8_t, setup_record_layout::kSize> EncodeSetupRecord(const SetupRecord& record);

// A record shorter than 48 bytes, a class count outside 1 to 5 or a workplace count
// of an offered class outside 1 to 99 cannot index anything: it reads as the
// all-zero record of a missing setup.ini, in which no class can be chosen.
SetupRecord DecodeSetupRecord(std::span<const uint8_t> bytes);

// The workplace count of class 1..class_count; 0 for any other class number.
int WorkplaceCountOf(const SetupRecord& record, int class_no);

}  // namespace setup
