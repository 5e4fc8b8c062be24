/*
 * Checks the drawing helpers by their effect on small in-memory surfaces: the font they select,
 * single pixels, and the pen left behind. Expected pixels come from a table or from a formula
 * written out in the test, so a shift by one pixel shows up with its coordinates. The frame test
 * depends on global colours, which its fixture replaces and puts back.
 */
#include "common/draw_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/display_colors.h"

namespace {

// The points are size * 16 / text_height: 10 at height 20 gives 160 / 20 = 8, and 9 at height 12
// gives 12. A height of zero or below leaves the size as it is.
TEST(DrawHelpers, FontSizeScaledBySixteenOverTextHeight) {
  struct Case {
    int size, text_height, points;
  } cases[] = {{10, 16, 10}, {10, 20, 8}, {9, 12, 12}, {10, 0, 10}, {10, -4, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScaledPointSize(c.size, c.text_height), c.points) << c.text_height;
    platform::DeviceContext dc(8, 8);
    auto font = MakeFont(dc, "Arial Cyr", c.size, true, false, true, c.text_height);
    ASSERT_TRUE(font) << "no font for Arial Cyr";
    EXPECT_EQ(font->Spec().height, platform::HeightForPoints(c.points));
    EXPECT_EQ(font->Spec().weight, 700);
    EXPECT_TRUE(font->Spec().underline);
    EXPECT_EQ(dc.CurrentFont(), font);
  }
}

// Gives the four global colours values that differ from each other, so a pixel tells which one
// drew it. The order in saved_ must be the same in SetUp and TearDown, or later tests run with
// swapped colours.
class FrameColours : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {ColorBlack, ColorGray, ColorLtGray, ColorWhite};
    ColorBlack = 0x111111, ColorGray = 0x808080, ColorLtGray = 0xC0C0C0, ColorWhite = 0xFFFFFF;
  }
  void TearDown() override {
    ColorBlack = saved_[0], ColorGray = saved_[1], ColorLtGray = saved_[2], ColorWhite = saved_[3];
  }
  std::vector<uint32_t> saved_;
};

// The frame's outer right and bottom edge is expected as plain 0, not as ColorBlack, which is
// 0x111111 here and marks the line inside it.
TEST_F(FrameColours, Draw3DFrameEdgesAndKeepsThePen) {
  platform::DeviceContext dc(12, 12, 0x00FF00);
  dc.SetPen(0x123456, 2);
  Draw3DFrame(dc, 1, 1, 10, 10);
  EXPECT_EQ(dc.PenColor(), 0x123456u);
  EXPECT_EQ(dc.PenWidth(), 2);
  struct Px {
    int x, y;
    uint32_t want;
  } pixels[] = {
      {1, 10, 0xC0C0C0},  // the black bottom line stops short of it
      {1, 5, 0xC0C0C0},  {5, 1, 0xC0C0C0},  {1, 1, 0xC0C0C0},
      {2, 5, 0xFFFFFF},  {5, 2, 0xFFFFFF},
      {10, 1, 0x000000}, {10, 10, 0x000000}, {5, 10, 0x000000},
      {9, 2, 0x111111},  {9, 9, 0x111111},  {2, 9, 0x111111}, {1, 9, 0xC0C0C0},
      {8, 3, 0x808080},  {8, 8, 0x808080},  {5, 8, 0x808080},
      {5, 5, 0x00FF00},  {0, 0, 0x00FF00},  {11, 11, 0x00FF00},
  };
  for (const Px& p : pixels) EXPECT_EQ(dc.GetPixel(p.x, p.y), p.want) << p.x << "," << p.y;
}

TEST(DrawHelpers, DottedRectIsADiagonalLatticeOverTheBackground) {
  platform::DeviceContext dc(20, 8, 0x0000FF);
  dc.SetPixel(3, 2, 0xABCDEF);  // the background is read at (left + 1, top + 1)
  DrawDottedRect(dc, {10, 5, 2, 1}, 0xFF0000);  // given right-to-left, bottom-to-top
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 20; ++x) {
      uint32_t want = 0x0000FF;
      // Once its corners are put in order the rectangle is 2, 1, 10, 5. The right column is left
      // out but the bottom row is drawn, so x runs from 2 to 9 and y from 1 to 5.
      if (y >= 1 && y <= 5 && x >= 2 && x < 10) {
        // Every second row is shifted by two: row 1 has dots at x = 2 and 6, row 2 at x = 4 and 8.
        const int shift = (y - 1) % 2 == 0 ? 0 : 2;
        want = (x - 2 + shift) % 4 == 0 ? 0xFF0000 : 0xABCDEF;
      }
      EXPECT_EQ(dc.GetPixel(x, y), want) << x << "," << y;
    }
}

TEST(DrawHelpers, MirrorInPlace) {
  platform::DeviceContext dc(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) dc.SetPixel(x, y, static_cast<uint32_t>(y * 10 + x));
  // Each pixel holds y * 10 + x, a value no other pixel has, so any misplaced one is seen.
  // Mirroring twice along the same axis must give this copy back.
  const platform::Surface original = dc.surface();
  MirrorBitmap(dc, true, 5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dc.GetPixel(x, y), static_cast<uint32_t>(y * 10 + 4 - x));
  MirrorBitmap(dc, true, 5, 3);
  EXPECT_TRUE(dc.surface() == original);
  MirrorBitmap(dc, false, 5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dc.GetPixel(x, y), static_cast<uint32_t>((2 - y) * 10 + x));
  MirrorBitmap(dc, false, 5, 3);
  EXPECT_TRUE(dc.surface() == original);
  // A picture larger than the surface mirrors the part that is there, no more.
  MirrorBitmap(dc, true, 50, 30);
  // 4 is the value from column 4, the last of the five that exist.
  EXPECT_EQ(dc.GetPixel(0, 0), 4u);
}

TEST(DrawHelpers, FreeMemDCLeavesNothing) {
  auto dc = std::make_unique<platform::DeviceContext>(4, 4);
  FreeMemDC(dc);
  EXPECT_EQ(dc, nullptr);
}

}  // namespace
