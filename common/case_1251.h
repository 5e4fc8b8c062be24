#pragma once
// Case conversion of script text in code page 1251: а-я <-> А-Я by ±32, Latin
// letters by the usual rule; Ё/ё (168/184) and every other byte stay.
#include <array>
#include <cstdint>

namespace case1251 {

inline constexpr std::array<uint8_t, 256> kUpper = [] {
  std::array<uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    t[b] = static_cast<uint8_t>(b >= 224 ? b - 32 : (b >= 'a' && b <= 'z') ? b - 32 : b);
  }
  return t;
}();

inline constexpr std::array<uint8_t, 256> kLower = [] {
  std::array<uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    t[b] = static_cast<uint8_t>((b >= 192 && b <= 223) ? b + 32 : (b >= 'A' && b <= 'Z') ? b + 32 : b);
  }
  return t;
}();

inline char Upper(char c) { return static_cast<char>(kUpper[static_cast<uint8_t>(c)]); }
inline char Lower(char c) { return static_cast<char>(kLower[static_cast<uint8_t>(c)]); }

}  // namespace case1251
