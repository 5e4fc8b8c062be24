// Texts of the pages: the space figures and the agreement's layout.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/text/cp1251.h"
#include "setup/agreement_text.h"
#include "setup/space_text.h"

namespace setup {
namespace {

using namespace platform::text::literals;

// The tenths print with a decimal comma and with a space between groups of three digits, so 12345
// gives 1 234,5.
TEST(SpaceText, Figures) {
  struct Case {
    int64_t tenths;
    const char* text;
  } cases[] = {
      {0, "0,0 Мбайт"_cp1251},     {7, "0,7 Мбайт"_cp1251},         {10, "1,0 Мбайт"_cp1251},
      {133, "13,3 Мбайт"_cp1251},  {9999, "999,9 Мбайт"_cp1251},    {10000, "1 000,0 Мбайт"_cp1251},
      {12345, "1 234,5 Мбайт"_cp1251}, {1234567, "123 456,7 Мбайт"_cp1251},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTenths(c.tenths), c.text) << c.tenths;
  // Rounds up to the next tenth: 13540 kilobytes are 13.22 megabytes, hence 133, not 132.
  EXPECT_EQ(TenthsOfKilobytes(800 + 2500 + 10240 + 0), 133);
  EXPECT_EQ(TenthsOfBytes(0), 0);
  // A single byte above 5 megabytes already counts as another tenth, so 50 becomes 51; an exact
  // zero stays zero.
  EXPECT_EQ(TenthsOfBytes(1024.0 * 1024 * 5 + 1), 51);
}

TEST(SpaceText, RowSizes) {
  struct Case {
    int64_t kb;
    const char* text;
  } cases[] = {
      {2500, "2,5 Мбайт"_cp1251},   {10240, "10,0 Мбайт"_cp1251}, {0, "0,0 Мбайт"_cp1251},
      {102400, "100,0 Мбайт"_cp1251}, {130000, "127,0 Мбайт"_cp1251}, {1, "0,1 Мбайт"_cp1251},
  };
  // A row's size rounds up the same way: 2500 kilobytes are 2.44 megabytes and show as 2,5, and 1
  // kilobyte shows as 0,1.
  for (const Case& c : cases) EXPECT_EQ(RowSizeText(c.kb), c.text) << c.kb;
}

TEST(Agreement, SixtyNineLinesWithHeadingsAndGapsInTheirPlaces) {
  const auto& lines = AgreementLines();
  for (int i = 0; i < kAgreementLines; ++i) {
    bool empty = std::strlen(lines[i]) == 0;
    // Holds in both directions: a line without text has no font, and a line with text must have
    // one.
    EXPECT_EQ(empty, AgreementFontOf(i) == AgreementFont::None) << "line " << i;
  }
  for (int h : {0, 10, 20, 28, 43, 53}) EXPECT_EQ(AgreementFontOf(h), AgreementFont::Heading) << h;
  EXPECT_EQ(AgreementFontOf(55), AgreementFont::Emphasis);
  EXPECT_EQ(AgreementFontOf(63), AgreementFont::Emphasis);
  EXPECT_EQ(AgreementFontOf(64), AgreementFont::Body);
  // Indexes just outside the 0 to 68 range give None instead of reading past the table.
  EXPECT_EQ(AgreementFontOf(69), AgreementFont::None);
  EXPECT_EQ(AgreementFontOf(-1), AgreementFont::None);
}

}  // namespace
}  // namespace setup
