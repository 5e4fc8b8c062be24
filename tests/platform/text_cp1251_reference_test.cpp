// The conversion tables against Python's cp1251 codec.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/text/cp1251.h"

namespace platform::text {
namespace {

// Runs a Python program and gives its output; nothing when Python is missing.
std::optional<std::string> Python(const char* program) {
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

TEST(Cp1251Reference, BytesToCodePoints) {
  auto out = Python(
      "import sys\n"
      "for b in range(256): sys.stdout.write(\"%d\\n\" % ord(bytes([b]).decode(\"cp1251\", \"replace\")))");
  if (!out) GTEST_SKIP() << "no python3";
  size_t pos = 0;
  for (int b = 0; b < 256; ++b) {
    size_t end = out->find('\n', pos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(static_cast<long>(CodePointOf1251(static_cast<unsigned char>(b))), std::stol(out->substr(pos, end - pos)))
        << "byte " << b;
    pos = end + 1;
  }
}

TEST(Cp1251Reference, CodePointsToBytes) {
  // Every code point up to U+2200 (all that the code page holds lie below it).
  auto out = Python(
      "import sys\n"
      "for c in range(1, 0x2200):\n"
      "  if 0xD800 <= c < 0xE000: continue\n"
      "  sys.stdout.write(\"%d %d\\n\" % (c, chr(c).encode(\"cp1251\", \"replace\")[0]))");
  if (!out) GTEST_SKIP() << "no python3";
  int checked = 0;
  for (size_t pos = 0; pos < out->size();) {
    size_t end = out->find('\n', pos);
    ASSERT_NE(end, std::string::npos);
    std::string line = out->substr(pos, end - pos);
    pos = end + 1;
    char32_t cp = static_cast<char32_t>(std::stoul(line));
    int want = std::stoi(line.substr(line.find(' ') + 1));
    ASSERT_EQ(ByteOf1251(cp), want) << "U+" << std::hex << static_cast<unsigned>(cp);
    ++checked;
  }
  EXPECT_GT(checked, 8000);
}

}  // namespace
}  // namespace platform::text
