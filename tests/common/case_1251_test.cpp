#include "common/case_1251.h"

#include <gtest/gtest.h>

#include "tests/python_program.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

namespace {


// Against Python's cp1251 codec and Unicode case mapping: the Latin letters and
// the Russian alphabet without Ё change their case; every other byte (Ё and ё,
// the letters of the other Cyrillic alphabets, signs) stays as it is.
TEST(Case1251, TablesAgainstAnIndependentMapping) {
  auto out = testing_python::Output(
      "import sys\n"
      "def enc(s):\n"
      "  try:\n"
      "    b = s.encode(\"cp1251\")\n"
      "    return b[0] if len(b) == 1 else -1\n"
      "  except UnicodeEncodeError: return -1\n"
      "for b in range(256):\n"
      "  c = bytes([b]).decode(\"cp1251\", \"replace\")\n"
      "  sys.stdout.write(\"%d %d %d %d\\n\" % (b, ord(c), enc(c.upper()), enc(c.lower())))");
  if (!out) GTEST_SKIP() << "no python3";
  std::istringstream lines(*out);
  int b, cp, upper, lower, seen = 0;
  while (lines >> b >> cp >> upper >> lower) {
    const bool alphabet = (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0x410 && cp <= 0x44F);
    EXPECT_EQ(case1251::kUpper[b], alphabet ? upper : b) << "byte " << b;
    EXPECT_EQ(case1251::kLower[b], alphabet ? lower : b) << "byte " << b;
    ++seen;
  }
  EXPECT_EQ(seen, 256);
}

}  // namespace
