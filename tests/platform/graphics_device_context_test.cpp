/*
 * Checks the state a drawing context keeps and how it shapes drawing on the surface behind it.
 * Callers give logical coordinates; the context adds its origin and cuts the result to its clip,
 * which is itself set and reported in logical coordinates. Selecting another surface redirects
 * later drawing to it.
 */
#include "platform/graphics/device_context.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(DeviceContext, StateSettersReturnThePreviousValue) {
  DeviceContext dc(2, 2);
  EXPECT_EQ(dc.SetTextColor(0x112233), 0x000000u);
  EXPECT_EQ(dc.SetBackgroundColor(0x445566), 0xFFFFFFu);
  EXPECT_EQ(dc.SetBackgroundMode(BackgroundMode::Transparent), BackgroundMode::Opaque);
  EXPECT_EQ(dc.MoveTo(3, 4), (Point{0, 0}));
  EXPECT_EQ(dc.CurrentPosition(), (Point{3, 4}));
  EXPECT_EQ(dc.TextColor(), 0x112233u);
  EXPECT_EQ(dc.BackgroundColor(), 0x445566u);
  EXPECT_EQ(dc.CurrentFont(), nullptr);
}

TEST(DeviceContext, OriginAndClipApplyToEveryDrawingCall) {
  Surface s(6, 4, 0);
  DeviceContext dc(s);
  dc.SetOrigin({2, 1});
  dc.SetClipRect({0, 0, 3, 2});  // surface (2,1)-(5,3)
  EXPECT_EQ(dc.ClipRect(), (Rect{0, 0, 3, 2}));
  EXPECT_EQ(dc.DeviceClip(), (Rect{2, 1, 5, 3}));
  dc.FillRect({-10, -10, 10, 10}, 7);
  std::vector<uint32_t> want(24, 0);
  for (int y = 1; y < 3; ++y)
    for (int x = 2; x < 5; ++x) want[y * 6 + x] = 7;
  EXPECT_EQ(s.pixels, want);
  EXPECT_EQ(dc.GetPixel(0, 0), 7u);
  // Logical (3, 0) is surface (5, 1), which exists but lies outside the clip, so reading it yields
  // kInvalidColor.
  EXPECT_EQ(dc.GetPixel(3, 0), kInvalidColor);
  dc.SetPixel(-1, 0, 9);
  EXPECT_EQ(s.Pixel(1, 1), 0u);

  // A clip reaching past the surface is cut to it.
  dc.SetOrigin({0, 0});
  dc.SetClipRect({-5, -5, 100, 100});
  EXPECT_EQ(dc.ClipRect(), (Rect{0, 0, 6, 4}));
  dc.IntersectClipRect({1, 1, 2, 2});
  EXPECT_EQ(dc.ClipRect(), (Rect{1, 1, 2, 2}));
  dc.ResetClip();
  EXPECT_EQ(dc.ClipRect(), (Rect{0, 0, 6, 4}));
}

TEST(DeviceContext, BlitBetweenContextsUsesBothOrigins) {
  DeviceContext src(4, 4, 0);
  src.surface().SetPixel(3, 3, 0xAA);
  src.SetOrigin({1, 1});
  src.SetClipRect({0, 0, 1, 1});  // a source's clip does not limit what is read
  DeviceContext dst(4, 4, 0);
  dst.SetOrigin({-1, 0});
  // With origin (-1, 0), logical (1, 0) of dst is surface (0, 0), so the marked source pixel (3,
  // 3) lands on (1, 1).
  dst.Blit(1, 0, 2, 2, src, 1, 1);  // logical (1,1) of src is surface (2,2)
  EXPECT_EQ(dst.surface().Pixel(1, 1), 0xAAu);
  EXPECT_EQ(dst.surface().Pixel(0, 0), 0u);
}

TEST(DeviceContext, LineToMovesTheCurrentPositionPolylineDoesNot) {
  DeviceContext dc(4, 2, 0);
  dc.SetPen(5);
  dc.MoveTo(0, 0);
  dc.LineTo(3, 0);
  EXPECT_EQ(dc.CurrentPosition(), (Point{3, 0}));
  dc.LineTo(3, 2);
  const std::vector<Point> pts{{0, 1}, {2, 1}};
  dc.Polyline(pts);
  EXPECT_EQ(dc.CurrentPosition(), (Point{3, 2}));
  // Lines leave out their end point: the polyline to (2, 1) leaves that pixel 0, and (3, 0) is
  // painted only as the start of the second line.
  EXPECT_EQ(dc.surface().pixels, (std::vector<uint32_t>{5, 5, 5, 5, 5, 5, 0, 5}));
}

TEST(DeviceContext, SelectSurfaceHandsBackThePreviousOne) {
  DeviceContext dc(2, 2, 1);
  auto next = std::make_shared<Surface>(3, 1, 2);
  dc.SetClipRect({0, 0, 1, 1});
  auto old = dc.SelectSurface(next);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->width, 2);
  // The old clip of one pixel is gone: selecting a surface opens the clip to its full size.
  EXPECT_EQ(dc.ClipRect(), (Rect{0, 0, 3, 1}));
  dc.FillRect({0, 0, 3, 1}, 4);
  EXPECT_EQ(next->pixels, (std::vector<uint32_t>{4, 4, 4}));
}

}  // namespace
}  // namespace platform
