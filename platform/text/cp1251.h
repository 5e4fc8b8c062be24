#pragma once
// Code page 1251 is the system's text everywhere inside; these conversions are
// used only where text crosses to the host (file names, clipboard, fonts, input).
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

// The Unicode code point of a 1251 byte; byte 0x98, which has no character,
// maps to U+FFFD.
char32_t CodePointOf1251(unsigned char byte);

// The 1251 byte of a code point, or '?' when it has none.
unsigned char ByteOf1251(char32_t code_point);

std::string Utf8From1251(std::string_view text1251);

// Malformed UTF-8 and characters with no 1251 form become '?'.
std::string Cp1251FromUtf8(std::string_view utf8);

}  // namespace platform::text
