// The conversion tables against Python's cp1251 codec.
#include <gtest/gtest.h>

#include "tests/python_program.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/text/cp1251.h"

namespace platform::text {
namespace {


// Python prints one decimal code point a line for bytes 0 to 255. Byte 0x98 is undefined in
// cp1251, so "replace" makes it U+FFFD and the table has to return 65533 there.
TEST(Cp1251Reference, BytesToCodePoints) {
  auto out = testing_python::Output(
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

// With "replace", a character that cp1251 lacks is encoded as '?', so ByteOf1251 is expected to
// give 63 for it.
TEST(Cp1251Reference, CodePointsToBytes) {
  // Every code point up to U+2200 (all that the code page holds lie below it).
  auto out = testing_python::Output(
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
    // stoul stops at the space: "1040 192" gives code point 1040 here and byte 192 below.
    char32_t cp = static_cast<char32_t>(std::stoul(line));
    int want = std::stoi(line.substr(line.find(' ') + 1));
    ASSERT_EQ(ByteOf1251(cp), want) << "U+" << std::hex << static_cast<unsigned>(cp);
    ++checked;
  }
  // A full run checks 8703 code points; the floor catches empty or cut-off output, which the loop
  // would accept.
  EXPECT_GT(checked, 8000);
}

}  // namespace
}  // namespace platform::text
