// Where the SDL screen draws the program's screen in its host window, and
// the way back from a host pixel: exact at whole factors, filtered otherwise.
#include "platform/sdl/picture_placement.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PicturePlacement, TheTrainingScreenFillsTheDisplayWithItsProportions) {
  struct Case {
    const char* name;
    Size output;
    Rect shown;
    bool filtered;
  } cases[] = {
      {"1024x768: x1.28", {1024, 768}, {0, 0, 1024, 768}, true},
      {"800x600: pixel for pixel", {800, 600}, {0, 0, 800, 600}, false},
      {"1600x1200: x2", {1600, 1200}, {0, 0, 1600, 1200}, false},
      {"1280x1024: bars above and below", {1280, 1024}, {0, 32, 1280, 992}, true},
      {"1920x1080: bars left and right", {1920, 1080}, {240, 0, 1680, 1080}, true},
      {"2400x1900: x3 with bars", {2400, 1900}, {0, 50, 2400, 1850}, false},
      {"1700x1200: x2 with bars", {1700, 1200}, {50, 0, 1650, 1200}, false},
      {"640x480: shrunk", {640, 480}, {0, 0, 640, 480}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PicturePlacement p = PlaceFitted({800, 600}, c.output);
    EXPECT_EQ(p.shown, c.shown);
    EXPECT_EQ(p.filtered, c.filtered);
    EXPECT_EQ(p.picture, (Size{800, 600}));
    if (c.output.cx < 800) continue;
    // Every screen pixel is reached and maps back to itself.
    for (int x = 0; x < 800; ++x) ASSERT_EQ(HostToPicture(p, PictureToHost(p, {x, 0})).x, x) << x;
    for (int y = 0; y < 600; ++y) ASSERT_EQ(HostToPicture(p, PictureToHost(p, {0, y})).y, y) << y;
  }
}

TEST(PicturePlacement, HostPixelsMapToTheScreenPixelTheyShow) {
  // x2: each screen pixel is a 2x2 block.
  const PicturePlacement twice = PlaceFitted({800, 600}, {1600, 1200});
  EXPECT_EQ(HostToPicture(twice, {0, 0}), (Point{0, 0}));
  EXPECT_EQ(HostToPicture(twice, {1, 1}), (Point{0, 0}));
  EXPECT_EQ(HostToPicture(twice, {2, 3}), (Point{1, 1}));
  EXPECT_EQ(HostToPicture(twice, {1599, 1199}), (Point{799, 599}));
  // x1.28 centred in nothing: the middle of the display is the middle of the screen.
  const PicturePlacement fitted = PlaceFitted({800, 600}, {1024, 768});
  EXPECT_EQ(HostToPicture(fitted, {512, 384}), (Point{400, 300}));
  EXPECT_EQ(HostToPicture(fitted, {1023, 767}), (Point{799, 599}));
  // Beside the picture, on the black bars: its nearest edge.
  const PicturePlacement wide = PlaceFitted({800, 600}, {1920, 1080});
  EXPECT_EQ(HostToPicture(wide, {0, 540}), (Point{0, 300}));
  EXPECT_EQ(HostToPicture(wide, {1919, 0}), (Point{799, 0}));
  EXPECT_EQ(HostToPicture(wide, {240, 0}), (Point{0, 0}));
}

TEST(PicturePlacement, TheDesktopIsShownPixelForPixel) {
  const PicturePlacement p = PlaceOneToOne({921, 691});
  EXPECT_EQ(p.shown, (Rect{0, 0, 921, 691}));
  EXPECT_FALSE(p.filtered);
  for (const Point at : {Point{0, 0}, Point{460, 345}, Point{920, 690}}) {
    EXPECT_EQ(HostToPicture(p, at), at);
    EXPECT_EQ(PictureToHost(p, at), at);
  }
}

}  // namespace
}  // namespace platform
