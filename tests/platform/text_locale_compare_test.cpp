/*
 * Checks CompareForLocale against a table of text pairs with the sign expected for each. Every
 * pair is compared in both directions, so a row also proves that swapping the operands flips the
 * result.
 */
#include "platform/text/locale_compare.h"

#include <gtest/gtest.h>

#include "platform/text/cp1251.h"

namespace platform::text {
namespace {

using namespace platform::text::literals;

// Reduces a result to -1, 0 or 1, so the tests depend on its sign and not its size.
int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

TEST(CompareForLocale, RussianOrderWithCaseNotBytes) {
  struct Case {
    const char* name;
    std::string a, b;
    int want;
  };
  // In cp1251 'Б' is 0xC1 and 'а' is 0xE0, so a byte comparison would give -1 where the row wants
  // 1.
  const Case cases[] = {
      {"same text", "Иванов"_cp1251, "Иванов"_cp1251, 0},
      {"empty texts", "", "", 0},
      {"empty first", "", "а"_cp1251, -1},
      {"alphabet order", "абв"_cp1251, "абг"_cp1251, -1},
      {"case is not equal", "да"_cp1251, "Да"_cp1251, -1},
      {"lower before upper of one letter", "Да"_cp1251, "да"_cp1251, 1},
      {"upper A before lower b, unlike bytes", "Б"_cp1251, "а"_cp1251, 1},
      {"Latin case together", "B", "a", 1},
      {"yo after ye, before zhe, unlike bytes", "ёж"_cp1251, "жук"_cp1251, -1},
      {"yo after ye", "ёж"_cp1251, "еж"_cp1251, 1},
      {"Latin before Cyrillic", "z", "а"_cp1251, -1},
      {"digits before letters", "9", "a", -1},
      {"a prefix first", "Кадр"_cp1251, "Кадр1"_cp1251, -1},
      {"a NUL ends the text", std::string("ab\0c", 4), "ab", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(CompareForLocale(c.a, c.b)), c.want) << c.name;
    EXPECT_EQ(Sign(CompareForLocale(c.b, c.a)), -c.want) << c.name << " (reversed)";
  }
}

}  // namespace
}  // namespace platform::text
