#pragma once
// The licence agreement of the agreement page, line by line, in 1251.
#include <array>

namespace setup {

inline constexpr int kAgreementLines = 69;

// Lines 0, 10, 20, 28, 43 and 53 are headings; 55-63 the emphasised passage;
// 1, 9, 11, 19, 21, 27, 29, 42, 44, 52, 54 and 68 stay empty.
const std::array<const char*, kAgreementLines>& AgreementLines();

enum class AgreementFont { None, Heading, Body, Emphasis };
AgreementFont AgreementFontOf(int line);

}  // namespace setup
