/*
 * Reads icon and cursor files and compares their pixels, transparency, depth and hot spot with
 * known values. Sample files are checked against PNG pictures of the same image, and icons made by
 * the artwork tool's writer must come back from the reader as they went in. The rest feeds the
 * reader broken, cut and altered files, which it has to refuse. The sample tests need the
 * installed test images of SDL2_image and gdk-pixbuf at the two paths below.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/media/icon_file.h"
#include "tests/platform/test_png.h"
#include "tools/artwork/file_writers.h"

namespace {

using platform::media::ReadIconFile;

const std::string kSdl = "/usr/libexec/installed-tests/SDL2_image/";
const std::string kPixbuf = "/usr/libexec/installed-tests/gdk-pixbuf/test-images/";

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every opaque pixel of the icon equals the reference, and the transparency agrees.
void ExpectSamePicture(const platform::media::IconPicture& icon, const testpng::Picture& ref) {
  // The sizes must agree before the loops start, since they read the icon with the reference's
  // width and height.
  ASSERT_EQ(icon.colours.width, ref.colours.width);
  ASSERT_EQ(icon.colours.height, ref.colours.height);
  int mismatches = 0;
  for (int y = 0; y < ref.colours.height; ++y) {
    for (int x = 0; x < ref.colours.width; ++x) {
      // The reference has 256 levels of alpha, the icon only clear or opaque: 127 counts as clear,
      // 128 as opaque. Colours are compared only where the reference is opaque.
      bool ref_transparent = ref.alpha[y * ref.colours.width + x] < 128;
      if (icon.Transparent(x, y) != ref_transparent) ++mismatches;
      if (!ref_transparent && icon.colours.Pixel(x, y) != ref.colours.Pixel(x, y)) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(IcoFile, SdlSampleMatchesItsPng) {
  auto icon = ReadIconFile(Load(kSdl + "sample.ico"));
  auto ref = testpng::Read(kSdl + "sample.png");
  ASSERT_TRUE(icon && ref);
  EXPECT_EQ(icon->bits_per_pixel, 24);
  EXPECT_FALSE(icon->cursor);
  ExpectSamePicture(*icon, *ref);
}

TEST(IcoFile, SdlCursorKeepsItsHotSpot) {
  auto cur = ReadIconFile(Load(kSdl + "sample.cur"));
  ASSERT_TRUE(cur);
  EXPECT_TRUE(cur->cursor);
  EXPECT_EQ(cur->hot_x, 1);
  EXPECT_EQ(cur->hot_y, 24);
  EXPECT_EQ(cur->colours.width, 23);
  EXPECT_EQ(cur->colours.height, 42);
}

TEST(IcoFile, FourBitSquaresMatchTheReference) {
  auto icon = ReadIconFile(Load(kPixbuf + "reftests/squares.ico"));
  auto ref = testpng::Read(kPixbuf + "reftests/squares.ico.ref.png");
  ASSERT_TRUE(icon && ref);
  EXPECT_EQ(icon->bits_per_pixel, 4);
  ExpectSamePicture(*icon, *ref);
}

TEST(IcoFile, TheFirstOfSeveralImagesIsRead) {
  auto icon = ReadIconFile(Load(kPixbuf + "reftests/bug785447.ico"));
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->colours.width, 48);
  EXPECT_EQ(icon->colours.height, 48);
  EXPECT_EQ(icon->bits_per_pixel, 4);
}

TEST(IcoFile, BrokenFilesAreRefused) {
  for (const char* name : {"fail/bug778204.ico", "fail/bug779012.ico", "fail/invalid.1.ico", "fail/invalid.3.ico",
                           "randomly-modified/bad-header.ico", "randomly-modified/bug776040.ico",
                           "randomly-modified/crash.ico", "randomly-modified/invalid.2.ico"}) {
    std::string error;
    EXPECT_FALSE(ReadIconFile(Load(kPixbuf + name), &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

// Every depth that the reader knows, through the writer of the artwork tool.
TEST(IcoFile, EachDepthRoundTrips) {
  // 13 pixels do not fill whole 4-byte units at any depth but 32, so row padding is tested too: at
  // 24 bits a row has 39 bytes and is padded to 40.
  platform::Surface s(13, 7);
  std::vector<bool> clear(13 * 7);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) {
      s.SetPixel(x, y, (x + y) % 3 == 0 ? 0xFFFFFF : (x < 6 ? 0x000000 : 0xFF0000));
      clear[y * 13 + x] = x == y;
    }
  }
  for (int bpp : {1, 4, 8, 24, 32}) {
    artwork::IconImage img{s, clear, bpp, 0, 0};
    // One bit per pixel leaves room for two colours, so red becomes black here, in the picture
    // that is also compared below.
    if (bpp == 1) {  // black and white only
      for (auto& p : img.colours.pixels) p = p == 0xFF0000 ? 0x000000 : p;
    }
    auto bytes = artwork::WriteIco(std::span<const artwork::IconImage>(&img, 1));
    auto icon = ReadIconFile(bytes);
    ASSERT_TRUE(icon) << bpp;
    EXPECT_EQ(icon->bits_per_pixel, bpp);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 13; ++x) {
        EXPECT_EQ(icon->Transparent(x, y), x == y) << bpp << " at " << x << "," << y;
        if (x != y) {
          EXPECT_EQ(icon->colours.Pixel(x, y), img.colours.Pixel(x, y)) << bpp << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(IcoFile, CutAndDamagedCopiesFailCleanly) {
  auto good = Load(kSdl + "sample.ico");
  ASSERT_FALSE(good.empty());
  // Cuts the file at 0, 7, 14 bytes and so on, so that the end falls in the headers as well as in
  // the pixel data.
  for (size_t n = 0; n < good.size(); n += 7) {
    std::vector<unsigned char> cut(good.begin(), good.begin() + n);
    EXPECT_FALSE(ReadIconFile(cut)) << n;
  }
  struct Case {
    // Changes one byte at a time. The directory takes 6 + 16 = 22 bytes, so the picture's header
    // starts at 22. Byte 21 is the highest of the offset, and 0x7F there points about 2 GB on. The
    // height at 30 counts picture and mask together, so an odd one is invalid.
    const char* name;
    size_t at;
    unsigned char value;
  } cases[] = {
      {"reserved word", 0, 1},        {"type", 2, 3},          {"no images", 4, 0},
      {"offset past end", 21, 0x7F},  {"header size", 22, 12}, {"planes", 34, 2},
      {"colour depth", 36, 5},        {"compression", 38, 1},  {"odd height", 30, 0x55},
  };
  for (const auto& c : cases) {
    auto bad = good;
    bad[c.at] = c.value;
    // The number of images takes two bytes, 4 and 5, and both must be zero for this case.
    if (std::string(c.name) == "no images") bad[5] = 0;
    std::string error;
    EXPECT_FALSE(ReadIconFile(bad, &error)) << c.name;
  }
}

}  // namespace
