// Large pixel buffers kept for the next surface of the same or a near size: a
// surface made from a kept buffer starts black like a fresh one, nothing is kept while
// reuse is off, and a kept buffer is out of bounds for the address sanitizer.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics/pixel_buffers.h"
#include "platform/graphics/surface.h"

#if defined(__SANITIZE_ADDRESS__)
#define PIXEL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIXEL_TEST_ASAN 1
#endif
#endif
#if defined(PIXEL_TEST_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace platform {
namespace {

class PixelBuffersTest : public ::testing::Test {
 protected:
  void SetUp() override { SetPixelBufferReuse(true); }
  void TearDown() override { SetPixelBufferReuse(false); }
};

bool AllBlack(const Surface& s) {
  return std::all_of(s.pixels.begin(), s.pixels.end(), [](uint32_t p) { return p == 0; });
}

TEST_F(PixelBuffersTest, AKeptBufferServesTheNextSurfaceOfItsSizeBlack) {
  const uint32_t* was = nullptr;
  { Surface first(400, 300); }
  EXPECT_EQ(KeptPixelBuffers(), 0u) << "a size asked for once is not kept";
  {
    Surface a(400, 300, 0x123456);
    a.SetPixel(5, 5, 0xFFFFFF);
    was = a.pixels.data();
  }
  EXPECT_EQ(KeptPixelBuffers(), 1u);
#if defined(PIXEL_TEST_ASAN)
  EXPECT_TRUE(__asan_address_is_poisoned(was)) << "a kept buffer is not to be used";
#endif
  Surface other(300, 400);  // as many pixels, another shape: as fresh
  EXPECT_EQ(other.pixels.data(), was);
  EXPECT_TRUE(AllBlack(other));
  EXPECT_EQ(other.pixels.size(), 300u * 400u);
  Surface larger(401, 300);
  EXPECT_NE(larger.pixels.data(), was);
  EXPECT_TRUE(AllBlack(larger));
}

// Near sizes share a room: a message box a few pixels larger than the last
// takes its buffer, black; one twice as large does not.
TEST_F(PixelBuffersTest, ASurfaceOfANearSizeTakesAKeptBufferBlack) {
  { Surface first(200, 140); }
  const uint32_t* was = nullptr;
  {
    Surface box(200, 140, 0x123456);
    was = box.pixels.data();
  }
  ASSERT_EQ(KeptPixelBuffers(), 1u);
  {
    Surface twice(400, 140);
    EXPECT_NE(twice.pixels.data(), was);
  }
  Surface near(203, 141);
  EXPECT_EQ(near.pixels.data(), was);
  EXPECT_EQ(near.pixels.size(), 203u * 141u);
  EXPECT_TRUE(AllBlack(near));
}

TEST_F(PixelBuffersTest, AReplacedSurfaceGivesItsBufferUp) {
  { Surface first(256, 256); }
  Surface s(256, 256, 0x808080);
  const uint32_t* was = s.pixels.data();
  s = Surface();
  EXPECT_EQ(KeptPixelBuffers(), 1u);
  s = Surface(256, 256);
  EXPECT_EQ(s.pixels.data(), was);
  EXPECT_TRUE(AllBlack(s));
}

TEST_F(PixelBuffersTest, ACopyTakesAKeptBufferAndHoldsThePixelsCopied) {
  Surface original(400, 300, 0x123456);
  original.SetPixel(399, 299, 0xABCDEF);
  { Surface before(400, 300); }
  const uint32_t* was = nullptr;
  {
    Surface kept(400, 300);
    was = kept.pixels.data();
  }
  ASSERT_EQ(KeptPixelBuffers(), 1u);
  const Surface copy(original);
  EXPECT_EQ(copy.pixels.data(), was);
  EXPECT_TRUE(copy == original);
  EXPECT_EQ(copy.Pixel(399, 299), 0xABCDEFu);
  SetPixelBufferReuse(false);
  const Surface plain(original);
  EXPECT_TRUE(plain == original);
}

// Sizes that came twice and never again must not keep the screen's own
// buffers out once the room is full.
TEST_F(PixelBuffersTest, ASizeAskedForAgainIsKeptAfterManyOthersFilledTheRoom) {
  for (int i = 0; i < 40; ++i) {
    { Surface once(1024, 512 + i); }
    { Surface twice(1024, 512 + i); }
  }
  { Surface screen(800, 600); }
  const uint32_t* was = nullptr;
  {
    Surface screen(800, 600);
    was = screen.pixels.data();
  }
  Surface again(800, 600);
  EXPECT_EQ(again.pixels.data(), was);
  EXPECT_TRUE(AllBlack(again));
  EXPECT_LT(KeptPixelBuffers(), 40u);
}

TEST_F(PixelBuffersTest, NothingIsKeptWhileReuseIsOffNorSmallBuffers) {
  { Surface small(10, 10, 0x1); }
  EXPECT_EQ(KeptPixelBuffers(), 0u);
  { Surface big(400, 300); }
  { Surface big(400, 300); }
  EXPECT_EQ(KeptPixelBuffers(), 1u);
  SetPixelBufferReuse(false);
  EXPECT_EQ(KeptPixelBuffers(), 0u);
  { Surface big(400, 300); }
  EXPECT_EQ(KeptPixelBuffers(), 0u);
}

}  // namespace
}  // namespace platform
