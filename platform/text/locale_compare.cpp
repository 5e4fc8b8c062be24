#include "platform/text/locale_compare.h"

#include <unicode/ucol.h>

#include <cstdio>
#include <vector>

#include "platform/text/cp1251.h"

namespace platform::text {
namespace {

UCollator* RussianCollator() {
  static UCollator* collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("ru_RU", &status);
    if (U_FAILURE(status)) {
      std::fprintf(stderr, "velan: no Russian collation (%s); comparing by code\n", u_errorName(status));
      return static_cast<UCollator*>(nullptr);
    }
    // Texts that differ only where the locale ignores a character still differ.
    ucol_setStrength(c, UCOL_IDENTICAL);
    // The Russian Windows order keeps Latin before Cyrillic; ICU's Russian rules
    // move Cyrillic first.
    ucol_setReorderCodes(c, nullptr, 0, &status);
    return c;
  }();
  return collator;
}

std::vector<UChar> Utf16From1251(std::string_view s) {
  std::vector<UChar> out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '\0') break;
    out.push_back(static_cast<UChar>(CodePointOf1251(static_cast<unsigned char>(c))));
  }
  return out;
}

}  // namespace

int CompareForLocale(std::string_view a1251, std::string_view b1251) {
  std::vector<UChar> a = Utf16From1251(a1251);
  std::vector<UChar> b = Utf16From1251(b1251);
  if (UCollator* c = RussianCollator()) {
    UCollationResult r = ucol_strcoll(c, a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
  }
  if (a == b) return 0;
  return a < b ? -1 : 1;
}

}  // namespace platform::text
