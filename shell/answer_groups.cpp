#include "shell/answer_groups.h"

#include <algorithm>
#include <cstring>

#include "common/string_helpers.h"

namespace {

// The decimal value of at most n characters of text from at (fewer when the
// text ends first).
int ValueAt(std::string_view text, size_t at, size_t n) {
  char digits[8] = {};
  if (at < text.size()) std::memcpy(digits, text.data() + at, std::min(n, text.size() - at));
  return AtoiN(digits, static_cast<int>(n));
}

}  // namespace

AnswerGroups ReadAnswerGroups(std::string_view log) {
  AnswerGroups r;
  int32_t previous = -1;
  for (size_t at = 0; at < log.size() && r.n < kMaxAnswerGroups; at += kAnswerBlockSize) {
    std::string_view block = log.substr(at, kAnswerBlockSize);
    // The line's text ends at its first zero byte.
    block = block.substr(0, std::min(block.find('\0'), block.size()));
    const size_t time = block.find("time=", 1);
    if (time == std::string_view::npos) continue;
    const size_t digits = time + 5;
    const size_t comma = block.find(',', digits + 1);
    if (comma == std::string_view::npos) continue;
    const int32_t t = ValueAt(block, digits, 3);
    const int32_t c = ValueAt(block, comma + 7, 2);
    r.total_time += t;
    if (c > previous) {
      r.groups[static_cast<size_t>(r.n)].time += t;
    } else {
      r.groups[static_cast<size_t>(r.n)].count = previous;
      ++r.n;
      r.groups[static_cast<size_t>(r.n)] = {t, c};
    }
    previous = c;
  }
  return r;
}
