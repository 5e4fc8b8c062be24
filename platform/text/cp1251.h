#pragma once
// Code page 1251 is the system's text everywhere inside; these conversions are
// used only where text crosses to the host (file names, clipboard, fonts, input).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

// Code points of bytes 0x80..0xFF; 0 where the code page has no character.
inline constexpr std::array<char16_t, 128> kCp1251HighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The Unicode code point of a 1251 byte; byte 0x98, which has no character,
// maps to U+FFFD.
char32_t CodePointOf1251(unsigned char byte);

// The 1251 byte of a code point, or '?' when it has none.
unsigned char ByteOf1251(char32_t code_point);

std::string Utf8From1251(std::string_view text1251);

// Malformed UTF-8 and characters with no 1251 form become '?'.
std::string Cp1251FromUtf8(std::string_view utf8);

// The one byte of the code page without a character (it reads back as U+FFFD).
inline constexpr char kNoCharacter1251 = '\x98';

// Text the user typed or pasted: a character with no 1251 form (and malformed
// UTF-8) becomes kNoCharacter1251 and is counted in *unmappable, so that the
// reader can refuse it instead of keeping a '?' the user never typed.
std::string Cp1251FromTypedUtf8(std::string_view utf8, int* unmappable = nullptr);

}  // namespace platform::text

namespace platform::text::detail {

template <size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

consteval char32_t DecodeAt(const char* s, size_t& i) {
  unsigned char lead = static_cast<unsigned char>(s[i]);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : 3;
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += extra + 1;
  return cp;
}

consteval char EncodeConst(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  for (int b = 0; b < 128; ++b) {
    if (kCp1251HighHalf[b] != 0 && kCp1251HighHalf[b] == cp) return static_cast<char>(0x80 + b);
  }
  throw "character has no code page 1251 form";  // a compile-time error
}

template <Utf8Literal S>
consteval size_t CountCodePoints() {
  size_t n = 0;
  for (size_t i = 0; S.bytes[i] != 0; ++n) DecodeAt(S.bytes, i);
  return n;
}

template <Utf8Literal S>
consteval std::array<char, CountCodePoints<S>() + 1> Encode() {
  std::array<char, CountCodePoints<S>() + 1> out{};
  size_t i = 0;
  for (size_t n = 0; S.bytes[i] != 0; ++n) out[n] = EncodeConst(DecodeAt(S.bytes, i));
  return out;
}

template <Utf8Literal S>
inline constexpr auto kEncoded = Encode<S>();

}  // namespace platform::text::detail

namespace platform::text::literals {

// "Ошибка"_cp1251: a source text (UTF-8) as NUL-terminated 1251 bytes, converted
// at compile time, so the program's Russian texts stay readable in the source.
template <detail::Utf8Literal S>
constexpr const char* operator""_cp1251() {
  return detail::kEncoded<S>.data();
}

}  // namespace platform::text::literals
