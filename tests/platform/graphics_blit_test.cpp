/*
 * Compares copying, raster operations, masking, stretching and filling with results worked out
 * pixel by pixel. Source surfaces mostly hold values that tell their position, so a wrong offset
 * shows up as a wrong colour. Rectangles are given as left, top, right and bottom, with the right
 * and bottom edges excluded. The rule behind most cases is that a target pixel outside the clip,
 * or without a source pixel, keeps its old value.
 */
#include "platform/graphics/blit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics/device_context.h"

namespace platform {
namespace {

// A surface whose every pixel tells its place: 0x00YYXX + base.
Surface Numbered(int w, int h, uint32_t base) {
  Surface s(w, h);
  // With base 0x100000 the pixel at (3, 2) holds 0x100203. Columns must stay below 256, or they
  // would spill into the row's byte.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Row(y)[x] = base + static_cast<uint32_t>(y << 8 | x);
  return s;
}

// The pixel a copy must leave at (x, y) of a target filled with fill: source
// (x + ox, y + oy) when the target point lies in area and the source point in
// the source surface, else fill.
uint32_t Expected(int x, int y, const Rect& area, int ox, int oy, const Surface& src, uint32_t fill) {
  if (!area.Contains({x, y}) || !src.Contains(x + ox, y + oy)) return fill;
  return src.Pixel(x + ox, y + oy);
}

struct ClipCase {
  std::string name;
  int dx, dy, w, h, sx, sy;
  Rect clip;
};

// Found by GoogleTest through its name and argument types, so a failure shows the case name
// instead of raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class BlitClipping : public testing::TestWithParam<ClipCase> {};

TEST_P(BlitClipping, CopiesExactlyThePixelsInsideBothSurfacesAndTheClip) {
  const ClipCase& c = GetParam();
  const Surface src = Numbered(10, 8, 0x100000);
  // Differs from every value Numbered puts in src, so an untouched pixel cannot be mistaken for a
  // copied one.
  const uint32_t fill = 0xABCDEF;
  Surface dst(12, 9, fill);
  Blit(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, RasterOp::Copy, c.clip);
  // The offsets passed to Expected turn a target point into its source point. In TargetLeftTop
  // they are 0 - -2 = 2 and 0 - -3 = 3, so target (0, 0) must hold source (2, 3), which is
  // 0x100302.
  const Rect area = Rect{c.dx, c.dy, c.dx + c.w, c.dy + c.h}.Intersect(c.clip);
  for (int y = 0; y < dst.height; ++y)
    for (int x = 0; x < dst.width; ++x)
      ASSERT_EQ(dst.Pixel(x, y), Expected(x, y, area, c.sx - c.dx, c.sy - c.dy, src, fill))
          << "at " << x << "," << y;
}

// NegativeSize gives an empty area, so nothing may be written. HugeCoordinates stays just inside
// int: 2147480000 + 2000 is 2147482000, below the limit of 2147483647. The case names become part
// of the test names, so each must be unique and a valid identifier part.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlitClipping,
    testing::Values(ClipCase{"Inside", 2, 1, 4, 3, 1, 2, kNoClip},
                    ClipCase{"TargetLeftTop", -2, -3, 6, 6, 0, 0, kNoClip},
                    ClipCase{"TargetRightBottom", 9, 7, 6, 6, 0, 0, kNoClip},
                    ClipCase{"SourceLeftTop", 3, 3, 6, 5, -2, -1, kNoClip},
                    ClipCase{"SourceRightBottom", 0, 0, 8, 8, 6, 5, kNoClip},
                    ClipCase{"BothSidesAtOnce", -1, 2, 20, 20, -3, -4, kNoClip},
                    ClipCase{"ClipRectangle", 0, 0, 10, 8, 0, 0, Rect{3, 2, 7, 5}},
                    ClipCase{"ClipOutsideTarget", 0, 0, 10, 8, 0, 0, Rect{20, 20, 30, 30}},
                    ClipCase{"NegativeSize", 2, 2, -3, 4, 0, 0, kNoClip},
                    ClipCase{"HugeCoordinates", 2147480000, -2147480000, 2000, 2000, 5, 5, kNoClip},
                    ClipCase{"EntirelyOutsideSource", 0, 0, 4, 4, 10, 0, kNoClip}),
    [](const auto& info) { return info.param.name; });

TEST(Blit, WholeRowsOfEqualWidthSurfaces) {
  const Surface src = Numbered(5, 4, 0x100000);
  Surface dst(5, 4, 7);
  Blit(dst, 0, 1, 5, 9, src, 0, 2);  // rows 2, 3 of src to rows 1, 2; row 3 has no source
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      ASSERT_EQ(dst.Pixel(x, y), y == 1 || y == 2 ? src.Pixel(x, y + 1) : 7u) << x << "," << y;
}

TEST(Blit, RasterOpsCombinePixelByPixel) {
  struct Row {
    RasterOp op;
    uint32_t expected;
  };
  // The top byte of a result stays zero even when bits are inverted: NotCopy turns 0x00FF0F00 into
  // 0x0000F0FF, not 0xFF00F0FF. Invert works on the target alone and ignores the source colour.
  const uint32_t d = 0x00F0F00F, s = 0x00FF0F00;
  for (const Row& r : {Row{RasterOp::Copy, s}, Row{RasterOp::NotCopy, 0x0000F0FF},
                       Row{RasterOp::And, 0x00F00000}, Row{RasterOp::Or, 0x00FFFF0F},
                       Row{RasterOp::Xor, 0x000FFF0F}, Row{RasterOp::Invert, 0x000F0FF0}}) {
    Surface dst(3, 2, d);
    const Surface src(3, 2, s);
    // The oversized 5 by 5 request is cut to columns 1 and 2, so column 0 must keep d.
    Blit(dst, 1, 0, 5, 5, src, 0, 0, r.op);
    EXPECT_EQ(dst.Pixel(0, 0), d) << static_cast<int>(r.op);
    EXPECT_EQ(dst.Pixel(1, 1), r.expected) << static_cast<int>(r.op);
    EXPECT_EQ(dst.Pixel(2, 0), r.expected) << static_cast<int>(r.op);
  }
}

TEST(Blit, OverlappingCopyWithinOneSurfaceInEveryDirection) {
  for (int ox = -2; ox <= 2; ++ox) {
    for (int oy = -2; oy <= 2; ++oy) {
      for (RasterOp op : {RasterOp::Copy, RasterOp::Xor}) {
        Surface s = Numbered(9, 7, 0x010000);
        const Surface before = s;
        // Source and target share memory, so the copy must read each pixel before overwriting it,
        // whichever way the block moves. The 5 by 3 block at (2, 2) shifted by up to 2 just fits
        // the 9 by 7 surface. At offset 0,0 Xor meets its own pixels and leaves 0.
        Blit(s, 2 + ox, 2 + oy, 5, 3, s, 2, 2, op);
        for (int y = 0; y < 7; ++y)
          for (int x = 0; x < 9; ++x) {
            uint32_t want = before.Pixel(x, y);
            if (Rect{2 + ox, 2 + oy, 7 + ox, 5 + oy}.Contains({x, y})) {
              const uint32_t from = before.Pixel(x - ox, y - oy);
              want = op == RasterOp::Copy ? from : want ^ from;
            }
            ASSERT_EQ(s.Pixel(x, y), want) << "offset " << ox << "," << oy << " at " << x << "," << y;
          }
      }
    }
  }
}

TEST(Blit, MaskedCopyAndsTheMaskThenOrsThePicture) {
  // Mask white where transparent, black where the picture shows; the picture
  // black where transparent.
  Surface mask(4, 1, 0xFFFFFF), pic(4, 1, 0x000000);
  mask.SetPixel(1, 0, 0);
  pic.SetPixel(1, 0, 0x123456);
  // Black in both mask and picture must come out black, not as the old target colour.
  mask.SetPixel(2, 0, 0);
  Surface dst(6, 1, 0x808080);
  MaskedBlit(dst, 1, 0, 4, 1, mask, 0, 0, pic, 0, 0);
  EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{0x808080, 0x808080, 0x123456, 0, 0x808080, 0x808080}));
  // Clipped by each of the three surfaces.
  Surface dst2(6, 1, 0x808080);
  // Mask and picture have separate offsets: target 0 takes mask pixel 1 with picture pixel 0, and
  // target 1 takes mask pixel 2 with picture pixel 1.
  MaskedBlit(dst2, 0, 0, 6, 1, mask, 1, 0, pic, 0, 0);  // the mask has 3 pixels from x = 1
  EXPECT_EQ(dst2.pixels, (std::vector<uint32_t>{0, 0x123456, 0x808080, 0x808080, 0x808080, 0x808080}));
}

TEST(Blit, StretchTakesThePixelUnderEachCentre) {
  Surface strip(3, 1);
  strip.pixels = {1, 2, 3};
  Surface dst(9, 2, 0xEE);
  StretchBlit(dst, {1, 0, 8, 2}, strip, {0, 0, 3, 1});
  // centres (i + 0.5) * 3 / 7: 0.21 0.64 1.07 1.5 1.93 2.36 2.79
  EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{0xEE, 1, 1, 2, 2, 2, 3, 3, 0xEE,  //
                                               0xEE, 1, 1, 2, 2, 2, 3, 3, 0xEE}));
  // Shrinking 4 -> 2 takes pixels 1 and 3.
  Surface four(4, 1);
  four.pixels = {5, 6, 7, 8};
  Surface two(2, 1);
  // The centres fall at 0.5 * 4 / 2 = 1 and 1.5 * 4 / 2 = 3.
  StretchBlit(two, {0, 0, 2, 1}, four, {0, 0, 4, 1});
  EXPECT_EQ(two.pixels, (std::vector<uint32_t>{6, 8}));
  // Source rectangle partly outside its surface: those target pixels stay.
  Surface out(4, 1, 0xEE);
  StretchBlit(out, {0, 0, 4, 1}, strip, {-1, 0, 3, 1});
  EXPECT_EQ(out.pixels, (std::vector<uint32_t>{0xEE, 1, 2, 3}));
}

TEST(Blit, StretchStripsOfOneToFivePixelsCoverTheWholeTarget) {
  for (int n = 1; n <= 5; ++n) {
    Surface strip(n, 1);
    for (int i = 0; i < n; ++i) strip.pixels[i] = static_cast<uint32_t>(i + 1);
    Surface dst(800, 3, 0);
    StretchBlit(dst, {0, 1, 800, 3}, strip, {0, 0, n, 1});
    // Colours start at 1, so slot 0 stays unused and the extra element makes room for colour n.
    std::vector<int> share(static_cast<size_t>(n) + 1, 0);
    for (int x = 0; x < 800; ++x) {
      ASSERT_EQ(dst.Pixel(x, 0), 0u);
      // This is (x + 0.5) * n / 800 in whole numbers, plus 1 for the colour. For n = 3, x = 266
      // gives 1599 / 1600 = 0 and colour 1, while x = 267 gives 1605 / 1600 = 1 and colour 2.
      ASSERT_EQ(dst.Pixel(x, 1), static_cast<uint32_t>((2 * x + 1) * n / 1600 + 1)) << n << " at " << x;
      ASSERT_EQ(dst.Pixel(x, 2), dst.Pixel(x, 1));
      ++share[dst.Pixel(x, 1)];
    }
    // Each source pixel takes an equal share of the 800 target pixels, within one.
    for (int i = 1; i <= n; ++i) EXPECT_LE(std::abs(share[i] - 800 / n), 1) << n << " pixel " << i;
  }
  // A target partly outside its surface and the clip keeps the same mapping.
  Surface strip(2, 1);
  strip.pixels = {1, 2};
  Surface dst(3, 1, 0);
  // The scale comes from the full target width of 6, not the visible part. Column 0 is the third
  // target pixel: 2.5 * 2 / 6 = 0.83 takes source pixel 0, and column 1 gives 1.17 and takes pixel
  // 1. Column 2 is clipped.
  StretchBlit(dst, {-2, 0, 4, 1}, strip, {0, 0, 2, 1}, RasterOp::Copy, Rect{0, 0, 2, 1});
  EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{1, 2, 0}));
}

TEST(Blit, MonoBitsTakeTextAndBackgroundColours) {
  MonoBitmap m(10, 2);
  m.Set(0, 0, true);
  m.Set(9, 0, true);
  m.Set(3, 1, true);
  Surface dst(10, 2, 0x555555);
  // Set bits take the background colour and clear bits the text colour.
  BlitMono(dst, 0, 0, 10, 2, m, 0, 0, 0x111111, 0x999999);
  EXPECT_EQ(dst.Pixel(0, 0), 0x999999u);
  EXPECT_EQ(dst.Pixel(1, 0), 0x111111u);
  EXPECT_EQ(dst.Pixel(9, 0), 0x999999u);
  EXPECT_EQ(dst.Pixel(3, 1), 0x999999u);
  EXPECT_EQ(dst.Pixel(4, 1), 0x111111u);

  DeviceContext dc(4, 1, 0x555555);
  dc.SetTextColor(0x000001);
  dc.SetBackgroundColor(0x000002);
  dc.BlitMono(0, 0, 4, 1, m, 8, 0);  // bits 8, 9 then outside the bitmap
  EXPECT_EQ(dc.surface().pixels, (std::vector<uint32_t>{1, 2, 0x555555, 0x555555}));
  dc.SetBackgroundMode(BackgroundMode::Transparent);
  dc.SetTextColor(0x000003);
  dc.BlitMono(0, 0, 2, 1, m, 8, 0);
  EXPECT_EQ(dc.surface().pixels, (std::vector<uint32_t>{3, 2, 0x555555, 0x555555}));
}

TEST(Blit, FillAndInvertRespectSurfaceAndClip) {
  Surface s(4, 3, 0x000000);
  FillRect(s, {-5, 1, 2, 99}, 0x0000FF);
  // The clip cuts the two-row rectangle to row 0, so the filled pixel at (1, 1) keeps 0xFF.
  InvertRect(s, {1, 0, 3, 2}, Rect{0, 0, 4, 1});
  EXPECT_EQ(s.pixels, (std::vector<uint32_t>{0, 0xFFFFFF, 0xFFFFFF, 0,  //
                                             0xFF, 0xFF, 0, 0,          //
                                             0xFF, 0xFF, 0, 0}));
}

}  // namespace
}  // namespace platform
