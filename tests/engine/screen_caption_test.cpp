#include <gtest/gtest.h>

#include "engine/screen/caption_pixels.h"

namespace engine {
namespace {

constexpr FrameColours kColours{0xC0C0C0, 0xFFFFFF, 0x808080, 0x000080};

// A window picture as the course pictures draw one: light grey with the white
// inner edge, a navy caption in rows 3 to 20 with white title text at x 10-12
// and a light grey caption button at x 30-33.
platform::Surface WindowPicture(uint32_t caption, int width = 60, int height = 40) {
  platform::Surface p(width, height, kColours.lt_gray);
  for (int y = 1; y < height; ++y) p.SetPixel(1, y, kColours.white);
  for (int x = 1; x < width; ++x) p.SetPixel(x, 1, kColours.white);
  for (int y = 3; y <= 20; ++y)
    for (int x = 3; x < width - 3; ++x) p.SetPixel(x, y, caption);
  for (int y = 3; y <= 20; ++y) p.SetPixel(3, y, kColours.lt_gray);
  for (int x = 10; x <= 12; ++x) p.SetPixel(x, 8, kColours.white);
  for (int y = 5; y <= 18; ++y)
    for (int x = 30; x <= 33; ++x) p.SetPixel(x, y, kColours.lt_gray);
  p.SetPixel(34, 8, kColours.white);  // the white right after the button
  return p;
}

TEST(CaptionTest, NavyCaptionIsActiveAndNotInactive) {
  platform::Surface p = WindowPicture(kColours.navy);
  EXPECT_TRUE(HasCaption(p, kColours.navy, kColours));
  EXPECT_FALSE(HasCaption(p, kColours.gray, kColours));
}

TEST(CaptionTest, FramesThatAreNoWindow) {
  struct Case {
    const char* name;
    void (*spoil)(platform::Surface&);
  } cases[] = {
      {"edge column 0 not light grey", [](platform::Surface& p) { p.SetPixel(0, 22, 0); }},
      {"white column broken", [](platform::Surface& p) { p.SetPixel(1, 12, kColours.lt_gray); }},
      {"caption column 5 interrupted", [](platform::Surface& p) { p.SetPixel(5, 20, kColours.white); }},
      {"column 3 neither grey nor caption", [](platform::Surface& p) { p.SetPixel(3, 4, 0x00FF00); }},
  };
  for (const Case& c : cases) {
    platform::Surface p = WindowPicture(kColours.navy);
    c.spoil(p);
    EXPECT_FALSE(HasCaption(p, kColours.navy, kColours)) << c.name;
  }
  EXPECT_FALSE(HasCaption(platform::Surface(5, 40, kColours.lt_gray), kColours.navy, kColours));
  EXPECT_FALSE(HasCaption(platform::Surface(60, 22, kColours.lt_gray), kColours.navy, kColours));
}

TEST(CaptionTest, DimmingGreysTheCaptionAndItsText) {
  platform::Surface p = WindowPicture(kColours.navy);
  DimCaptionPixels(p, p.width, kColours);
  EXPECT_TRUE(HasCaption(p, kColours.gray, kColours));
  EXPECT_FALSE(HasCaption(p, kColours.navy, kColours));
  EXPECT_EQ(p.Pixel(20, 10), kColours.gray);
  EXPECT_EQ(p.Pixel(11, 8), kColours.lt_gray);  // title text
  EXPECT_EQ(p.Pixel(34, 8), kColours.white);    // after the button, before the next navy
  EXPECT_EQ(p.Pixel(40, 8), kColours.gray);     // navy again past the button
  EXPECT_EQ(p.Pixel(p.width - 4, 10), kColours.gray);
  EXPECT_EQ(p.Pixel(p.width - 3, 10), kColours.lt_gray);  // the frame beside the caption
  EXPECT_EQ(p.Pixel(20, 1), kColours.white);              // frame rows are kept
}

TEST(CaptionTest, WhiteOverLightGreyStaysWhite) {
  // A white pixel whose lower-right neighbour is light grey is a 3-D edge, not text.
  platform::Surface p = WindowPicture(kColours.navy);
  p.SetPixel(15, 12, kColours.white);
  p.SetPixel(16, 13, kColours.lt_gray);
  DimCaptionPixels(p, p.width, kColours);
  EXPECT_EQ(p.Pixel(15, 12), kColours.white);
}

}  // namespace
}  // namespace engine
