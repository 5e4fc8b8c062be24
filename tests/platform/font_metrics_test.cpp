/*
 * Checks how a requested face, size and style become a font file, and what metrics and advances
 * the resulting font reports. Face names are first mapped to a Liberation family, then a file of
 * that family is looked up, and Font::Create hands out shared font objects, the same one for a
 * repeated request while it is kept. The expected numbers belong to the Liberation fonts, so these
 * must be installed for the tests to pass.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/font/face_table.h"
#include "platform/font/font.h"
#include "platform/font/font_files.h"
#include "platform/text/cp1251.h"

namespace platform {
namespace {

using namespace platform::text::literals;

TEST(FaceTable, MapsTheFacesOfTheProgramsAndCourses) {
  struct Case {
    std::string face;
    const char* family;
  };
  // Letter case and a trailing "Cyr" make no difference to the family, and an unknown or empty
  // face falls back to Liberation Sans instead of failing.
  const Case cases[] = {
      {"Arial Cyr", "Liberation Sans"},
      {"arial", "Liberation Sans"},
      {"Times New Roman Cyr", "Liberation Serif"},
      {"Times New Roman", "Liberation Serif"},
      {"COURIER NEW CYR", "Liberation Mono"},
      {"Courier New", "Liberation Mono"},
      {"MS Sans Serif", "Liberation Sans"},
      {"Велан"_cp1251, "Liberation Sans"},  // unknown faces on purpose
      {"Wingdings", "Liberation Sans"},
      {"", "Liberation Sans"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(font::FamilyForFace(c.face), c.family) << c.face;
    auto f = Font::Create({c.face, -13, 400, false, false});
    ASSERT_TRUE(f) << c.face;
    EXPECT_EQ(f->Family(), c.family) << c.face;
    EXPECT_TRUE(std::filesystem::exists(f->FilePath())) << c.face;
  }
}

TEST(FontFiles, AnotherFamilyFromFontconfigFailsLoudly) {
  std::string error;
  // Fontconfig answers an unknown family with its nearest match. The lookup must refuse such a
  // substitute and name the missing family in the error, or text would be laid out with foreign
  // metrics.
  EXPECT_FALSE(font::FindFontFile("Velan No Such Family", false, false, &error));
  EXPECT_NE(error.find("Velan No Such Family"), std::string::npos) << error;
  EXPECT_NE(error.find("not installed"), std::string::npos) << error;

  auto bold_italic = font::FindFontFile("Liberation Serif", true, true, &error);
  ASSERT_TRUE(bold_italic);
  EXPECT_NE(bold_italic->path.find("BoldItalic"), std::string::npos) << bold_italic->path;
}

TEST(FontMetrics, HeightsAsTheProgramsAskForThem) {
  struct Case {
    const char* name;
    const char* face;
    int height;
    TextMetrics want;  // height, ascent, descent, internal and external leading, average width
  };
  // From Liberation's OS/2 tables (Windows ascent and descent, average width).
  const Case cases[] = {
      {"Arial 12 pt", "Arial Cyr", -16, {17, 14, 3, 1, 1, 9}},
      {"Arial 9 pt", "Arial Cyr", -12, {14, 11, 3, 2, 0, 7}},
      {"Arial, cell of 20", "Arial", 20, {20, 16, 4, 2, 1, 10}},
      {"Times 16 pt", "Times New Roman Cyr", -21, {24, 19, 5, 3, 1, 12}},
      {"Courier 10 pt", "Courier New Cyr", -13, {15, 11, 4, 2, 0, 8}},
  };
  for (const auto& c : cases) {
    auto f = Font::Create({c.face, c.height, 400, false, false});
    ASSERT_TRUE(f) << c.name;
    const TextMetrics& m = f->Metrics();
    EXPECT_EQ(m.height, c.want.height) << c.name;
    EXPECT_EQ(m.ascent, c.want.ascent) << c.name;
    EXPECT_EQ(m.descent, c.want.descent) << c.name;
    EXPECT_EQ(m.internal_leading, c.want.internal_leading) << c.name;
    EXPECT_EQ(m.external_leading, c.want.external_leading) << c.name;
    EXPECT_EQ(m.average_char_width, c.want.average_char_width) << c.name;
    EXPECT_EQ(m.height, m.ascent + m.descent) << c.name;
    // A negative height asks for the em, a positive one for the whole cell. Arial at -16 gives a
    // cell of 17 with internal leading 1, so 17 - 1 = 16; Arial at 20 gives a cell of exactly 20
    // and an em of 18.
    if (c.height < 0) {
      EXPECT_EQ(m.height - m.internal_leading, -c.height) << c.name << ": the em";
    } else {
      EXPECT_EQ(m.height, c.height) << c.name << ": the cell";
    }
  }
}

TEST(FontMetrics, PitchWeightStyleAndTheDefaultScreenFont) {
  auto mono = Font::Create({"Courier New Cyr", -13, 400, false, false});
  ASSERT_TRUE(mono);
  EXPECT_TRUE(mono->Metrics().fixed_pitch);
  // The loop variable is unsigned so that the Cyrillic bytes above 0x7F do not turn negative.
  for (unsigned char c : std::string("iW.Жж "_cp1251)) EXPECT_EQ(mono->Advance(c), mono->Advance('W')) << int(c);

  auto sans = Font::Create({"Arial Cyr", -13, 700, true, true});
  ASSERT_TRUE(sans);
  EXPECT_FALSE(sans->Metrics().fixed_pitch);
  EXPECT_LT(sans->Advance('i'), sans->Advance('W'));
  EXPECT_EQ(sans->Metrics().weight, 700);
  EXPECT_TRUE(sans->Metrics().italic);
  EXPECT_TRUE(sans->Metrics().underline);
  EXPECT_NE(sans->FilePath().find("BoldItalic"), std::string::npos);

  // One font object for one request, so its glyphs are rendered once.
  EXPECT_EQ(Font::Create({"Arial Cyr", -13, 700, true, true}), sans);
  // Equal addresses show that the second call returns the stored glyph.
  EXPECT_EQ(&sans->GlyphOf(0xC6), &sans->GlyphOf(0xC6));

  auto screen = Font::DefaultScreenFont();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->Metrics().height, 16);
}

// A course may ask for any number of faces and sizes: the fonts kept are the
// latest asked for, and one still held draws on after it is dropped.
TEST(FontMetrics, OnlyTheLatestFontsAreKept) {
  // Both heights lie outside the 103 to 202 requested in the loop, so no request there can bring
  // the first font back.
  auto first = Font::Create({"Arial Cyr", -101, 400, false, false});
  auto used = Font::Create({"Arial Cyr", -102, 400, false, false});
  ASSERT_TRUE(first && used);
  const int w_advance = first->Advance('W');
  for (int h = 103; h < 103 + 100; ++h) {
    ASSERT_TRUE(Font::Create({"Arial Cyr", -h, 400, false, false}));
    // Asking again each round must renew this font's place; dropping by order of creation alone
    // would lose it.
    ASSERT_EQ(Font::Create({"Arial Cyr", -102, 400, false, false}), used) << "asked for again, so kept";
  }
  auto again = Font::Create({"Arial Cyr", -101, 400, false, false});
  ASSERT_TRUE(again);
  // The pointer comparison is sound because first is still held, so its address cannot have been
  // reused for the new font.
  EXPECT_NE(again.get(), first.get()) << "dropped and made anew";
  EXPECT_EQ(again->Advance('W'), w_advance);
  EXPECT_EQ(first->Advance('W'), w_advance) << "the dropped one still draws for whoever holds it";
}

TEST(FontMetrics, PointSizesAsEmHeights) {
  // The values fit 96 dots per inch, rounded to the nearest pixel and negated to mean an em: 10 *
  // 96 / 72 = 13.33 gives -13, and 8 * 96 / 72 = 10.67 gives -11.
  EXPECT_EQ(HeightForPoints(10), -13);
  EXPECT_EQ(HeightForPoints(9), -12);
  EXPECT_EQ(HeightForPoints(8), -11);
}

}  // namespace
}  // namespace platform
