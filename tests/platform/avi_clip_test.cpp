/*
 * Checks the AVI reader against clips made by the artwork writer: a small clip is written, read
 * back and compared pixel by pixel, raw and RLE8. The RLE8 decoder also gets short hand-made byte
 * strings, good and bad. The last test cuts the written file or changes one byte of it and expects
 * a refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/avi_clip.h"
#include "resources/resources.h"
#include "tools/artwork/file_writers.h"

namespace {

using platform::media::ReadAviClip;

// A clip whose frames are easy to check: frame f has a bar at column f.
artwork::AviClip MakeClip(bool rle8, int frames = 5) {
  artwork::AviClip c;
  c.width = 9;
  c.height = 6;
  c.microseconds_per_frame = 50000;
  c.rle8 = rle8;
  c.palette = {0xC0C0C0, 0x000080, 0xFF0000, 0xFFFFFF};
  for (int f = 0; f < frames; ++f) {
    std::vector<uint8_t> px(9 * 6);
    for (int y = 0; y < 6; ++y) {
      // Index 2 marks the bar, index 1 the rest of the top row, and index 3 the spots where x * y
      // leaves 3 modulo 4, such as (3, 1); everything else is 0.
      for (int x = 0; x < 9; ++x) px[y * 9 + x] = x == f ? 2 : (y == 0 ? 1 : (x * y) % 4 == 3 ? 3 : 0);
    }
    c.frames.push_back(px);
  }
  return c;
}

void ExpectFrames(const platform::media::AviClip& got, const artwork::AviClip& want) {
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  ASSERT_EQ(got.frames.size(), want.frames.size());
  EXPECT_EQ(got.microseconds_per_frame, static_cast<uint32_t>(want.microseconds_per_frame));
  for (size_t f = 0; f < want.frames.size(); ++f) {
    for (int y = 0; y < want.height; ++y) {
      for (int x = 0; x < want.width; ++x) {
        // The written frames hold palette indices and the read ones colours, so each index goes
        // through the palette before the comparison.
        ASSERT_EQ(got.frames[f].Pixel(x, y), want.palette[want.frames[f][y * want.width + x]])
            << "frame " << f << " at " << x << "," << y;
      }
    }
  }
}

TEST(AviClip, UncompressedAndRle8FramesDecode) {
  for (bool rle : {false, true}) {
    auto want = MakeClip(rle);
    std::string error;
    auto got = ReadAviClip(artwork::WriteAvi(want), &error);
    ASSERT_TRUE(got) << error;
    ExpectFrames(*got, want);
  }
}

TEST(AviClip, TheSearchClipOfTheProgramReads) {
  const auto* file = resources::Velan().FindFileByName("search.avi");
  ASSERT_NE(file, nullptr);
  std::string error;
  auto clip = ReadAviClip(file->bytes, &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_LE(clip->width, 200);
  EXPECT_LE(clip->height, 200);
  EXPECT_GE(clip->frames.size(), 8u);
  EXPECT_NE(clip->frames[0].pixels, clip->frames[4].pixels);  // it moves
}

TEST(AviClip, Rle8SkipsKeepThePreviousPixels) {
  // The fill stands for the previous frame; it is in neither palette entry, so a pixel that was
  // skipped differs from one painted with index 0.
  platform::Surface s(4, 3, 0x111111);
  const uint32_t palette[] = {0x000000, 0xFF0000};
  // Bottom row: two red, then a skip of 1 across and 2 up (to x 3 of the top row), one red, end.
  const unsigned char data[] = {2, 1, 0, 2, 1, 2, 1, 1, 0, 1};
  ASSERT_TRUE(platform::media::DecodeRle8(data, palette, s));
  // RLE8 starts at the bottom row while Pixel counts from the top, so the first run lands at y 2.
  EXPECT_EQ(s.Pixel(0, 2), 0xFF0000u);
  EXPECT_EQ(s.Pixel(1, 2), 0xFF0000u);
  EXPECT_EQ(s.Pixel(2, 2), 0x111111u);
  EXPECT_EQ(s.Pixel(1, 1), 0x111111u);
  EXPECT_EQ(s.Pixel(2, 0), 0x111111u);
  EXPECT_EQ(s.Pixel(3, 0), 0xFF0000u);
}

TEST(AviClip, MalformedRle8IsRefused) {
  const uint32_t palette[] = {0x000000, 0xFF0000};
  // On the 4 by 3 picture a run of 5 leaves the row, index 7 exceeds the two colours, a literal of
  // 4 has only 2 bytes left, and three row ends put the last run above the top row.
  struct Case {
    const char* name;
    std::vector<unsigned char> data;
  } cases[] = {
      {"run past the row", {5, 1}},
      {"index outside the palette", {1, 7}},
      {"literal past the data", {0, 4, 1, 1}},
      {"delta past the picture", {0, 2, 9, 9}},
      {"rows past the top", {0, 0, 0, 0, 0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    platform::Surface s(4, 3);
    EXPECT_FALSE(platform::media::DecodeRle8(c.data, palette, s)) << c.name;
  }
}

TEST(AviClip, CutAndDamagedClipsFailCleanly) {
  auto good = artwork::WriteAvi(MakeClip(true));
  ASSERT_TRUE(ReadAviClip(good));
  auto find = [&](const char* tag) {
    for (size_t i = 0; i + 4 <= good.size(); ++i) {
      if (std::equal(tag, tag + 4, good.begin() + i)) return i;
    }
    return size_t{0};
  };
  size_t strf = find("strf");
  // A clip cut anywhere before its first frame is whole has nothing to show.
  size_t first_frame = find("00dc");
  // The chunk is a 4-byte tag, a little-endian size and the data; the low two size bytes are
  // enough for a 9 by 6 frame.
  size_t first_end = first_frame + 8 + (good[first_frame + 4] | good[first_frame + 5] << 8);
  for (size_t n = 0; n < good.size(); n += 5) {
    std::vector<unsigned char> cut(good.begin(), good.begin() + n);
    auto clip = ReadAviClip(cut);
    if (n < first_end) {
      EXPECT_FALSE(clip) << n;
    }
  }
  // Past the 8-byte chunk head, strf holds the bitmap header: byte 5 is the second byte of the
  // width, so 0x7F turns 9 into 0x7F09, and a 2 in byte 33 makes the colour count at least 512.
  struct Case {
    const char* name;
    size_t at;
    unsigned char value;
  } cases[] = {
      {"not RIFF", 0, 'X'},
      {"not AVI", 8, 'X'},
      {"list size past the file", 16, 0xFF},
      {"huge width", strf + 8 + 5, 0x7F},
      {"24-bit RLE", strf + 8 + 14, 24},
      {"unknown compression", strf + 8 + 16, 2},
      {"palette larger than 256", strf + 8 + 33, 2},
  };
  for (const auto& c : cases) {
    // Every case damages a fresh copy, so a refusal comes from that one byte.
    auto bad = good;
    bad[c.at] = c.value;
    std::string error;
    EXPECT_FALSE(ReadAviClip(bad, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace
