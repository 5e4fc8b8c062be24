/*
 * Builds small bitmap files in memory and checks what the DIB reader makes of them. A description
 * with sensible defaults is changed in a few fields, serialised to bytes and decoded; good files
 * are compared by their pixels, top row first, and bad ones by a part of the error message. The
 * kept-picture test also goes through a cache shared by the whole process, which it empties before
 * and after use. The last tests cut a valid file at each length and damage others at random, to
 * see that the reader either decodes or gives a reason.
 */
#include "platform/image/dib_reader.h"

#include "platform/image/dib_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::image {
namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as bitmap files store numbers; bits above the lower 16 are dropped.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so 0x12345678 becomes 78 56 34 12.
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A bitmap file written field by field, so each malformed case changes one thing.
struct Bmp {
  uint32_t header_size = 40;
  int32_t width = 2;
  int32_t height = 2;
  uint16_t planes = 1;
  uint16_t bits = 24;
  uint32_t compression = 0;
  // Zero stands for the full table of the depth: with 8 bits the reader then expects 256 entries,
  // which the PaletteCut case relies on.
  uint32_t colors_used = 0;
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  std::vector<uint32_t> masks;    // written after a 40-byte header, or into a larger one
  Bytes data;
  int64_t offset_fix = 0;  // added to the correct bits offset
  size_t cut = 0;          // bytes dropped from the end

  // The headers and tables are built first, because the file header in front of them holds sizes
  // and an offset that depend on their length. The fields are written as given, even when they
  // contradict each other.
  Bytes File() const {
    Bytes dib;
    Put32(dib, header_size);
    // The 12-byte core header has 16-bit dimensions; the larger ones use 32 bits, where a negative
    // height survives the cast as two's complement.
    if (header_size == 12) {
      Put16(dib, static_cast<uint32_t>(width));
      Put16(dib, static_cast<uint32_t>(height));
      Put16(dib, planes);
      Put16(dib, bits);
    } else {
      Put32(dib, static_cast<uint32_t>(width));
      Put32(dib, static_cast<uint32_t>(height));
      Put16(dib, planes);
      Put16(dib, bits);
    }
    // Headers of 12 and 16 bytes end after the bit count. The six fields below bring the others to
    // 40 bytes.
    if (header_size > 16) {
      Put32(dib, compression);
      Put32(dib, static_cast<uint32_t>(data.size()));
      Put32(dib, 2835);
      Put32(dib, 2835);
      Put32(dib, colors_used);
      Put32(dib, 0);
      // Larger headers are filled up from byte 40, first with the masks and then with zeros. A
      // 40-byte header is already full, and a false size such as 20 adds nothing, so only the size
      // field is wrong there.
      size_t m = 0;
      while (dib.size() < header_size) Put32(dib, header_size >= 52 && m < masks.size() ? masks[m++] : 0);
      if (header_size == 40)
        for (uint32_t v : masks) Put32(dib, v);
    }
    // Colours are stored blue, green, red: 0x123456 becomes 56 34 12, with a fourth zero byte
    // except under the core header.
    for (uint32_t c : palette) {
      dib.push_back(static_cast<uint8_t>(c));
      dib.push_back(static_cast<uint8_t>(c >> 8));
      dib.push_back(static_cast<uint8_t>(c >> 16));
      if (header_size != 12) dib.push_back(0);
    }
    Bytes file{'B', 'M'};
    // The length is computed before the cut below, so a shortened file still states its full size.
    Put32(file, static_cast<uint32_t>(14 + dib.size() + data.size()));
    Put32(file, 0);
    // A negative correction works through unsigned wrap-around: 14 + 40 - 4 gives 50, four bytes
    // inside the header.
    Put32(file, static_cast<uint32_t>(14 + dib.size() + offset_fix));
    file.insert(file.end(), dib.begin(), dib.end());
    file.insert(file.end(), data.begin(), data.end());
    // The min keeps a cut longer than the file from wrapping the new size round to a huge number.
    file.resize(file.size() - std::min(cut, file.size()));
    return file;
  }
};

// On a failed read this records the reason and returns no pixels, so the caller's comparison fails
// too without touching an absent picture.
std::vector<uint32_t> Pixels(const Bytes& file) {
  const DibResult r = ReadDib(file);
  EXPECT_TRUE(r) << r.error;
  return r ? r.picture->pixels : std::vector<uint32_t>{};
}

TEST(DibReader, UncompressedDepths) {
  const uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0;
  {  // 24 bits, bottom-up, rows padded to 4 bytes
    Bmp b;
    // Two pixels take 6 bytes and two more pad the row to 8. The bottom row comes first in the
    // file but last in the result, hence blue and white lead the expected list.
    b.data = {0, 0, 255, 0, 255, 0, 0, 0,  // bottom row: red, green
              255, 0, 0, 255, 255, 255, 0, 0};
    EXPECT_EQ(Pixels(b.File()), (std::vector<uint32_t>{B, W, R, G}));
  }
  {  // the same top-down
    Bmp b;
    b.height = -2;
    b.data = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    EXPECT_EQ(Pixels(b.File()), (std::vector<uint32_t>{R, G, B, W}));
  }
  {  // 1 bit, 9 pixels wide: bits span two bytes
    Bmp b;
    b.bits = 1;
    b.width = 9;
    b.height = 1;
    b.palette = {K, W};
    // The highest bit is the leftmost pixel, so the ninth pixel is the top bit of the second byte.
    // Two zero bytes pad the row to four.
    b.data = {0b10100000, 0b10000000, 0, 0};
    EXPECT_EQ(Pixels(b.File()), (std::vector<uint32_t>{W, K, W, K, K, K, K, K, W}));
  }
  {  // 4 bits with a short colour table; an index past it reads as black
    Bmp b;
    b.bits = 4;
    b.width = 3;
    b.height = 1;
    b.colors_used = 2;
    b.palette = {R, G};
    // The high nibble is the left pixel: 0x10 gives entries 1 and 0, green and red. The 7 of 0x70
    // lies past the two-colour table.
    b.data = {0x10, 0x70, 0, 0};
    EXPECT_EQ(Pixels(b.File()), (std::vector<uint32_t>{G, R, K}));
  }
  {  // 8 bits, core header with 3-byte colour entries
    Bmp b;
    b.header_size = 12;
    b.bits = 8;
    b.width = 2;
    b.height = 1;
    // The core header has no field for the number of colours, so an 8-bit file needs all 256
    // entries.
    b.palette.assign(256, 0);
    b.palette[7] = 0x123456;
    b.palette[255] = 0xABCDEF;
    b.data = {7, 255, 0, 0};
    EXPECT_EQ(Pixels(b.File()), (std::vector<uint32_t>{0x123456, 0xABCDEF}));
  }
  {  // OS/2 2.x headers, short and long, with 4-byte colour entries
    for (uint32_t size : {16u, 64u}) {
      Bmp b;
      b.header_size = size;
      b.bits = 1;
      b.width = 2;
      b.height = 1;
      b.palette = {R, B};
      // 0x40 is 01000000 in binary: the first pixel takes entry 0, red, and the second entry 1,
      // blue.
      b.data = {0x40, 0, 0, 0};
      EXPECT_EQ(Pixels(b.File()), (std::vector<uint32_t>{R, B})) << size;
    }
  }
  {  // 16 bits 5-5-5: 5-bit values widen by repeating their top bits
    Bmp b;
    b.bits = 16;
    b.width = 2;
    b.height = 1;
    // A 5-bit 16 widens to (16 << 3) | (16 >> 2) = 128 + 4 = 132, which is 0x84; 31 widens to the
    // full 255.
    b.data = {0x00, 0x7C, 0x10, 0x42};  // 0x7C00 red 31; 0x4210 = 16,16,16
    EXPECT_EQ(Pixels(b.File()), (std::vector<uint32_t>{R, 0x848484}));
  }
  {  // 16 bits with 5-6-5 bit fields after a 40-byte header
    Bmp b;
    b.bits = 16;
    b.compression = 3;
    b.width = 2;
    b.height = 1;
    b.masks = {0xF800, 0x07E0, 0x001F};
    b.data = {0xE0, 0x07, 0x1F, 0x00};
    EXPECT_EQ(Pixels(b.File()), (std::vector<uint32_t>{G, B}));
  }
  {  // 32 bits plain: the top byte is dropped
    Bmp b;
    b.bits = 32;
    b.width = 1;
    b.height = 1;
    b.data = {0x56, 0x34, 0x12, 0xFF};
    EXPECT_EQ(Pixels(b.File()), (std::vector<uint32_t>{0x123456}));
  }
  {  // 32 bits, V5 header with masks in it, alpha in the low byte
    Bmp b;
    b.header_size = 124;
    b.bits = 32;
    b.compression = 3;
    b.width = 1;
    b.height = 1;
    // The four bytes read as 0x12345680, so the masks pick red 0x12, green 0x34 and blue 0x56, and
    // the alpha 0x80 must not reach the pixel.
    b.masks = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
    b.data = {0x80, 0x56, 0x34, 0x12};
    EXPECT_EQ(Pixels(b.File()), (std::vector<uint32_t>{0x123456}));
  }
}

// Kept pictures follow what the file holds: bytes read before give the
// picture decoded then, as a copy the caller may draw on; a file rewritten
// with other pixels (or of the same size) is decoded anew, never the old one.
TEST(DibReader, KeptPicturesFollowTheBytesAndAreCopies) {
  const uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF;
  // Pictures kept by an earlier test would turn the first round into a repeated read.
  ForgetKeptDibs();
  Bmp one;
  one.data = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
  Bmp other = one;
  // Both files have the same length and headers, so only their pixel bytes can tell them apart.
  // The changed pixel is the first of the bottom row, index 2 in the result.
  other.data[0] = 255, other.data[2] = 0;  // the first pixel blue instead of red
  Bmp broken = one;
  broken.cut = 10;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first reads" : "kept");
    DibResult a = ReadDibKept(one.File());
    ASSERT_TRUE(a) << a.error;
    EXPECT_EQ(a.picture->pixels, (std::vector<uint32_t>{B, W, R, G}));
    EXPECT_EQ(a.info.bit_count, 24);
    // If the result shared its pixels with the kept picture, this value would show up in the next
    // round or in the read after the loop.
    a.picture->pixels[0] = 0x123456;  // drawn on by the caller
    const DibResult b = ReadDibKept(other.File());
    ASSERT_TRUE(b) << b.error;
    EXPECT_EQ(b.picture->pixels, (std::vector<uint32_t>{B, W, B, G}));
    // The cut file is refused in both rounds: reading it once, or having kept the whole file, must
    // not make it succeed.
    EXPECT_FALSE(ReadDibKept(broken.File()));
  }
  EXPECT_EQ(ReadDibKept(one.File()).picture->pixels, (std::vector<uint32_t>{B, W, R, G}));
  ForgetKeptDibs();
}

TEST(DibReader, Rle8RunsLiteralsMovesAndRowEnds) {
  Bmp b;
  b.bits = 8;
  b.compression = 1;
  b.width = 4;
  b.height = 3;
  b.colors_used = 4;
  b.palette = {0x000000, 0x111111, 0x222222, 0x333333};
  b.data = {3, 1,           // bottom row: three of 1
            0, 0,           // end of row
            0, 3, 2, 3, 1, 0,  // literal 2 3 1, padded
            0, 2, 0, 1,     // move up one row (x stays 3)
            1, 2,           // one of 2 at (3, top)
            0, 1};          // end of picture
  // The underscore marks pixels that the data never sets; they are expected to be black. The
  // literal run of three needs a padding byte because literal data takes an even number of bytes.
  const uint32_t _ = 0, a = 0x111111, c = 0x222222, d = 0x333333;
  EXPECT_EQ(Pixels(b.File()), (std::vector<uint32_t>{_, _, _, c,  //
                                                     c, d, a, _,  //
                                                     a, a, a, _}));
}

TEST(DibReader, Rle4AlternatesNibbles) {
  Bmp b;
  b.bits = 4;
  b.compression = 2;
  b.width = 7;
  b.height = 1;
  b.colors_used = 4;
  b.palette = {0x000000, 0x111111, 0x222222, 0x333333};
  // A run alternates the two nibbles of its byte, so 3, 0x12 gives 1 2 1. The literal's three
  // nibbles fill two bytes, already even, so no padding follows. Six pixels are set and the
  // seventh stays black.
  b.data = {3, 0x12,             // 1 2 1
            0, 3, 0x30, 0x10,    // literal 3 0 1 in two bytes
            0, 1};
  EXPECT_EQ(Pixels(b.File()),
            (std::vector<uint32_t>{0x111111, 0x222222, 0x111111, 0x333333, 0, 0x111111, 0}));
}

TEST(DibReader, ReportsWhatItRead) {
  Bmp b;
  b.bits = 4;
  b.width = 3;
  // A negative height means top-down rows; the reader reports the height as positive and the
  // direction in a separate flag.
  b.height = -1;
  b.colors_used = 5;
  b.palette.assign(5, 0);
  b.data = {0, 0, 0, 0};
  const DibResult r = ReadDib(b.File());
  ASSERT_TRUE(r) << r.error;
  // The size is the five entries that the file declares, not the 16 that 4 bits could address.
  EXPECT_EQ(r.info.palette_size, 5);
  EXPECT_EQ(r.info.bit_count, 4);
  EXPECT_TRUE(r.info.top_down);
  EXPECT_EQ(r.info.height, 1);
}

TEST(DibReader, PackedDibHasNoFileHeader) {
  Bmp b;
  b.width = 1;
  b.height = 1;
  b.data = {1, 2, 3, 0};
  const Bytes file = b.File();
  // Skips the 14-byte file header. The span only points into the vector, so the file is kept in a
  // named variable rather than passed as a temporary.
  const DibResult r = ReadPackedDib(std::span<const uint8_t>(file).subspan(14));
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.picture->pixels, (std::vector<uint32_t>{0x030201}));
}

struct Malformed {
  std::string name;
  Bmp bmp;
  std::string error;  // a part of the expected message
};

// Sixteen zero bytes are exactly the two padded 8-byte rows of the default 2×2, 24-bit picture.
// The base is therefore valid, and the change alone accounts for the rejection.
Bmp With(auto change) {
  Bmp b;
  b.data.assign(16, 0);
  change(b);
  return b;
}

TEST(DibReader, MalformedInputsAreRejectedWithAReason) {
  // The base file is 14 + 40 + 16 = 70 bytes: a cut of 56 leaves just the file header, and a cut
  // of 40 leaves 16 bytes of the info header. In TooManyPixels each side is at its own limit and
  // only the product is too large. The overlapping masks 0xF800 and 0x0FE0 share bit 0x0800, while
  // 0x0A00 has a hole between its two bits.
  const std::vector<Malformed> cases{
      {"HeaderSize", With([](Bmp& b) { b.header_size = 20; }), "header size 20"},
      {"Planes", With([](Bmp& b) { b.planes = 2; }), "planes is 2"},
      {"BitCount", With([](Bmp& b) { b.bits = 7; }), "bit count 7"},
      {"ZeroWidth", With([](Bmp& b) { b.width = 0; }), "outside 1..16384"},
      {"NegativeWidth", With([](Bmp& b) { b.width = -5; }), "outside"},
      {"TooWide", With([](Bmp& b) { b.width = 16385; }), "outside"},
      {"MinimumHeight", With([](Bmp& b) { b.height = INT32_MIN; }), "outside"},
      {"TooManyPixels", With([](Bmp& b) { b.width = 16384, b.height = 16384; }), "over the limit"},
      {"PaletteTooLarge", With([](Bmp& b) { b.bits = 4, b.colors_used = 17; }), "too large for 4 bits"},
      {"PaletteHuge", With([](Bmp& b) { b.bits = 8, b.colors_used = 0x80000010; }), "too large"},
      {"PaletteCut", With([](Bmp& b) { b.bits = 8, b.data.clear(); }), "colour table runs past"},
      {"PixelsCut", With([](Bmp& b) { b.cut = 1; }), "cut short"},
      {"OffsetPastEnd", With([](Bmp& b) { b.offset_fix = 1000; }), "past the end"},
      {"OffsetInsideHeader", With([](Bmp& b) { b.offset_fix = -4; }), "inside the header"},
      {"FileHeaderOnly", With([](Bmp& b) { b.cut = 56; }), "header is missing"},
      {"InfoHeaderCut", With([](Bmp& b) { b.cut = 40; }), "cut short"},
      {"Rle8WrongDepth", With([](Bmp& b) { b.compression = 1; }), "RLE8"},
      {"Rle4WrongDepth", With([](Bmp& b) { b.bits = 8, b.compression = 2, b.palette.assign(256, 0); }), "RLE4"},
      {"TopDownRle", With([](Bmp& b) { b.bits = 8, b.compression = 1, b.height = -2, b.palette.assign(256, 0); }),
       "top-down"},
      {"Jpeg", With([](Bmp& b) { b.compression = 4; }), "JPEG"},
      {"UnknownCompression", With([](Bmp& b) { b.compression = 9; }), "compression 9"},
      {"BitFieldsOn24Bits", With([](Bmp& b) { b.compression = 3, b.masks = {1, 2, 4}; }), "16 or 32"},
      {"MasksOverlap", With([](Bmp& b) { b.bits = 16, b.compression = 3, b.masks = {0xF800, 0x0FE0, 0x1F}; }),
       "overlap"},
      {"MaskWithGap", With([](Bmp& b) { b.bits = 16, b.compression = 3, b.masks = {0xF000, 0x0A00, 0x1F}; }),
       "one run"},
      {"MaskPast16Bits", With([](Bmp& b) { b.bits = 16, b.compression = 3, b.masks = {0xF0000, 0x0F00, 0xF}; }),
       "past 16 bits"},
      {"MasksAllEmpty", With([](Bmp& b) { b.bits = 32, b.compression = 3, b.masks = {0, 0, 0}; }), "empty"},
      {"MasksCut", With([](Bmp& b) { b.bits = 32, b.compression = 3, b.data.clear(); }), "masks are cut short"},
      {"CoreHeader32Bits", With([](Bmp& b) { b.header_size = 12, b.bits = 32; }), "core header"},
  };
  for (const Malformed& c : cases) {
    const DibResult r = ReadDib(c.bmp.File());
    EXPECT_FALSE(r) << c.name;
    // Matching a part of the message shows that the file failed for the intended reason and not at
    // some earlier check.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.name;
  }
}

// Four columns, two rows and four colours by default, so the cases below can be counted by hand.
Bytes Rle8(const Bytes& data, int width = 4, int height = 2) {
  Bmp b;
  b.bits = 8;
  b.compression = 1;
  b.width = width;
  b.height = height;
  b.palette.assign(4, 0);
  b.colors_used = 4;
  b.data = data;
  return b.File();
}

TEST(DibReader, CorruptRleStopsAtThePictureEdges) {
  // Each stream breaks one limit of the 4×2 picture. A run or literal of 5 overruns the row, two
  // row ends leave no row for the next run, and a move of 9 columns leaves the picture. LiteralCut
  // promises four bytes and has two, MoveCut lacks its second distance, and NoEndMark fills a row
  // correctly but then just stops.
  const struct {
    std::string name;
    Bytes data;
    std::string error;
  } cases[] = {
      {"RunPastRow", {5, 1, 0, 1}, "past the end of a row"},
      {"RunPastLastRow", {0, 0, 0, 0, 1, 1, 0, 1}, "past the last row"},
      {"LiteralPastRow", {0, 5, 1, 1, 1, 1, 1, 0, 0, 1}, "past the end of a row"},
      {"LiteralCut", {0, 4, 1, 1}, "ends inside a run of literal"},
      {"MoveOutside", {0, 2, 9, 0, 0, 1}, "leaves the picture"},
      {"MoveCut", {0, 2, 1}, "ends inside a move"},
      {"NoEndMark", {4, 1}, "without an end-of-picture mark"},
      {"Empty", {}, "without an end-of-picture mark"},
  };
  for (const auto& c : cases) {
    const DibResult r = ReadDib(Rle8(c.data));
    EXPECT_FALSE(r) << c.name;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(DibReader, EveryTruncationOfAGoodFileIsRejectedCleanly) {
  // Under the sanitizers this also proves that no prefix is over-read.
  Bmp b;
  b.bits = 4;
  b.compression = 2;
  b.width = 6;
  b.height = 2;
  b.palette = {0, 1, 2, 3};
  b.colors_used = 4;
  b.data = {3, 0x12, 0, 0, 0, 3, 0x30, 0x10, 0, 1};
  const Bytes file = b.File();
  // The whole file has to decode, or the rejections below would prove nothing about the cuts. Even
  // losing the last byte, half of the end mark, must be noticed.
  ASSERT_TRUE(ReadDib(file));
  for (size_t n = 0; n < file.size(); ++n) {
    // Each prefix gets an allocation of its own length, so a read past it leaves the buffer and
    // the address sanitizer sees it. A view into the full file would hide such a read.
    const Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(ReadDib(prefix)) << n;
  }
}

TEST(DibReader, RandomlyDamagedFilesDecodeOrFailWithAReason) {
  // Under the sanitizers: no damage may lead to a crash or an over-read.
  std::vector<Bytes> seeds;
  {
    Bmp b;
    b.bits = 8;
    b.compression = 1;
    b.width = 6;
    b.height = 3;
    b.colors_used = 4;
    b.palette = {1, 2, 3, 4};
    b.data = {3, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 1, 2, 2, 0, 1};
    seeds.push_back(b.File());
  }
  {
    Bmp b;
    b.header_size = 124;
    b.bits = 16;
    b.compression = 3;
    b.width = 3;
    b.height = -2;
    b.masks = {0xF800, 0x07E0, 0x001F};
    // Three 16-bit pixels take 6 bytes, padded to 8; two rows make 16.
    b.data.assign(16, 0x5A);
    seeds.push_back(b.File());
  }
  // A fixed start value makes each run damage the files in the same way, so a failure can be
  // repeated.
  uint32_t rng = 12345;
  // The low bits of such a generator repeat after short periods, so they are shifted out before
  // the modulo is taken.
  auto next = [&rng] { return rng = rng * 1103515245u + 12345u, rng >> 8; };
  for (const Bytes& seed : seeds) {
    ASSERT_TRUE(ReadDib(seed));
    for (int round = 0; round < 3000; ++round) {
      Bytes f = seed;
      const int flips = 1 + static_cast<int>(next() % 4);
      // A write can hit the same place twice or put back the value already there, so a damaged
      // file may still be good and both outcomes are accepted below.
      for (int k = 0; k < flips; ++k) f[next() % f.size()] = static_cast<uint8_t>(next());
      const DibResult r = ReadDib(f);
      if (r) {
        // Damage to the dimensions may still decode, but the pixel count has to agree with
        // whatever size is reported.
        EXPECT_EQ(r.picture->width, r.info.width);
        EXPECT_EQ(static_cast<size_t>(r.picture->width) * r.picture->height, r.picture->pixels.size());
      } else {
        EXPECT_FALSE(r.error.empty());
      }
    }
  }
}

}  // namespace
}  // namespace platform::image
