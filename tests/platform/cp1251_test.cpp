#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(Cp1251, EveryByteRoundTripsThroughUtf8) {
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // no character in the code page
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Cp1251FromUtf8(Utf8From1251(one)), one) << "byte " << b;
  }
}

TEST(Cp1251, KnownLetters) {
  EXPECT_EQ(Utf8From1251("\xC0\xFF\xA8\xB8"), "\xD0\x90\xD1\x8F\xD0\x81\xD1\x91");  // А я Ё ё
  EXPECT_EQ(Cp1251FromUtf8("\xE2\x82\xAC"), "\x88");                               // €
}

TEST(Cp1251, UnmappableAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(Cp1251FromUtf8("\xE4\xB8\xAD"), "?");  // 中
  EXPECT_EQ(Cp1251FromUtf8("a\xC3"), "a?");        // cut sequence
  EXPECT_EQ(Cp1251FromUtf8("\x80z"), "?z");        // stray continuation
}

}  // namespace
}  // namespace platform::text

namespace {

using namespace platform::text::literals;

TEST(Cp1251Literal, ConvertsAtCompileTime) {
  EXPECT_STREQ("Ошибка"_cp1251, "\xCE\xF8\xE8\xE1\xEA\xE0");
  EXPECT_STREQ("Кадр - №1 ёЁ"_cp1251, "\xCA\xE0\xE4\xF0 - \xB9" "1 \xB8\xA8");
  EXPECT_STREQ(""_cp1251, "");
}

}  // namespace
