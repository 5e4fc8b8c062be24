#pragma once
// The one-byte scramble of every tool-file line, shared by the course builder
// and the program. Bytes 0x1F, 0x15 and 0x12 would become NUL, LF or CR; they
// are control characters that no course text holds, and the builder refuses them.
#include <cstdint>

inline constexpr uint8_t kToolScramble = 0x1F;

inline bool ScramblesToLineBreak(uint8_t c) {
  uint8_t s = c ^ kToolScramble;
  return s == 0 || s == '\n' || s == '\r';
}
