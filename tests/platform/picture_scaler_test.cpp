// The SDL screen's scaler: a whole factor repeats each pixel, another mixes
// the neighbours, and a changed part drawn anew gives what a whole frame would.
#include "platform/sdl/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

Surface Noise(int w, int h, uint32_t seed) {
  Surface s(w, h);
  for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = static_cast<uint32_t>((i + seed) * 2654435761u) & 0xFFFFFF;
  return s;
}

Surface Drawn(PictureScaler& scaler, const PicturePlacement& p, const Surface& picture, Size output) {
  Surface out(output.cx, output.cy, 0x123456);
  scaler.Draw(p, picture, out.Row(0), out.pitch, {0, 0, output.cx, output.cy});
  return out;
}

TEST(PictureScaler, AWholeFactorRepeatsEachPixel) {
  const Surface picture = Noise(80, 60, 1);
  PictureScaler scaler;
  const PicturePlacement p = PlaceFitted({80, 60}, {170, 120});  // x2, 5 columns of bars each side
  const Surface out = Drawn(scaler, p, picture, {170, 120});
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 170; ++x) {
      const uint32_t want = x < 5 || x >= 165 ? 0x123456u : picture.Pixel((x - 5) / 2, y / 2);
      ASSERT_EQ(out.Pixel(x, y), want) << x << "," << y;
    }
}

// The bilinear mix of the four source pixels around host pixel (x, y), by
// the pixels' middles, in doubles: channel at shift.
double TrueBilinear(const Surface& picture, Size shown, int x, int y, int shift) {
  const double u = std::clamp((x + 0.5) * picture.width / shown.cx - 0.5, 0.0, picture.width - 1.0);
  const double v = std::clamp((y + 0.5) * picture.height / shown.cy - 0.5, 0.0, picture.height - 1.0);
  const int x0 = std::min(static_cast<int>(u), picture.width - 2), y0 = std::min(static_cast<int>(v), picture.height - 2);
  const double fx = u - x0, fy = v - y0;
  const auto c = [&](int px, int py) { return static_cast<double>((picture.Pixel(px, py) >> shift) & 0xFF); };
  return (c(x0, y0) * (1 - fx) + c(x0 + 1, y0) * fx) * (1 - fy) + (c(x0, y0 + 1) * (1 - fx) + c(x0 + 1, y0 + 1) * fx) * fy;
}

TEST(PictureScaler, AnotherFactorMixesTheNeighbours) {
  // Within 1 of the true mix where the host pixels' middles fall on 128ths
  // of a source pixel (x1.28, x1.6, x0.8), within 2 elsewhere (x1.8).
  struct Case {
    const char* name;
    Size shown;
    int tolerance;
  } cases[] = {{"x1.28", {1024, 768}, 1}, {"x1.6", {1280, 960}, 1}, {"x1.8", {1440, 1080}, 2}, {"x0.8", {640, 480}, 1}};
  const Surface picture = Noise(800, 600, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureScaler scaler;
    const PicturePlacement p = PlaceFitted({800, 600}, c.shown);
    ASSERT_EQ(p.shown, (Rect{0, 0, c.shown.cx, c.shown.cy}));
    const Surface out = Drawn(scaler, p, picture, c.shown);
    int worst = 0;
    for (int y = 0; y < c.shown.cy; ++y)
      for (int x = 0; x < c.shown.cx; ++x)
        for (int shift : {16, 8, 0}) {
          const double want = TrueBilinear(picture, c.shown, x, y, shift);
          const int got = static_cast<int>((out.Pixel(x, y) >> shift) & 0xFF);
          worst = std::max(worst, static_cast<int>(std::ceil(std::abs(got - want) - 1e-9)));
        }
    EXPECT_LE(worst, c.tolerance);
    EXPECT_EQ(out.Pixel(0, 0) >> 24, 0u);
    // A plain colour stays that colour.
    const Surface grey(800, 600, 0xC0C0C0);
    const Surface flat = Drawn(scaler, p, grey, c.shown);
    EXPECT_TRUE(std::all_of(flat.pixels.begin(), flat.pixels.end(), [](uint32_t v) { return v == 0xC0C0C0u; }));
  }
}

TEST(PictureScaler, APartDrawnAnewGivesTheWholeFrame) {
  struct Case {
    const char* name;
    Size output;
    bool fitted;
  } cases[] = {{"1:1", {800, 600}, false}, {"x2", {1600, 1200}, true}, {"x1.28", {1024, 768}, true},
               {"x1.8 with bars", {1920, 1080}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PicturePlacement p = c.fitted ? PlaceFitted({800, 600}, c.output) : PlaceOneToOne({800, 600});
    Surface picture = Noise(800, 600, 3);
    PictureScaler scaler;
    Surface shown = Drawn(scaler, p, picture, c.output);
    // A drag's step: 80×60 pixels change.
    for (int y = 200; y < 260; ++y) std::fill_n(picture.Row(y) + 300, 80, 0xFF0000u);
    const Rect area = PictureScaler::HostArea(p, {300, 200, 380, 260});
    EXPECT_LT(area.Width(), c.output.cx / 4);
    scaler.Draw(p, picture, shown.Row(0), shown.pitch, area);
    PictureScaler fresh;
    EXPECT_TRUE(shown.pixels == Drawn(fresh, p, picture, c.output).pixels);
  }
}

// A processor without AVX2 draws the same bytes: the plain code takes the
// vector code's weights and rounding.
TEST(PictureScaler, ThePlainCodeDrawsWhatTheVectorsDraw) {
  const Surface picture = Noise(800, 600, 4);
  for (Size output : {Size{1024, 768}, Size{1920, 1080}, Size{640, 480}}) {
    SCOPED_TRACE(output.cx);
    const PicturePlacement p = PlaceFitted({800, 600}, output);
    PictureScaler vectors;
    const Surface want = Drawn(vectors, p, picture, output);
    PictureScaler::AllowVectors(false);
    PictureScaler plain;
    const Surface got = Drawn(plain, p, picture, output);
    PictureScaler::AllowVectors(true);
    EXPECT_TRUE(got.pixels == want.pixels);
  }
}

}  // namespace
}  // namespace platform
