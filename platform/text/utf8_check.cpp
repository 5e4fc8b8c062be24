/*
 * Reads each lead byte to learn how many continuation bytes must follow; an empty text passes.
 */
#include "platform/text/utf8_check.h"

#include <cstddef>

namespace platform::text {

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t more = 0;
    if (c < 0x80) more = 0;
    else if (c >= 0xC2 && c <= 0xDF) more = 1;
    else if (c >= 0xE0 && c <= 0xEF) more = 2;
    else if (c >= 0xF0 && c <= 0xF4) more = 3;
    else return false;
    // Text that ends inside a sequence fails here.
    for (; more > 0; --more)
      if (++i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return false;
  }
  return true;
}

}  // namespace platform::text
