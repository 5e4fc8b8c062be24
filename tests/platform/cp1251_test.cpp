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

// Typed or pasted text keeps each character the code page lacks as the one
// byte without a character, and counts it, where the plain conversion hides
// it behind a '?' the user may have typed too.
TEST(Cp1251, TypedTextMarksAndCountsWhatTheCodePageLacks) {
  struct Case {
    const char* name;
    const char* utf8;
    std::string expected;
    int unmappable;
  } cases[] = {
      {"Latin and Cyrillic", "Ivanov \xD0\x98.", "Ivanov \xC8.", 0},
      {"a real question mark", "5?", "5?", 0},
      {"Turkish letters", "\xC3\x96zt\xC3\xBCrk \xC5\x9Eule", "\x98zt\x98rk \x98ule", 3},
      {"a CJK character", "\xE4\xB8\xAD", "\x98", 1},
      {"a cut sequence", "a\xC3", "a\x98", 1},
      {"a stray continuation byte", "\x80z", "\x98z", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int unmappable = -1;
    EXPECT_EQ(Cp1251FromTypedUtf8(c.utf8, &unmappable), c.expected);
    EXPECT_EQ(unmappable, c.unmappable);
  }
  EXPECT_EQ(Utf8From1251(std::string(1, kNoCharacter1251)), "\xEF\xBF\xBD") << "reads back as U+FFFD";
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
