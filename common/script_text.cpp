/*
 * Strips blanks from script text and reads single arguments, with one shared rule for which quote
 * closes a literal. Both functions look two characters past a backslash, so a literal can end in a
 * backslash and can also contain quotes.
 */
#include "common/script_text.h"

namespace {

// The character at i, NUL past the end, as the interpreter's texts end.
char At(std::string_view text, size_t i) { return i < text.size() ? text[i] : '\0'; }

bool EndsLiteral(char c) { return c == 0 || c == '{' || c == '+' || c == '}'; }

}  // namespace

std::string StripScriptBlanks(std::string_view text) {
  std::string out;
  bool inside = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The pair is copied whole, so its quote never reaches the toggle below.
    if (inside && c == '\\' && At(text, i + 1) == '"' && !EndsLiteral(At(text, i + 2))) {
      out += c;
      out += text[++i];
      continue;
    }
    if (c == '"') inside = !inside;
    if (c == ' ' && !inside) continue;
    out += c;
  }
  return out;
}

std::string ReadScriptToken(std::string_view text, std::string_view delimiters, int& pos) {
  std::string out;
  const int len = static_cast<int>(text.size());
  if (pos > len) pos = len;
  while (pos < len && delimiters.find(text[static_cast<size_t>(pos)]) == std::string_view::npos) {
    const size_t p = static_cast<size_t>(pos);
    if (text[p] == '\\' && At(text, p + 1) == '"') {
      if (EndsLiteral(At(text, p + 2))) {
        out += '\\';
        ++pos;  // the quote itself ends the literal
        continue;
      }
      out += '"';
      pos += 2;
      continue;
    }
    out += text[p];
    ++pos;
  }
  return out;
}
