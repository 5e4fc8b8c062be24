#pragma once
// String comparison for script conditions: by the Russian locale's order, with case
// (lower before upper of the same letter), not by the bytes' codes.
#include <string_view>

namespace platform::text {

// Below, at or above zero as a1251 sorts before, with or after b1251. Equal only
// for the same text. A NUL ends a text, as for the C strings of the scripts.
int CompareForLocale(std::string_view a1251, std::string_view b1251);

}  // namespace platform::text
