// The standard icons of message boxes: four pictures, each its own.
#include <gtest/gtest.h>

#include "platform/window/message_box_icons.h"

namespace platform {
namespace {

// Draws each message box icon on a grey square of its own and checks it by two sample pixels, an
// untouched corner and a comparison with the other icons. The grey matches no icon's sampled
// colours, so an undrawn pixel cannot pass for a drawn one.
Surface IconPicture(MessageBoxIcon icon) {
  Surface s(kMessageBoxIconSize, kMessageBoxIconSize, 0xC0C0C0);
  DrawMessageBoxIcon(s, {0, 0}, icon);
  return s;
}

TEST(MessageBoxIcons, EachStandardIconIsItsOwnPicture) {
  struct Case {
    const char* name;
    MessageBoxIcon icon;
    // A pixel of the mark and a pixel of the ground around it.
    Point mark;
    uint32_t mark_colour;
    Point ground;
    uint32_t ground_colour;
  } cases[] = {
      {"information: a white i on blue", MessageBoxIcon::Information, {15, 7}, 0xFFFFFF, {15, 11}, 0x0000FF},
      {"question: a blue ? on white", MessageBoxIcon::Question, {15, 7}, 0x0000FF, {15, 11}, 0xFFFFFF},
      {"exclamation: a black ! on yellow", MessageBoxIcon::Warning, {15, 15}, 0x000000, {15, 23}, 0xFFFF00},
      {"stop: a white cross on red", MessageBoxIcon::Error, {15, 15}, 0xFFFFFF, {15, 8}, 0xFF0000},
  };
  for (const Case& c : cases) {
    Surface s = IconPicture(c.icon);
    EXPECT_EQ(s.Pixel(c.mark.x, c.mark.y), c.mark_colour) << c.name;
    EXPECT_EQ(s.Pixel(c.ground.x, c.ground.y), c.ground_colour) << c.name;
    EXPECT_EQ(s.Pixel(0, 0), 0xC0C0C0u) << c.name << ": the corner stays the box's";
    // Compares whole surfaces, since the samples look at only a few pixels. The address test skips
    // the case itself, which would be equal.
    for (const Case& other : cases)
      if (&other != &c) {
        EXPECT_FALSE(s == IconPicture(other.icon)) << c.name << " against " << other.name;
      }
  }
  // None must draw nothing, leaving the plain grey fill.
  EXPECT_TRUE(IconPicture(MessageBoxIcon::None) == Surface(kMessageBoxIconSize, kMessageBoxIconSize, 0xC0C0C0));
}

}  // namespace
}  // namespace platform
