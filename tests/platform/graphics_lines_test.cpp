/*
 * Draws lines, polylines, frames and dotted rectangles on surfaces a few pixels wide and compares
 * the result with the expected pixels. Picture turns a surface into rows of text, so a failed
 * check shows the shape that was drawn. The tests share no state: they make their own surfaces, so
 * they can run in any order.
 */
#include "platform/graphics/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/device_context.h"

namespace platform {
namespace {

// The surface as text, '#' for colour c, '.' for anything else.
std::string Picture(const Surface& s, uint32_t c = 1) {
  std::string out;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) out += s.Pixel(x, y) == c ? '#' : '.';
    out += '\n';
  }
  return out;
}

// The end stays out in the direction of drawing: from 0 to 5 the line paints x 0 to 4, from 5 to 0
// it paints x 5 down to 1.
TEST(Lines, EndPointIsNotDrawn) {
  Surface s(6, 3);
  DrawLine(s, {0, 0}, {5, 0}, 1);
  DrawLine(s, {5, 2}, {0, 2}, 1);
  DrawLine(s, {3, 1}, {3, 1}, 1);  // empty line
  EXPECT_EQ(Picture(s), "#####.\n"
                        "......\n"
                        ".#####\n");
}

TEST(Lines, DiagonalsAndShallowSlopes) {
  Surface s(7, 4);
  // Here y is half of x, and a half goes to the next row: x 1 lies at 0.5 and lands on row 1, x 3
  // at 1.5 lands on row 2.
  DrawLine(s, {0, 0}, {6, 3}, 1);
  EXPECT_EQ(Picture(s), "#......\n"
                        ".##....\n"
                        "...##..\n"
                        ".....#.\n");
  Surface d(4, 4);
  DrawLine(d, {3, 0}, {0, 3}, 1);
  EXPECT_EQ(Picture(d), "...#\n"
                        "..#.\n"
                        ".#..\n"
                        "....\n");
}

TEST(Lines, TwoPixelPenCoversTheNeighbourBelowOrRight) {
  Surface s(5, 6);
  DrawLine(s, {0, 0}, {4, 0}, 1, 2);
  DrawLine(s, {0, 3}, {0, 6}, 1, 2);
  EXPECT_EQ(Picture(s), "####.\n"
                        "####.\n"
                        ".....\n"
                        "##...\n"
                        "##...\n"
                        "##...\n");
}

TEST(Lines, ClippedAndFarAwayLinesDrawOnlyTheirVisiblePart) {
  Surface s(4, 3);
  // The length, 2000000000, still fits a 32-bit int but its double does not. The clip's right edge
  // is outside it, so columns 1 and 2 are painted.
  DrawLine(s, {-1000000000, 1}, {1000000000, 1}, 1, 1, Rect{1, 0, 3, 3});
  EXPECT_EQ(Picture(s), "....\n"
                        ".##.\n"
                        "....\n");
}

TEST(Lines, PolylineDrawsEveryCornerOnceAndSkipsTheLastPoint) {
  Surface s(4, 4);
  const std::vector<Point> pts{{0, 3}, {0, 0}, {3, 0}, {3, 3}};
  DrawPolyline(s, pts, 1, 1);
  EXPECT_EQ(Picture(s), "####\n"
                        "#..#\n"
                        "#..#\n"
                        "#...\n");
  // XOR shows a corner drawn twice: a closed outline must leave none black.
  Surface x(4, 4);
  DeviceContext dc(x);
  // The first point is repeated at the end, so the last point that is left out was already painted
  // as the start.
  const std::vector<Point> closed{{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}};
  dc.SetPen(1);
  dc.Polyline(closed);
  EXPECT_EQ(Picture(x), "####\n"
                        "#..#\n"
                        "#..#\n"
                        "####\n");
}

TEST(Lines, FrameAndDottedRectangles) {
  Surface s(6, 5);
  FrameRect(s, {0, 0, 6, 5}, 1);
  EXPECT_EQ(Picture(s), "######\n"
                        "#....#\n"
                        "#....#\n"
                        "#....#\n"
                        "######\n");
  Surface d(7, 6);
  // The bottom edge starts its dots anew at the left corner: row 5 has x 0, 2, 4 and 6, though the
  // left edge has dots on rows 0, 2 and 4.
  DottedRect(d, {0, 0, 7, 6}, 1);
  EXPECT_EQ(Picture(d), "#.#.#.#\n"
                        ".......\n"
                        "#.....#\n"
                        ".......\n"
                        "#.....#\n"
                        "#.#.#.#\n");
  // The XOR form flips pixels by the colour, so drawing it twice gives back the picture.
  Surface x(5, 4, 0x00FF00);
  DottedRect(x, {0, 0, 5, 4}, 0xFFFFFF, true);
  EXPECT_EQ(x.Pixel(0, 0), 0xFF00FFu);
  DottedRect(x, {0, 0, 5, 4}, 0xFFFFFF, true);
  EXPECT_EQ(x, Surface(5, 4, 0x00FF00));
  // Any change of the present colour, e.g. a contrast colour per pixel.
  Surface c(3, 3, 0x010203);
  // The function must see a pixel once only: a second visit to a corner would find 0xFFFFFF there
  // and turn it to 0.
  DottedRect(c, {0, 0, 3, 3}, [](uint32_t p) { return p == 0x010203 ? 0xFFFFFFu : 0u; });
  EXPECT_EQ(c.pixels, (std::vector<uint32_t>{0xFFFFFF, 0x010203, 0xFFFFFF, 0x010203, 0x010203, 0x010203,
                                             0xFFFFFF, 0x010203, 0xFFFFFF}));
}

}  // namespace
}  // namespace platform
