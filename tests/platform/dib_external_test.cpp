// The DIB reader on bitmaps that other projects ship: gdk-pixbuf's test images
// (good ones against their reference PNG, broken ones rejected) and SDL's test
// pictures (against SDL's own loader). tools/packages.sh installs them.
#include <SDL.h>
#include <png.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/dib_reader.h"

namespace platform::image {
namespace {

namespace fs = std::filesystem;

// These folders are where the distributions' test packages install their files; a test whose
// folder is missing skips itself instead of failing.
const fs::path kPixbufImages = "/usr/libexec/installed-tests/gdk-pixbuf/test-images";
const fs::path kSdlTests = "/usr/libexec/installed-tests/SDL2";
const fs::path kSdlImageTests = "/usr/libexec/installed-tests/SDL2_image";

// A missing folder gives an empty list, which callers read as "package not installed". Only the
// last extension counts, so "x.bmp.ref.png" is not picked up as a bitmap.
std::vector<fs::path> BmpsIn(const fs::path& dir) {
  std::vector<fs::path> out;
  if (!fs::is_directory(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".bmp") out.push_back(e.path());
  // Directory iteration has no fixed order; sorting makes failures come in the same order on each
  // run.
  std::sort(out.begin(), out.end());
  return out;
}

// A temporary folder of this test alone, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the real name over the six X's in this string's own buffer, so the string
    // must be writable and holds the folder's path afterwards. On failure path_ stays empty, and
    // the tests assert on that.
    std::string pattern = (fs::path(testing::TempDir()) / "dibconv-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  ~TempFolder() {
    // The error_code overload reports a failed removal through ec instead of throwing out of a
    // destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Rgba {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;  // RGBA
};

// Returns false for a missing file as well as an undecodable one. The format has to be set before
// PNG_IMAGE_SIZE is used, because the buffer size depends on it.
bool ReadPng(const fs::path& file, Rgba& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.bytes.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, so pixel i starts at byte 4 * i of out.bytes.
  return png_image_finish_read(&image, nullptr, out.bytes.data(), 0, nullptr) != 0;
}

// What dibconv prints: exit status, stderr and the PPM it wrote.
struct Conversion {
  int status = -1;
  std::string error;
  std::string ppm;
};

Conversion RunDibconv(const fs::path& in, const fs::path& folder) {
  const fs::path tool = fs::path(VELAN_BINARY_DIR) / "tools" / "dibconv" / "dibconv";
  const fs::path out = folder / "out.ppm", err = folder / "err.txt";
  // The folder is reused for one bitmap after another. Without this removal a failed conversion
  // would appear to have written the previous picture.
  fs::remove(out);
  const std::string cmd = "'" + tool.string() + "' '" + in.string() + "' '" + out.string() + "' 2>'" + err.string() + "'";
  Conversion c;
  const int rc = std::system(cmd.c_str());
  // std::system returns a wait status, not an exit code. The -1 for an abnormal end can't be
  // mistaken for success.
  c.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  // A file that was not written opens as a failed stream and reads as an empty string.
  std::ifstream e(err), p(out, std::ios::binary);
  c.error.assign(std::istreambuf_iterator<char>(e), {});
  c.ppm.assign(std::istreambuf_iterator<char>(p), {});
  return c;
}

TEST(DibExternal, PixbufReferenceImagesMatchTheirPngThroughDibconv) {
  const std::vector<fs::path> bmps = BmpsIn(kPixbufImages / "reftests");
  if (bmps.empty()) GTEST_SKIP() << "gdk-pixbuf-tests is not installed";
  ASSERT_TRUE(fs::exists(fs::path(VELAN_BINARY_DIR) / "tools" / "dibconv" / "dibconv"));
  TempFolder tmp;
  ASSERT_FALSE(tmp.path().empty());
  int compared = 0;
  for (const fs::path& bmp : bmps) {
    Rgba ref;
    // Bitmaps without a readable reference are passed over; the count checked after the loop keeps
    // the test from succeeding with nothing compared.
    if (!ReadPng(bmp.string() + ".ref.png", ref)) continue;
    const Conversion c = RunDibconv(bmp, tmp.path());
    ASSERT_EQ(c.status, 0) << bmp << ": " << c.error;
    // The header is compared byte for byte. A 2×2 picture has 11 header bytes and 2 * 2 * 3 = 12
    // colour bytes, 23 in all.
    const std::string head = "P6\n" + std::to_string(ref.width) + " " + std::to_string(ref.height) + "\n255\n";
    ASSERT_EQ(c.ppm.substr(0, head.size()), head) << bmp;
    ASSERT_EQ(c.ppm.size(), head.size() + static_cast<size_t>(ref.width) * ref.height * 3) << bmp;
    // The reference has four bytes per pixel and the PPM three: green of pixel 2 is byte 9 in the
    // one and byte 7 after the header in the other.
    int differ = 0, opaque = 0;
    for (int i = 0; i < ref.width * ref.height; ++i) {
      if (ref.bytes[4 * i + 3] == 0) continue;  // transparent in the reference: no colour to compare
      ++opaque;
      for (int k = 0; k < 3; ++k)
        if (static_cast<uint8_t>(c.ppm[head.size() + 3 * i + k]) != ref.bytes[4 * i + k]) ++differ;
    }
    EXPECT_EQ(differ, 0) << bmp;
    // Skipped transparent pixels must not hollow out the comparison, so more than half of the
    // picture has to be compared.
    EXPECT_GT(opaque, ref.width * ref.height / 2) << bmp;
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

TEST(DibExternal, PixbufBrokenImagesAreRejectedByDibconvWithOneLine) {
  const std::vector<fs::path> bmps = BmpsIn(kPixbufImages / "fail");
  if (bmps.empty()) GTEST_SKIP() << "gdk-pixbuf-tests is not installed";
  TempFolder tmp;
  for (const fs::path& bmp : bmps) {
    const Conversion c = RunDibconv(bmp, tmp.path());
    EXPECT_NE(c.status, 0) << bmp;
    EXPECT_TRUE(c.ppm.empty()) << bmp;
    // This must stop the test: for an empty string size() - 1 wraps to npos, which is also what
    // find returns, and the one-line check below would pass.
    ASSERT_FALSE(c.error.empty()) << bmp;
    EXPECT_EQ(c.error.find('\n'), c.error.size() - 1) << bmp << ": " << c.error;
  }
}

TEST(DibExternal, PixbufRandomlyModifiedImagesDecodeOrFailCleanly) {
  if (!fs::is_directory(kPixbufImages / "randomly-modified")) GTEST_SKIP() << "gdk-pixbuf-tests is not installed";
  const struct {
    const char* name;
    bool good;
  } cases[] = {
      {"valid.1.bmp", true},           {"bmp-line-overflow.bmp", false}, {"bug775242.bmp", false},
      {"decodecolormap.bmp", false},
  };
  for (const auto& c : cases) {
    // The reader is called in this process, so a crash on a damaged file ends the test program
    // itself.
    const DibResult r = ReadDibFile((kPixbufImages / "randomly-modified" / c.name).string());
    EXPECT_EQ(static_cast<bool>(r), c.good) << c.name << ": " << r.error;
  }
}

// SDL's loader keeps the file's format; compare after converting to 0x00RRGGBB.
TEST(DibExternal, SdlPicturesMatchSdlsOwnLoader) {
  std::vector<fs::path> bmps = BmpsIn(kSdlTests);
  if (bmps.empty()) GTEST_SKIP() << "libsdl2-tests is not installed";
  // Only SDL's own pictures decide whether the test is skipped; the SDL_image and gdk-pixbuf ones
  // are added when they are there.
  for (const fs::path& p : BmpsIn(kSdlImageTests)) bmps.push_back(p);
  if (fs::exists(kPixbufImages / "randomly-modified" / "valid.1.bmp"))
    bmps.push_back(kPixbufImages / "randomly-modified" / "valid.1.bmp");
  for (const fs::path& bmp : bmps) {
    SCOPED_TRACE(bmp.string());
    SDL_Surface* loaded = SDL_LoadBMP(bmp.c_str());
    if (!loaded) {
      // A file SDL refuses must not be one that we read as something else.
      ADD_FAILURE() << "SDL cannot load it: " << SDL_GetError();
      continue;
    }
    // Despite its name this format takes 32 bits per pixel, with the top byte unused. The
    // converted surface owns its pixels, so the loaded one can be freed at once.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgb, nullptr) << SDL_GetError();
    const DibResult r = ReadDibFile(bmp.string());
    if (!r) {
      SDL_FreeSurface(rgb);
      ADD_FAILURE() << r.error;
      continue;
    }
    EXPECT_EQ(r.picture->width, rgb->w);
    EXPECT_EQ(r.picture->height, rgb->h);
    int differ = 0;
    // The size checks above don't end the test, so the loop needs its own guard against reading
    // outside the smaller picture.
    if (r.picture->width == rgb->w && r.picture->height == rgb->h) {
      for (int y = 0; y < rgb->h; ++y) {
        // SDL's pitch counts bytes and may include padding, so the row is found through a byte
        // pointer before the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
        for (int x = 0; x < rgb->w; ++x)
          if ((row[x] & 0xFFFFFF) != r.picture->Pixel(x, y)) ++differ;
      }
    }
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(rgb);
  }
}

}  // namespace
}  // namespace platform::image
