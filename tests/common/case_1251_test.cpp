#include "common/case_1251.h"

#include <gtest/gtest.h>

namespace {

TEST(Case1251, Tables) {
  for (int b = 0; b < 256; ++b) {
    int up = case1251::kUpper[b], low = case1251::kLower[b];
    if (b >= 'a' && b <= 'z') EXPECT_EQ(up, b - 32);
    else if (b >= 224) EXPECT_EQ(up, b - 32);
    else EXPECT_EQ(up, b) << b;
    if (b >= 'A' && b <= 'Z') EXPECT_EQ(low, b + 32);
    else if (b >= 192 && b <= 223) EXPECT_EQ(low, b + 32);
    else EXPECT_EQ(low, b) << b;
  }
  // Ё and ё are left as they are.
  EXPECT_EQ(case1251::kUpper[184], 184);
  EXPECT_EQ(case1251::kLower[168], 168);
}

}  // namespace
