/*
 * These tests pin the results and the limits of the text helpers on plain C strings. SubStr,
 * AddPath and FindSubStr write into one shared result buffer, so a returned pointer holds its text
 * only until the next such call.
 */
#include "common/string_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringHelpers, SubStr) {
  struct Case {
    const char* text;
    int start, length;
    const char* want;
  } cases[] = {
      {"abcdef", 2, 3, "cde"}, {"abc", 1, 10, "bc"}, {"abc", 3, 2, ""}, {"abc", 0, 0, ""},
  };
  // A length past the end stops at the end: from "abc", start 1 and length 10 give "bc".
  for (const Case& c : cases) EXPECT_STREQ(SubStr(c.text, c.start, c.length), c.want) << c.text;
}

TEST(StringHelpers, AddPathGluesWithoutSeparator) {
  EXPECT_STREQ(AddPath("C:\\kurs\\", "a.bmp"), "C:\\kurs\\a.bmp");
  EXPECT_STREQ(AddPath("C:\\kurs", "a.bmp"), "C:\\kursa.bmp");
  // The file name may be the result of an earlier call.
  EXPECT_STREQ(AddPath("dir\\", SubStr("xx_name", 3, 4)), "dir\\name");
}

TEST(StringHelpers, AtoiN) {
  struct Case {
    const char* text;
    int n, want;
  } cases[] = {{"12345", 2, 12}, {" -7x", 4, -7}, {"abc", 3, 0}, {"42", 10, 42}, {"+9", 2, 9}};
  for (const Case& c : cases) EXPECT_EQ(AtoiN(c.text, c.n), c.want) << c.text;
}

TEST(StringHelpers, AtoiWrapsInsteadOfOverflowing) {
  // 2147483648 is one more than the largest int and wraps to the smallest, written as -2147483647
  // - 1 because the literal itself does not fit an int.
  EXPECT_EQ(Atoi("2147483648"), -2147483647 - 1);
  EXPECT_EQ(Atoi("-2147483648"), -2147483647 - 1);
}

TEST(StringHelpers, FindSubStr) {
  EXPECT_EQ(FindSubStr("abcabc", "ca"), 2);
  EXPECT_EQ(FindSubStr("abcabc", "x"), -1);
  EXPECT_EQ(FindSubStr("", ""), -1);
  EXPECT_EQ(FindSubStr("abc", ""), 0);
  // It uses the shared buffer: an earlier SubStr result is gone.
  char* kept = SubStr("hello", 0, 5);
  FindSubStr("abcabc", "bc");
  EXPECT_STRNE(kept, "hello");
}

TEST(StringHelpers, MaxMin) {
  EXPECT_EQ(MaxInt(3, -4), 3);
  EXPECT_EQ(MinInt(3, -4), -4);
}

TEST(StringHelpers, LongTextsAreCutToTheBuffer) {
  std::string big(3000, 'a');
  // One byte of the buffer is kept for the closing NUL.
  EXPECT_EQ(std::string(SubStr(big.c_str(), 0, 3000)).size(), kResultBufferSize - 1);
  EXPECT_EQ(std::string(AddPath(big.c_str(), big.c_str())).size(), kResultBufferSize - 1);
}

}  // namespace
