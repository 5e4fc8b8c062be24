/*
 * Converts between 1251 bytes and UTF-8 by way of code points: bytes below 0x80 stand for
 * themselves, the rest go through the table kCp1251HighHalf. Text from UTF-8 passes through
 * Convert, which does not stop at bad input but puts a substitute in its place and counts it. The
 * two public functions over Convert differ in that substitute and in whether the caller gets the
 * count.
 */
#include "platform/text/cp1251.h"

#include <array>

namespace platform::text {
namespace {

// Code points of bytes 0x80..0xFF.

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t CodePointOf1251(unsigned char byte) {
  if (byte < 0x80) return byte;
  char16_t cp = kCp1251HighHalf[byte - 0x80];
  // A 0 in the table marks a byte with no character.
  return cp ? cp : 0xFFFD;
}

unsigned char ByteOf1251(char32_t code_point) {
  if (code_point < 0x80) return static_cast<unsigned char>(code_point);
  for (int i = 0; i < 128; ++i) {
    if (kCp1251HighHalf[i] != 0 && kCp1251HighHalf[i] == code_point) return static_cast<unsigned char>(0x80 + i);
  }
  return '?';
}

std::string Utf8From1251(std::string_view text1251) {
  std::string out;
  out.reserve(text1251.size() * 2);
  for (char c : text1251) AppendUtf8(out, CodePointOf1251(static_cast<unsigned char>(c)));
  return out;
}

namespace {

// Characters with no 1251 form become `missing`, counted in *unmappable.
std::string Convert(std::string_view utf8, char missing, int* unmappable) {
  int lost = 0;
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // A stray continuation byte, or a lead byte whose sequence runs past the end of the text,
    // costs one byte and one substitute.
    if (extra < 0 || i + extra >= utf8.size()) {
      out += missing;
      ++lost;
      ++i;
      continue;
    }
    // The mask keeps the lead byte's own bits: for D0 96 that is 0x10, and the loop makes it 0x10
    // << 6 | 0x16 = 0x416.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cont = static_cast<unsigned char>(utf8[i + k]);
      if ((cont & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cont & 0x3F);
    }
    if (!ok) {
      out += missing;
      ++lost;
      // Only the lead byte is given up, as the byte that broke the sequence may start a character
      // of its own.
      ++i;
      continue;
    }
    const unsigned char byte = ByteOf1251(cp);
    // ByteOf1251 also answers '?' when nothing matches, so cp tells a real question mark from a
    // lost character.
    if (byte == '?' && cp != '?') {
      out += missing;
      ++lost;
    } else {
      out += static_cast<char>(byte);
    }
    i += extra + 1;
  }
  if (unmappable) *unmappable = lost;
  return out;
}

}  // namespace

std::string Cp1251FromUtf8(std::string_view utf8) { return Convert(utf8, '?', nullptr); }

std::string Cp1251FromTypedUtf8(std::string_view utf8, int* unmappable) {
  return Convert(utf8, kNoCharacter1251, unmappable);
}

}  // namespace platform::text
