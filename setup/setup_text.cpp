/*
 * Works on text by plain character comparisons, so the locale has no effect; AtoiLike handles the
 * sign and leaves the digits to LeadingDecimal.
 */
#include "setup/setup_text.h"

namespace setup {

std::string UpperLatin(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

int64_t LeadingDecimal(std::string_view text, int64_t max) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i == text.size() || text[i] < '0' || text[i] > '9') return -1;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamping after each digit keeps a long run from overflowing, given a max well below a tenth
    // of the int64_t range: with max 99, "250" goes 2, 25, 99.
    if (value > max) value = max;
  }
  return value;
}

int64_t AtoiLike(std::string_view text, int64_t max) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // A digit must follow the sign directly, so "- 5" gives 0, and the call below cannot return its
  // -1 for a missing number.
  if (i == text.size() || text[i] < '0' || text[i] > '9') return 0;
  int64_t value = LeadingDecimal(text.substr(i), max);
  return negative ? -value : value;
}

}  // namespace setup
