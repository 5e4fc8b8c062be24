/*
 * Joins the text into one line, puts the program's short name before it and writes it with a
 * single fputs after converting it to UTF-8.
 */
#include "platform/system/standard_error.h"

#include <errno.h>

#include <cstdio>
#include <string>

#include "platform/text/cp1251.h"

namespace platform::system {

void SayOnStandardError(std::string_view text1251) {
  std::string line;
  for (size_t i = 0; i < text1251.size(); ++i) {
    const char c = text1251[i];
    if (c == '\r' || c == '\n') {
      // A CR LF pair gives one blank, not two.
      if (c == '\r' && i + 1 < text1251.size() && text1251[i + 1] == '\n') ++i;
      line += ' ';
    } else {
      line += c;
    }
  }
  const std::string out = std::string(program_invocation_short_name) + ": " + text::Utf8From1251(line) + "\n";
  std::fputs(out.c_str(), stderr);
}

}  // namespace platform::system
