/*
 * Checks names by their characters alone, without touching the disk: a sub-path is cut at each
 * backslash and its pieces go one by one to IsSafeName.
 */
#include "setup/safe_path.h"

namespace setup {

bool IsSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    // Compared unsigned, so bytes from 0x80 up are not taken for control characters.
    if (u < 0x20 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' ||
        c == '<' || c == '>' || c == '|')
      return false;
  }
  return true;
}

bool IsSafeSubPath(std::string_view path) {
  if (path.empty()) return false;
  size_t start = 0;
  while (true) {
    size_t sep = path.find('\\', start);
    std::string_view part = path.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
    // A doubled, leading or trailing backslash yields an empty piece, which fails here.
    if (!IsSafeName(part)) return false;
    if (sep == std::string_view::npos) return true;
    start = sep + 1;
  }
}

}  // namespace setup
