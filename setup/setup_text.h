#pragma once
// Small text helpers of the installer's messages and list files.
#include <cstdint>
#include <string>
#include <string_view>

namespace setup {

// Latin letters in capitals; Cyrillic and everything else as it stands.
std::string UpperLatin(std::string_view text);

// Leading decimal digits (after blanks) as a number, saturated at max; nothing
// read gives -1, so callers can tell a missing number from 0.
int64_t LeadingDecimal(std::string_view text, int64_t max);

// The number atoi would read (sign, digits, saturated at +-max); 0 when none.
int64_t AtoiLike(std::string_view text, int64_t max);

// Splits text into lines; CR LF, a lone LF or a lone CR end a line. A final line
// without a line end is still a line.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      if (!f(text.substr(pos))) return;
      return;
    }
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    if (!f(line)) return;
  }
}

}  // namespace setup
