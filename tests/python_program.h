#pragma once
// Runs a Python program for the tests that check tables against Python's own
// codecs; nothing when Python is missing or the program fails.
#include <cstdio>
#include <optional>
#include <string>

namespace testing_python {

inline std::optional<std::string> Output(const char* program) {
  std::string cmd = std::string("python3 -c '") + program + "' 2>/dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return std::nullopt;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  if (::pclose(p) != 0) return std::nullopt;
  return out;
}

}  // namespace testing_python
