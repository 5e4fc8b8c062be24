/*
 * Builds BMP, ICO, CUR, AVI and WAV files as byte vectors in memory, and saves such a vector to
 * disk. Pictures pass through PaletteFor, which picks the colour table, then PixelRows, which
 * packs bottom-up rows against that same table, so the two must be given matching depths. Headers
 * are appended field by field in little-endian order, which makes the order of the Put calls the
 * file layout itself. Sizes known in advance are written directly, while the nested AVI lists get
 * a zero that is patched once their content is in place.
 */
#include "tools/artwork/file_writers.h"

#include <cstdio>
#include <map>

namespace artwork {
namespace {

// Low byte first; bits above the lower 16 are dropped.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}
// Overwrites four bytes that already exist, so the place must have been reserved with Put32 first.
void Patch32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Rounds a row up to a multiple of four bytes: 10 pixels at 1 bit give 4 bytes, and 5 pixels at 24
// bits need 15 and give 16.
int RowBytes(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

int Distance(uint32_t a, uint32_t b) {
  int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

int Nearest(uint32_t c, const std::vector<uint32_t>& palette) {
  int best = 0;
  for (size_t i = 1; i < palette.size(); ++i) {
    // The strict comparison keeps the lower index on a tie. In the black and white palette
    // 0x808080 goes to white, since 127 per channel is closer than 128.
    if (Distance(c, palette[i]) < Distance(c, palette[best])) best = static_cast<int>(i);
  }
  return best;
}

// The palette that a picture is written with at a given depth.
std::vector<uint32_t> PaletteFor(const platform::Surface& s, int bpp) {
  if (bpp == 1) return {0x000000, 0xFFFFFF};
  if (bpp == 4) return std::vector<uint32_t>(kStandardColours, kStandardColours + 16);
  std::vector<uint32_t> pal;
  std::map<uint32_t, int> seen;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      uint32_t c = s.Pixel(x, y) & 0xFFFFFF;
      // Takes the first 256 distinct colours in reading order. Any later colour gets no entry and
      // is matched by Nearest in PixelRows.
      if (!seen.count(c) && pal.size() < 256) {
        seen[c] = static_cast<int>(pal.size());
        pal.push_back(c);
      }
    }
  }
  if (pal.empty()) pal.push_back(0);
  return pal;
}

// Bottom-up pixel rows of a picture, without any header.
Bytes PixelRows(const platform::Surface& s, int bpp, const std::vector<uint32_t>& pal) {
  Bytes out;
  int rb = RowBytes(s.width, bpp);
  std::map<uint32_t, int> index;
  // emplace keeps the first index of a repeated colour, so black entries added as padding do not
  // displace an earlier black.
  for (size_t i = 0; i < pal.size(); ++i) index.emplace(pal[i], static_cast<int>(i));
  for (int y = s.height - 1; y >= 0; --y) {
    Bytes row(rb, 0);
    for (int x = 0; x < s.width; ++x) {
      uint32_t c = s.Pixel(x, y) & 0xFFFFFF;
      if (bpp == 24) {
        // Colour bytes are stored blue, green, red, the reverse of their order in the 0xRRGGBB
        // value.
        row[x * 3] = c & 0xFF;
        row[x * 3 + 1] = (c >> 8) & 0xFF;
        row[x * 3 + 2] = (c >> 16) & 0xFF;
        continue;
      }
      if (bpp == 32) {
        row[x * 4] = c & 0xFF;
        row[x * 4 + 1] = (c >> 8) & 0xFF;
        row[x * 4 + 2] = (c >> 16) & 0xFF;
        row[x * 4 + 3] = 0xFF;
        continue;
      }
      auto it = index.find(c);
      int v = it != index.end() ? it->second : Nearest(c, pal);
      if (bpp == 8) {
        row[x] = static_cast<unsigned char>(v);
      } else if (bpp == 4) {
        // The left pixel of a pair takes the high half of the byte: indices 3 and 10 become 0x3A.
        row[x / 2] |= static_cast<unsigned char>(x % 2 == 0 ? v << 4 : v);
      } else {
        // The leftmost pixel is the top bit, so x = 10 sets 0x20 in byte 1.
        if (v) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

void PutInfoHeader(Bytes& b, int width, int height, int bpp, uint32_t compression, uint32_t image_size,
                   uint32_t colours) {
  // The 40-byte BITMAPINFOHEADER, starting with its own size. A positive height means bottom-up
  // rows, as PixelRows makes them, and 2835 pixels per metre is about 72 dpi.
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(width));
  Put32(b, static_cast<uint32_t>(height));
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(bpp));
  Put32(b, compression);
  Put32(b, image_size);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, colours);
  Put32(b, 0);
}

void PutPalette(Bytes& b, const std::vector<uint32_t>& pal) {
  for (uint32_t c : pal) {
    b.push_back(c & 0xFF);
    b.push_back((c >> 8) & 0xFF);
    b.push_back((c >> 16) & 0xFF);
    b.push_back(0);
  }
}

Bytes WriteIconFile(std::span<const IconImage> images, bool cursor) {
  Bytes dir;
  Put16(dir, 0);
  Put16(dir, cursor ? 2 : 1);
  Put16(dir, static_cast<uint32_t>(images.size()));
  std::vector<Bytes> blobs;
  for (const auto& img : images) {
    const auto& s = img.colours;
    int bpp = img.bits_per_pixel;
    std::vector<uint32_t> pal = bpp <= 8 ? PaletteFor(s, bpp) : std::vector<uint32_t>{};
    // The info header below states 0 colours, which means a full table for the depth, so readers
    // expect all 256 entries before the pixels. The padding also provides black for transparent
    // pixels when the picture has fewer than 256 colours.
    if (bpp == 8) pal.resize(256, 0);
    Bytes blob;
    Bytes xor_rows;
    if (bpp == 32) {
      // Transparent pixels carry alpha 0, the rest 255.
      xor_rows = PixelRows(s, 32, pal);
      int rb = RowBytes(s.width, 32);
      for (int y = 0; y < s.height; ++y) {
        // xor_rows is already bottom-up while the transparency flags are top-down, so the row
        // number is mirrored for the lookup.
        int src_y = s.height - 1 - y;
        for (int x = 0; x < s.width; ++x) {
          if (img.transparent[src_y * s.width + x]) {
            for (int k = 0; k < 4; ++k) xor_rows[y * rb + x * 4 + k] = 0;
          }
        }
      }
    } else {
      // Transparent pixels are black in the colour rows, so the screen shows through.
      platform::Surface copy = s;
      for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
          if (img.transparent[y * s.width + x]) copy.SetPixel(x, y, 0);
        }
      }
      xor_rows = PixelRows(copy, bpp, pal);
    }
    Bytes and_rows;
    // The 1-bit mask follows the colour rows, also bottom-up and padded to four bytes. A set bit
    // keeps the screen pixel.
    int arb = RowBytes(s.width, 1);
    for (int y = s.height - 1; y >= 0; --y) {
      Bytes row(arb, 0);
      for (int x = 0; x < s.width; ++x) {
        if (img.transparent[y * s.width + x]) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
      }
      and_rows.insert(and_rows.end(), row.begin(), row.end());
    }
    // The height is doubled because the format counts colour rows and mask rows together; the
    // directory entry keeps the real height.
    PutInfoHeader(blob, s.width, s.height * 2, bpp, 0,
                  static_cast<uint32_t>(xor_rows.size() + and_rows.size()), 0);
    PutPalette(blob, pal);
    blob.insert(blob.end(), xor_rows.begin(), xor_rows.end());
    blob.insert(blob.end(), and_rows.begin(), and_rows.end());
    blobs.push_back(std::move(blob));
  }
  // Image data starts after the 6-byte header and one 16-byte entry per image, so with two images
  // the first lies at 38. Blobs must be appended in the order of the entries for the running
  // offset to hold.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const auto& img = images[i];
    // One byte cannot hold 256, so the format writes that size as 0.
    dir.push_back(static_cast<unsigned char>(img.colours.width >= 256 ? 0 : img.colours.width));
    dir.push_back(static_cast<unsigned char>(img.colours.height >= 256 ? 0 : img.colours.height));
    // 4 bits give 16 colours and 1 bit gives 2; from 8 bits up the count does not fit and is 0.
    dir.push_back(static_cast<unsigned char>(img.bits_per_pixel <= 4 ? 1 << img.bits_per_pixel : 0));
    dir.push_back(0);
    // The same two fields hold the hot spot in a cursor, but planes and bit depth in an icon.
    if (cursor) {
      Put16(dir, static_cast<uint32_t>(img.hot_x));
      Put16(dir, static_cast<uint32_t>(img.hot_y));
    } else {
      Put16(dir, 1);
      Put16(dir, static_cast<uint32_t>(img.bits_per_pixel));
    }
    Put32(dir, static_cast<uint32_t>(blobs[i].size()));
    Put32(dir, offset);
    offset += static_cast<uint32_t>(blobs[i].size());
  }
  for (const auto& b : blobs) dir.insert(dir.end(), b.begin(), b.end());
  return dir;
}

}  // namespace

const uint32_t kStandardColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

Bytes WriteBmp(const platform::Surface& picture, int bpp) {
  std::vector<uint32_t> pal = bpp <= 8 ? PaletteFor(picture, bpp) : std::vector<uint32_t>{};
  Bytes rows = PixelRows(picture, bpp, pal);
  Bytes b;
  // File header, info header and four bytes per palette entry: a 4-bit picture has its pixels at
  // 14 + 40 + 64 = 118, a 24-bit one at 54.
  uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(pal.size());
  b.push_back('B');
  b.push_back('M');
  Put32(b, offset + static_cast<uint32_t>(rows.size()));
  Put32(b, 0);
  Put32(b, offset);
  PutInfoHeader(b, picture.width, picture.height, bpp, 0, static_cast<uint32_t>(rows.size()),
                static_cast<uint32_t>(pal.size()));
  PutPalette(b, pal);
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

Bytes WriteIco(std::span<const IconImage> images) { return WriteIconFile(images, false); }
Bytes WriteCur(std::span<const IconImage> images) { return WriteIconFile(images, true); }

// Expects width × height palette indices with no row padding, and emits the bottom row first as
// RLE8 requires.
Bytes EncodeRle8(const std::vector<uint8_t>& top_down, int width, int height) {
  Bytes out;
  for (int y = height - 1; y >= 0; --y) {
    const uint8_t* row = top_down.data() + static_cast<size_t>(y) * width;
    int x = 0;
    while (x < width) {
      int run = 1;
      while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
      // Literal stretches need at least three pixels, because counts 0 to 2 after a zero byte are
      // escape codes. A remainder of one or two pixels is therefore written as runs.
      if (run >= 3 || width - x < 3) {
        out.push_back(static_cast<unsigned char>(run));
        out.push_back(row[x]);
        x += run;
        continue;
      }
      // A literal stretch up to the next run of three.
      int lit = 0;
      // For the row 1 2 3 4 4 4 this stops at the first 4 with lit = 3, giving 0 3 1 2 3 0 and
      // then the run 3 4. The first three pixels cannot all be equal here, so lit is at least 1
      // and the outer loop moves on.
      while (x + lit < width && lit < 255) {
        if (x + lit + 2 < width && row[x + lit] == row[x + lit + 1] && row[x + lit] == row[x + lit + 2]) break;
        ++lit;
      }
      // Too short for a literal, so each pixel becomes a run of one.
      if (lit < 3) {
        for (int k = 0; k < lit; ++k) {
          out.push_back(1);
          out.push_back(row[x + k]);
        }
      } else {
        out.push_back(0);
        out.push_back(static_cast<unsigned char>(lit));
        out.insert(out.end(), row + x, row + x + lit);
        // Literal data must end on a 16-bit boundary; the filler is not counted in lit.
        if (lit % 2) out.push_back(0);
      }
      x += lit;
    }
    out.push_back(0);
    out.push_back(y == 0 ? 1 : 0);  // end of line, end of bitmap after the top row
  }
  return out;
}

Bytes WriteAvi(const AviClip& clip) {
  std::vector<Bytes> frames;
  size_t biggest = 0;
  for (const auto& f : clip.frames) {
    Bytes data;
    if (clip.rle8) {
      data = EncodeRle8(f, clip.width, clip.height);
    } else {
      // Uncompressed frames are flipped to bottom-up, with each row padded to four bytes.
      int rb = RowBytes(clip.width, 8);
      data.assign(static_cast<size_t>(rb) * clip.height, 0);
      for (int y = 0; y < clip.height; ++y) {
        for (int x = 0; x < clip.width; ++x) {
          data[static_cast<size_t>(clip.height - 1 - y) * rb + x] = f[static_cast<size_t>(y) * clip.width + x];
        }
      }
    }
    // The largest frame size goes into the headers as the suggested buffer size, so all frames are
    // encoded before any header is written.
    biggest = std::max(biggest, data.size());
    frames.push_back(std::move(data));
  }
  uint32_t n = static_cast<uint32_t>(frames.size());
  std::vector<uint32_t> pal = clip.palette;

  Bytes b;
  PutTag(b, "RIFF");
  // Remembers where the size field is; the zero put there is patched at the end.
  size_t riff_size = b.size();
  Put32(b, 0);
  PutTag(b, "AVI ");

  PutTag(b, "LIST");
  size_t hdrl_size = b.size();
  Put32(b, 0);
  PutTag(b, "hdrl");
  PutTag(b, "avih");
  Put32(b, 56);
  Put32(b, static_cast<uint32_t>(clip.microseconds_per_frame));
  Put32(b, 0);                 // max bytes per second
  Put32(b, 0);                 // padding granularity
  Put32(b, 0x10);              // has an index
  Put32(b, n);
  Put32(b, 0);                 // initial frames
  Put32(b, 1);                 // streams
  Put32(b, static_cast<uint32_t>(biggest));
  Put32(b, static_cast<uint32_t>(clip.width));
  Put32(b, static_cast<uint32_t>(clip.height));
  for (int i = 0; i < 4; ++i) Put32(b, 0);

  PutTag(b, "LIST");
  size_t strl_size = b.size();
  Put32(b, 0);
  PutTag(b, "strl");
  PutTag(b, "strh");
  Put32(b, 56);
  PutTag(b, "vids");
  PutTag(b, clip.rle8 ? "mrle" : "DIB ");
  Put32(b, 0);                 // flags
  Put16(b, 0);                 // priority
  Put16(b, 0);                 // language
  Put32(b, 0);                 // initial frames
  // Frames per second are rate divided by scale: 100000 microseconds per frame give 1000000 /
  // 100000 = 10.
  Put32(b, static_cast<uint32_t>(clip.microseconds_per_frame));  // scale
  Put32(b, 1000000);           // rate
  Put32(b, 0);                 // start
  Put32(b, n);                 // length
  Put32(b, static_cast<uint32_t>(biggest));
  Put32(b, 0xFFFFFFFF);        // quality
  Put32(b, 0);                 // sample size
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, static_cast<uint32_t>(clip.width));
  Put16(b, static_cast<uint32_t>(clip.height));
  PutTag(b, "strf");
  Put32(b, 40 + 4 * static_cast<uint32_t>(pal.size()));
  PutInfoHeader(b, clip.width, clip.height, 8, clip.rle8 ? 1 : 0, static_cast<uint32_t>(biggest),
                static_cast<uint32_t>(pal.size()));
  PutPalette(b, pal);
  // A list size excludes its tag and the size field, hence the extra 4. The stream list is the
  // last item in the header list, so both end here.
  Patch32(b, strl_size, static_cast<uint32_t>(b.size() - strl_size - 4));
  Patch32(b, hdrl_size, static_cast<uint32_t>(b.size() - hdrl_size - 4));

  PutTag(b, "LIST");
  size_t movi_size = b.size();
  Put32(b, 0);
  // Index offsets count from the "movi" tag, not from the file start, so the first frame has
  // offset 4.
  size_t movi_start = b.size();
  PutTag(b, "movi");
  std::vector<std::pair<uint32_t, uint32_t>> index;
  for (const auto& f : frames) {
    index.emplace_back(static_cast<uint32_t>(b.size() - movi_start), static_cast<uint32_t>(f.size()));
    PutTag(b, clip.rle8 ? "00dc" : "00db");
    Put32(b, static_cast<uint32_t>(f.size()));
    b.insert(b.end(), f.begin(), f.end());
    // RIFF chunks start at even offsets. The filler byte is left out of the chunk size and the
    // index, but counts in the size of the enclosing list.
    if (f.size() % 2) b.push_back(0);
  }
  Patch32(b, movi_size, static_cast<uint32_t>(b.size() - movi_size - 4));

  PutTag(b, "idx1");
  Put32(b, 16 * n);
  for (const auto& [off, size] : index) {
    PutTag(b, clip.rle8 ? "00dc" : "00db");
    Put32(b, 0x10);  // key frame
    Put32(b, off);
    Put32(b, size);
  }
  Patch32(b, riff_size, static_cast<uint32_t>(b.size() - 8));
  return b;
}

Bytes WriteWav(std::span<const int16_t> samples, int rate) {
  Bytes b;
  uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  PutTag(b, "RIFF");
  // 36 is 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's header.
  Put32(b, 36 + data);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  // PCM, then one channel. With 16-bit samples this makes 2 bytes per sample frame and rate * 2
  // bytes per second.
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, static_cast<uint32_t>(rate));
  Put32(b, static_cast<uint32_t>(rate * 2));
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, data);
  // The cast keeps the two's complement bits, so -2 is stored as FE FF.
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

bool SaveFile(const std::string& path, const Bytes& bytes) {
  // Everything is written beside the target first and renamed last, so a failed write leaves an
  // earlier file at path as it was.
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so the file is closed even after a short write; it can also report errors
  // from flushing buffered data.
  ok = std::fclose(f) == 0 && ok;
  return ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace artwork
