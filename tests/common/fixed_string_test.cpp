/*
 * Pins how FixedString cuts: its size counts the closing NUL, so FixedString<5> holds four
 * characters, and Assign and Append return false on a cut but keep what fitted.
 */
#include "common/fixed_string.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedString, CutsWhatDoesNotFit) {
  FixedString<5> s;
  EXPECT_FALSE(s.Assign("abcdefg"));
  EXPECT_EQ(s, "abcd");
  EXPECT_EQ(s.data()[4], 0);
  s = "ab";
  EXPECT_FALSE(s.Append("xyz"));
  EXPECT_EQ(s, "abxy");
  s = "a";
  EXPECT_TRUE(s.Append('b'));
  EXPECT_EQ(s, "ab");
}

TEST(FixedString, SelfAssignmentOfAPart) {
  FixedString<10> s = "abcdef";
  // The source lies inside the string's own buffer, so source and target overlap.
  s = s.view().substr(2);
  EXPECT_EQ(s, "cdef");
}

TEST(FixedString, RawFieldWithoutNulIsCut) {
  const char raw[4] = {'a', 'b', 'c', 'd'};
  FixedString<4> s;
  s.SetRaw(raw);
  EXPECT_EQ(s, "abc");
}

}  // namespace
