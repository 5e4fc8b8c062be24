#pragma once
// Whether host text is UTF-8: a source file, or a host name that a program
// wrote in code page 1251 bytes instead.
#include <string_view>

namespace platform::text {

// Whether the bytes are well-formed UTF-8 (text in code page 1251 with a letter
// outside ASCII is not).
bool IsUtf8(std::string_view s);

}  // namespace platform::text
