// The SDL screen's scaler: a whole factor repeats each pixel, another mixes
// the neighbours, and a changed part drawn anew gives what a whole frame would.
#include "platform/sdl/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>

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

TEST(PictureScaler, AnotherFactorMixesTheNeighbours) {
  const Surface picture = Noise(800, 600, 2);
  PictureScaler scaler;
  const PicturePlacement p = PlaceFitted({800, 600}, {1024, 768});
  const Surface out = Drawn(scaler, p, picture, {1024, 768});
  for (int y = 0; y < 768; y += 3)
    for (int x = 0; x < 1024; ++x) {
      const double u = (x + 0.5) / 1.28 - 0.5, v = (y + 0.5) / 1.28 - 0.5;
      const int x0 = std::clamp(static_cast<int>(u), 0, 799), y0 = std::clamp(static_cast<int>(v), 0, 599);
      const int x1 = std::min(x0 + 1, 799), y1 = std::min(y0 + 1, 599);
      for (int shift : {16, 8, 0}) {
        int lo = 255, hi = 0;
        for (uint32_t c : {picture.Pixel(x0, y0), picture.Pixel(x1, y0), picture.Pixel(x0, y1), picture.Pixel(x1, y1)}) {
          lo = std::min(lo, static_cast<int>((c >> shift) & 0xFF));
          hi = std::max(hi, static_cast<int>((c >> shift) & 0xFF));
        }
        const int got = static_cast<int>((out.Pixel(x, y) >> shift) & 0xFF);
        ASSERT_TRUE(got >= lo && got <= hi) << x << "," << y << " channel " << shift;
      }
    }
  // A plain colour stays that colour.
  const Surface grey(800, 600, 0xC0C0C0);
  const Surface flat = Drawn(scaler, p, grey, {1024, 768});
  EXPECT_TRUE(std::all_of(flat.pixels.begin(), flat.pixels.end(), [](uint32_t c) { return c == 0xC0C0C0u; }));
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

}  // namespace
}  // namespace platform
