#include "platform/graphics/region.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/device_context.h"

namespace platform {
namespace {

// The region's pixels within (0, 0, w, h) as text, checked against Contains.
std::string Picture(const Region& r, int w, int h) {
  DeviceContext dc(w, h, 0);
  dc.FillRegion(r, 1);
  std::string out;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool filled = dc.surface().Pixel(x, y) == 1;
      EXPECT_EQ(filled, r.Contains(x, y)) << x << "," << y;
      out += filled ? '#' : '.';
    }
    out += '\n';
  }
  return out;
}

TEST(Region, RectangleHoldsLeftAndTopEdgesNotRightAndBottom) {
  const Region r(Rect{2, 1, 5, 3});
  EXPECT_TRUE(r.Contains(2, 1));
  EXPECT_TRUE(r.Contains(4, 2));
  EXPECT_FALSE(r.Contains(5, 2));
  EXPECT_FALSE(r.Contains(4, 3));
  EXPECT_FALSE(r.Contains(1, 1));
  EXPECT_EQ(r.Bounds(), (Rect{2, 1, 5, 3}));
  EXPECT_TRUE(Region(Rect{3, 3, 3, 9}).IsEmpty());
  EXPECT_EQ(Region().Bounds(), (Rect{}));
}

TEST(Region, RectangleAsPolygonIsTheSameRegionWhateverItsOrientation) {
  const std::vector<Point> cw{{2, 1}, {5, 1}, {5, 3}, {2, 3}};
  const std::vector<Point> ccw{{2, 1}, {2, 3}, {5, 3}, {5, 1}};
  for (FillRule rule : {FillRule::Alternate, FillRule::Winding}) {
    EXPECT_EQ(Region::Polygon(cw, rule), Region(Rect{2, 1, 5, 3}));
    EXPECT_EQ(Region::Polygon(ccw, rule), Region(Rect{2, 1, 5, 3}));
  }
}

TEST(Region, TriangleTakesThePixelsWhoseCentresItCovers) {
  const std::vector<Point> tri{{0, 0}, {6, 0}, {0, 6}};
  // Row y is sampled at y + 0.5, where the hypotenuse is at x = 5.5 - y; a
  // pixel is in when x + 0.5 < 5.5 - y (a centre on a right edge is out).
  EXPECT_EQ(Picture(Region::Polygon(tri, FillRule::Alternate), 7, 7),
            "#####..\n"
            "####...\n"
            "###....\n"
            "##.....\n"
            "#......\n"
            ".......\n"
            ".......\n");
}

TEST(Region, SelfCrossingOutlineDiffersOnlyInTheTwiceWoundPart) {
  // A five-pointed star: the centre pentagon is wound twice.
  const std::vector<Point> star{{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  const Region alt = Region::Polygon(star, FillRule::Alternate);
  const Region wind = Region::Polygon(star, FillRule::Winding);
  EXPECT_FALSE(alt.Contains(10, 10));
  EXPECT_TRUE(wind.Contains(10, 10));
  EXPECT_TRUE(alt.Contains(10, 3));
  EXPECT_TRUE(wind.Contains(10, 3));
  // Everything the alternate rule fills, the winding rule fills too.
  EXPECT_TRUE(alt.Subtract(wind).IsEmpty());
  EXPECT_FALSE(wind.Subtract(alt).IsEmpty());
  // A doubled square: winding count 2 inside, parity even.
  const std::vector<Point> twice{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}};
  EXPECT_EQ(Region::Polygon(twice, FillRule::Winding), Region(Rect{0, 0, 4, 4}));
  EXPECT_TRUE(Region::Polygon(twice, FillRule::Alternate).IsEmpty());
}

TEST(Region, SetOperations) {
  const Region a(Rect{0, 0, 4, 3});
  const Region b(Rect{2, 1, 6, 5});
  EXPECT_EQ(Picture(a.Union(b), 7, 6),
            "####...\n"
            "######.\n"
            "######.\n"
            "..####.\n"
            "..####.\n"
            ".......\n");
  EXPECT_EQ(a.Intersect(b), Region(Rect{2, 1, 4, 3}));
  EXPECT_EQ(Picture(a.Subtract(b), 7, 6),
            "####...\n"
            "##.....\n"
            "##.....\n"
            ".......\n"
            ".......\n"
            ".......\n");
  EXPECT_EQ(a.Xor(b), a.Union(b).Subtract(a.Intersect(b)));
  EXPECT_TRUE(a.Intersect(Region(Rect{4, 0, 9, 9})).IsEmpty());  // touching is not overlapping
  EXPECT_EQ(a.Union(b).Bounds(), (Rect{0, 0, 6, 5}));
}

TEST(Region, EqualPixelSetsCompareEqualHoweverBuilt) {
  // Two halves side by side and on top of each other give the same region.
  const Region halves_x = Region(Rect{0, 0, 2, 4}).Union(Region(Rect{2, 0, 5, 4}));
  const Region halves_y = Region(Rect{0, 0, 5, 1}).Union(Region(Rect{0, 1, 5, 4}));
  EXPECT_EQ(halves_x, Region(Rect{0, 0, 5, 4}));
  EXPECT_EQ(halves_y, Region(Rect{0, 0, 5, 4}));
  EXPECT_EQ(Region(Rect{0, 0, 5, 4}).Subtract(Region(Rect{0, 0, 5, 4})), Region());
  EXPECT_NE(Region(Rect{0, 0, 5, 4}), Region(Rect{0, 0, 5, 3}));
}

TEST(Region, OffsetMovesEveryPixel) {
  const std::vector<Point> tri{{0, 0}, {6, 0}, {0, 6}};
  Region r = Region::Polygon(tri, FillRule::Winding);
  r.Offset(10, -3);
  const std::vector<Point> moved{{10, -3}, {16, -3}, {10, 3}};
  EXPECT_EQ(r, Region::Polygon(moved, FillRule::Winding));
  EXPECT_TRUE(r.Contains(10, -3));
  EXPECT_FALSE(r.Contains(0, 0));
}

TEST(Region, DegenerateAndAbsurdPolygons) {
  const std::vector<Point> line{{0, 0}, {5, 5}};
  EXPECT_TRUE(Region::Polygon(line, FillRule::Winding).IsEmpty());
  const std::vector<Point> flat{{0, 2}, {5, 2}, {9, 2}};
  EXPECT_TRUE(Region::Polygon(flat, FillRule::Winding).IsEmpty());
  // Far-away points must not make the rasteriser walk billions of rows.
  const std::vector<Point> huge{{-2000000000, -2000000000}, {2000000000, -2000000000}, {2000000000, 2000000000},
                                {-2000000000, 2000000000}};
  const Region big = Region::Polygon(huge, FillRule::Alternate);
  EXPECT_TRUE(big.Contains(0, 0));
  EXPECT_TRUE(big.Contains(799, 599));
}

}  // namespace
}  // namespace platform
