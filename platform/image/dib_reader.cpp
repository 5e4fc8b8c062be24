/*
 * Turns the bytes of a bitmap into a 0x00RRGGBB Surface, or into a one-line reason for refusing
 * them. The entry points deal with whatever surrounds the DIB and meet in Decode, which lets
 * ParseHeader fill a Header, finds where the pixel bits start and hands them to DecodeRle or
 * DecodeRows. ParseHeader has to run first: the row loops index by the sizes, masks and colour
 * table it has bounded and check nothing per pixel. Inside, an error travels as an optional
 * string, empty on success, until Fail wraps it in a DibResult.
 */
#include "platform/image/dib_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform::image {
namespace {

constexpr size_t kFileHeaderSize = 14;
// 256 MiB; bounds the buffer ReadDibFile allocates. Spans handed straight to ReadDib are not held
// to it.
constexpr int64_t kMaxFileBytes = int64_t{1} << 28;

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kJpeg = 4, kPng = 5, kAlphaBitFields = 6 };

// Joins single bytes, low one first, so it works at odd addresses and on hosts of either byte
// order. The caller has already checked the range.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  // Widened before shifting: as a plain int, a top byte of 0x80 or more would be shifted into the
  // sign bit.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

// The picture stays empty, so the result tests false; info keeps its defaults even when the header
// had been parsed.
DibResult Fail(std::string why) {
  DibResult r;
  r.error = std::move(why);
  return r;
}

// One colour channel of a bit-field pixel, widened to 8 bits by repeating its
// bits (5 bits abcde give abcdeabc), so full intensity stays 255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  // Mask 0x07E0 gives shift 5 and 6 bits. An empty mask leaves bits at 0, which the call operator
  // must test first, because its widening loop steps by bits and would never end.
  explicit Channel(uint32_t m) : mask(m) {
    if (m) {
      shift = std::countr_zero(m);
      bits = std::popcount(m);
    }
  }
  VELAN_PIXEL_LOOP uint32_t operator()(uint32_t px) const {
    if (!bits) return 0;
    const uint32_t v = (px & mask) >> shift;
    // Wide channels keep their top 8 bits: 10 bits are shifted down by 2.
    if (bits >= 8) return v >> (bits - 8);
    uint32_t out = 0;
    // Lays copies of v side by side from the top bit down, the last one cut off at bit 0. For the
    // 5 bits 10110 (22), pos 3 gives 176 and pos -2 adds 5, so the result is 181.
    for (int pos = 8 - bits;; pos -= bits) {
      out |= pos >= 0 ? v << pos : v >> -pos;
      if (pos <= 0) break;
    }
    return out & 0xFF;
  }
};

// Shifts the mask down to bit 0 and adds one, so that the carry runs through the ones: 0x7C00
// becomes 0x1F + 1 = 0x20, a single bit, while 0x5 + 1 = 6 has two and fails. An empty mask
// passes, so a channel may be absent.
bool Contiguous(uint32_t m) { return m == 0 || std::has_single_bit((m >> std::countr_zero(m)) + 1); }

struct Header {
  DibInfo info;
  uint32_t compression = 0;
  uint32_t colors_used = 0;
  // Red, green, blue, alpha. The alpha mask is read but neither checked nor used for pixels.
  uint32_t masks[4] = {0, 0, 0, 0};
  int palette_entry = 4;  // bytes: 3 in core headers
  size_t tables_end = 0;  // offset, within the DIB, of the end of masks and colour table
};

// Parses and checks the header, masks and colour table positions; data is the DIB.
std::optional<std::string> ParseHeader(std::span<const uint8_t> dib, Header& h) {
  if (dib.size() < 4) return "the picture header is missing";
  const uint32_t hs = U32(dib.data());
  switch (hs) {
    case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: return "unsupported picture header size " + std::to_string(hs);
  }
  // Covers the fixed offsets read below, since each group of fields is read only for header sizes
  // that reach past it.
  if (dib.size() < hs) return "the picture header is cut short";
  const uint8_t* p = dib.data();
  int64_t width = 0, height = 0;
  uint16_t planes = 0, bits = 0;
  // The core header has unsigned 16-bit sides, so such a picture is never top-down, and no
  // compression field, so it stays kRgb.
  if (hs == 12) {
    width = U16(p + 4);
    height = U16(p + 6);
    planes = U16(p + 8);
    bits = U16(p + 10);
    h.palette_entry = 3;
  } else {
    width = I32(p + 4);
    height = I32(p + 8);
    planes = U16(p + 12);
    bits = U16(p + 14);
    // A 16-byte header ends with the bit count; compression and colors_used then keep their zeros,
    // meaning uncompressed with a full colour table.
    if (hs >= 40) {
      h.compression = U32(p + 16);
      h.colors_used = U32(p + 32);
    }
    // The 64-byte OS/2 header is longer than 52 bytes but holds other fields at these offsets.
    if (hs >= 52 && hs != 64) {
      h.masks[0] = U32(p + 40);
      h.masks[1] = U32(p + 44);
      h.masks[2] = U32(p + 48);
    }
    if (hs >= 56 && hs != 64) h.masks[3] = U32(p + 52);
  }
  DibInfo& info = h.info;
  info.header_size = static_cast<int>(hs);
  info.bit_count = bits;
  info.compression = static_cast<int>(h.compression);
  if (planes != 1) return "the number of colour planes is " + std::to_string(planes) + ", not 1";
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return "unsupported bit count " + std::to_string(bits);
  if (hs == 12 && bits > 8 && bits != 24) return "a core header cannot have " + std::to_string(bits) + " bits per pixel";
  // The sides are 64-bit here, so even a height of -2147483648 can be negated without overflow.
  if (height < 0) {
    info.top_down = true;
    height = -height;
  }
  if (width < 1 || width > kMaxDibSide || height < 1 || height > kMaxDibSide)
    return "picture size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1.." +
           std::to_string(kMaxDibSide);
  // Needed besides the limit per side: 16384 x 16384 is 2^28 pixels, sixteen times what is
  // allowed.
  if (width * height > kMaxDibPixels)
    return "picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is over the limit of " +
           std::to_string(kMaxDibPixels);
  info.width = static_cast<int>(width);
  info.height = static_cast<int>(height);

  switch (h.compression) {
    case kRgb: break;
    case kRle8:
      if (bits != 8) return "RLE8 compression needs 8 bits per pixel, not " + std::to_string(bits);
      break;
    case kRle4:
      if (bits != 4) return "RLE4 compression needs 4 bits per pixel, not " + std::to_string(bits);
      break;
    case kBitFields:
    case kAlphaBitFields:
      // The value 3 means something else in this header, and no masks were read from it.
      if (hs == 64) return "OS/2 Huffman and RLE24 compression are not supported";
      if (bits != 16 && bits != 32) return "bit fields need 16 or 32 bits per pixel, not " + std::to_string(bits);
      break;
    case kJpeg: return "JPEG pictures inside a bitmap are not supported";
    case kPng: return "PNG pictures inside a bitmap are not supported";
    default: return "unknown compression " + std::to_string(h.compression);
  }
  // DecodeRle places rows from the bottom up only.
  if (info.top_down && (h.compression == kRle8 || h.compression == kRle4))
    return "a top-down picture cannot be RLE compressed";

  size_t pos = hs;
  // A 40-byte header is followed by its masks, three or four of them; longer headers contain them.
  // Moving pos past them puts the colour table at the right place.
  if (hs == 40 && (h.compression == kBitFields || h.compression == kAlphaBitFields)) {
    const size_t n = h.compression == kBitFields ? 3 : 4;
    if (dib.size() < pos + 4 * n) return "the bit field masks are cut short";
    for (size_t i = 0; i < n; ++i) h.masks[i] = U32(p + pos + 4 * i);
    pos += 4 * n;
  }
  if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
    // A 16-bit pixel has no bits above 0xFFFF for a mask to select.
    const uint64_t limit = bits == 32 ? 0xFFFFFFFFull : 0xFFFFull;
    uint32_t seen = 0;
    for (int i = 0; i < 3; ++i) {
      if (h.masks[i] > limit) return "a bit field mask reaches past " + std::to_string(bits) + " bits";
      if (!Contiguous(h.masks[i])) return "a bit field mask is not one run of bits";
      if (seen & h.masks[i]) return "the bit field masks overlap";
      seen |= h.masks[i];
    }
    // One or two empty masks are accepted and those channels read as 0.
    if (!seen) return "all bit field masks are empty";
  } else if (bits == 16) {
    // The fixed 5-5-5 layout with the top bit unused. It replaces masks that a longer header may
    // have carried, since they count only with bit fields.
    h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
  } else if (bits == 32) {
    h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF;
  }

  // The colour table: every entry a picture of 8 bits or fewer can index,
  // unless colors_used names fewer; larger pictures may carry an unused one.
  uint64_t entries = 0;
  if (bits <= 8) {
    const uint32_t full = 1u << bits;
    if (h.colors_used > full)
      return "colour table of " + std::to_string(h.colors_used) + " entries is too large for " + std::to_string(bits) +
             " bits per pixel";
    // Zero stands for a full table: a 4-bit picture then has 16 entries, 64 bytes at 4 bytes each.
    entries = h.colors_used ? h.colors_used : full;
    info.palette_size = static_cast<int>(entries);
  } else {
    // This table is only stepped over to find the pixels, so palette_size stays 0.
    if (h.colors_used > 65536) return "colour table of " + std::to_string(h.colors_used) + " entries is too large";
    entries = h.colors_used;
  }
  // Summed in 64 bits and compared before narrowing to size_t; PaletteColor relies on this check
  // and tests only the index.
  const uint64_t table_end = pos + entries * static_cast<uint64_t>(h.palette_entry);
  if (table_end > dib.size()) return "the colour table runs past the end of the data";
  h.tables_end = static_cast<size_t>(table_end);
  return std::nullopt;
}

uint32_t PaletteColor(std::span<const uint8_t> dib, size_t table, int entry_size, int entries, uint32_t index) {
  if (index >= static_cast<uint32_t>(entries)) return 0;  // outside the table: black
  const uint8_t* e = dib.data() + table + static_cast<size_t>(index) * entry_size;
  // Entries are stored blue, green, red; a fourth byte, where there is one, is ignored.
  return static_cast<uint32_t>(e[2]) << 16 | static_cast<uint32_t>(e[1]) << 8 | e[0];
}

// Runs the byte pairs as commands that move a pen (x, y) over the picture. put writes without a
// check, so each command that draws tests its row and its full length first. Success needs the
// end-of-picture mark, even when the rows are already full.
std::optional<std::string> DecodeRle(const Header& h, std::span<const uint8_t> dib, size_t table,
                                     std::span<const uint8_t> bits, Surface& out) {
  const DibInfo& info = h.info;
  const bool four = h.compression == kRle4;
  std::vector<uint32_t> palette(static_cast<size_t>(info.palette_size));
  for (int i = 0; i < info.palette_size; ++i)
    palette[i] = PaletteColor(dib, table, h.palette_entry, info.palette_size, static_cast<uint32_t>(i));
  auto color = [&](uint32_t index) { return index < palette.size() ? palette[index] : 0u; };
  int64_t x = 0, y = 0;  // y counts stored rows from the bottom
  size_t i = 0;
  auto put = [&](uint32_t index) {
    // Stored row 0 is the bottom one: with a height of 10 it goes to row 9 of the surface.
    out.Row(info.height - 1 - static_cast<int>(y))[x] = color(index);
    ++x;
  };
  while (true) {
    if (i + 2 > bits.size()) return "RLE data ends without an end-of-picture mark";
    const uint8_t a = bits[i], c = bits[i + 1];
    i += 2;
    if (a > 0) {  // a run of a pixels
      // y may equal the height after the last row's end mark; that is an error only once pixels
      // follow.
      if (y >= info.height) return "RLE data runs past the last row";
      if (x + a > info.width) return "RLE data runs past the end of a row";
      // A 4-bit run alternates the two halves of c, high one first: a = 3 with c = 0x5A draws 5,
      // A, 5.
      for (int k = 0; k < a; ++k) put(four ? (k & 1 ? c & 0x0F : c >> 4) : c);
      continue;
    }
    if (c == 0) {  // end of row
      x = 0;
      ++y;
    } else if (c == 1) {  // end of picture
      return std::nullopt;
    } else if (c == 2) {  // move right and up
      if (i + 2 > bits.size()) return "RLE data ends inside a move";
      x += bits[i];
      y += bits[i + 1];
      i += 2;
      // Resting just past the last column or row is allowed, as an end mark may follow; drawing
      // there is refused by the checks on runs.
      if (x > info.width || y > info.height) return "an RLE move leaves the picture";
    } else {  // c literal pixels, padded to a 16-bit boundary
      // Five 4-bit pixels take 3 bytes and are padded to 4. The padding must be present too,
      // because i steps over it.
      const size_t bytes = four ? (c + 1u) / 2 : c;
      const size_t padded = (bytes + 1) & ~size_t{1};
      if (i + padded > bits.size()) return "RLE data ends inside a run of literal pixels";
      if (y >= info.height) return "RLE data runs past the last row";
      if (x + c > info.width) return "RLE data runs past the end of a row";
      for (int k = 0; k < c; ++k) {
        const uint8_t b = bits[i + (four ? k / 2 : k)];
        put(four ? (k & 1 ? b & 0x0F : b >> 4) : b);
      }
      i += padded;
    }
  }
}

// One row of each depth; the choice of depth is made once per picture.
// The colours of all 256 indices, those past the palette black, so that a row
// needs no check per pixel; for four bits also both pixels of each byte, so
// that a byte is one load and one store.
struct IndexColors {
  uint32_t color[256] = {};
  uint64_t pair[256] = {};
};

VELAN_PIXEL_LOOP void IndexRow(int bits, const uint8_t* s, uint32_t* d, int w, const IndexColors& c) {
  switch (bits) {
    case 1:
      // The highest bit is the leftmost pixel: x = 10 reads byte 1 shifted down by 5.
      for (int x = 0; x < w; ++x) d[x] = c.color[(s[x >> 3] >> (7 - (x & 7))) & 1];
      break;
    case 4: {
      int x = 0;
      // Copies two pixels per byte; memcpy because d + x need not be aligned for 8 bytes. With w =
      // 5 this writes four pixels and the line after the loop takes the high half of byte 2.
      for (; x + 1 < w; x += 2) std::memcpy(d + x, &c.pair[s[x >> 1]], sizeof(uint64_t));
      if (x < w) d[x] = c.color[s[x >> 1] >> 4];
      break;
    }
    default:
      for (int x = 0; x < w; ++x) d[x] = c.color[s[x]];
      break;
  }
}

VELAN_PIXEL_LOOP void MaskedRow(int bits, const uint8_t* s, uint32_t* d, int w, const Channel& r, const Channel& g,
                                const Channel& b) {
  for (int x = 0; x < w; ++x) {
    const uint32_t px = bits == 16 ? U16(s + 2 * x) : U32(s + 4 * x);
    d[x] = r(px) << 16 | g(px) << 8 | b(px);
  }
}

VELAN_PIXEL_LOOP void RgbRow(const uint8_t* s, uint32_t* d, int w) {
  // 24-bit pixels are stored blue, green, red.
  for (int x = 0; x < w; ++x) d[x] = uint32_t{s[3 * x + 2]} << 16 | uint32_t{s[3 * x + 1]} << 8 | s[3 * x];
}

void DecodeRows(const Header& h, std::span<const uint8_t> dib, size_t table, const uint8_t* bits, size_t stride,
                Surface& out) {
  const DibInfo& info = h.info;
  const int w = info.width;
  // Only pictures of 8 bits or fewer index it.
  IndexColors palette;
  // Entries past the palette keep their zero, which is black, so IndexRow can look up whatever
  // byte it meets.
  for (int i = 0; i < std::min(info.palette_size, 256); ++i)
    palette.color[i] = PaletteColor(dib, table, h.palette_entry, info.palette_size, static_cast<uint32_t>(i));
  if (info.bit_count == 4) {
    for (int b = 0; b < 256; ++b) {
      // The high half of the byte is the left pixel. Going through memcpy both here and in
      // IndexRow keeps the two in memory order on hosts of either byte order.
      const uint32_t px[2] = {palette.color[b >> 4], palette.color[b & 0x0F]};
      std::memcpy(&palette.pair[b], px, sizeof px);
    }
  }
  // Built once per picture; only the 16 and 32-bit rows use them.
  const Channel r(h.masks[0]), g(h.masks[1]), b(h.masks[2]);
  for (int y = 0; y < info.height; ++y) {
    const uint8_t* s = bits + static_cast<size_t>(y) * stride;
    uint32_t* d = out.Row(info.top_down ? y : info.height - 1 - y);
    switch (info.bit_count) {
      case 1:
      case 4:
      case 8: IndexRow(info.bit_count, s, d, w, palette); break;
      case 16:
      case 32: MaskedRow(info.bit_count, s, d, w, r, g, b); break;
      case 24: RgbRow(s, d, w); break;
    }
  }
}

// bits_offset: where the bits start within dib, or nothing for "after the tables".
DibResult Decode(std::span<const uint8_t> dib, std::optional<uint64_t> bits_offset) {
  Header h;
  if (auto why = ParseHeader(dib, h)) return Fail(*why);
  // Steps back from the end of the tables to the first entry: with a 40-byte header and 256
  // entries of 4 bytes, 1064 - 1024 = 40. Deeper pictures have palette_size 0 and never use it.
  const size_t table = h.tables_end - static_cast<size_t>(h.info.palette_size) * h.palette_entry;
  uint64_t start = bits_offset.value_or(h.tables_end);
  if (start < h.tables_end) {
    // Some writers store an offset inside the tables; the bits cannot start there.
    return Fail("the pixel data offset " + std::to_string(start) + " lies inside the header or colour table");
  }
  if (start > dib.size()) return Fail("the pixel data offset lies past the end of the file");
  const std::span<const uint8_t> bits = dib.subspan(static_cast<size_t>(start));
  const DibInfo& info = h.info;
  DibResult result;
  result.info = info;
  if (h.compression == kRle4 || h.compression == kRle8) {
    Surface out(info.width, info.height, 0);
    // On failure the partly drawn surface is dropped, not returned.
    if (auto why = DecodeRle(h, dib, table, bits, out)) return Fail(*why);
    result.picture = std::move(out);
    return result;
  }
  // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 words, so
  // 32 bytes.
  const uint64_t stride = (static_cast<uint64_t>(info.width) * info.bit_count + 31) / 32 * 4;
  const uint64_t need = stride * static_cast<uint64_t>(info.height);
  // Compared before the surface is made. RLE data has no size known in advance, so it branches off
  // above and checks as it goes. Surplus bytes are ignored.
  if (need > bits.size())
    return Fail("the pixel data is cut short: " + std::to_string(need) + " bytes needed, " +
                std::to_string(bits.size()) + " present");
  Surface out(info.width, info.height, 0);
  DecodeRows(h, dib, table, bits.data(), static_cast<size_t>(stride), out);
  result.picture = std::move(out);
  return result;
}

}  // namespace

DibResult ReadDib(std::span<const uint8_t> file) {
  if (file.size() < kFileHeaderSize) return Fail("the file is too short for a bitmap file header");
  if (file[0] != 'B' || file[1] != 'M') return Fail("not a bitmap file (no \"BM\" signature)");
  // The file size field, at offset 2, is not consulted; the span's own length counts.
  const uint32_t off = U32(file.data() + 10);
  const std::span<const uint8_t> dib = file.subspan(kFileHeaderSize);
  // An offset of 0 is written by some tools for "right after the tables".
  std::optional<uint64_t> bits;
  if (off != 0) {
    if (off < kFileHeaderSize) return Fail("the pixel data offset " + std::to_string(off) + " lies inside the file header");
    // Rebased from the file to the DIB: file offset 54 becomes 40, right behind a 40-byte header.
    bits = off - kFileHeaderSize;
  }
  return Decode(dib, bits);
}

DibResult ReadDib(const void* data, size_t size) {
  return ReadDib(std::span<const uint8_t>(static_cast<const uint8_t*>(data), size));
}

DibResult ReadPackedDib(std::span<const uint8_t> dib) { return Decode(dib, std::nullopt); }

DibResult ReadDibFile(const std::string& host_path) {
  std::error_code ec;
  // The error_code overloads report failure by returning false, where the others would throw.
  if (!std::filesystem::is_regular_file(host_path, ec))
    return Fail(std::filesystem::exists(host_path, ec) ? "not a file" : "no such file");
  // Opened at the end, so tellg gives the size; the seek back to 0 has to come before the read.
  std::ifstream in(host_path, std::ios::binary | std::ios::ate);
  if (!in) return Fail("cannot open the file");
  const std::streamoff size = in.tellg();
  if (size < 0) return Fail("cannot read the file");
  if (size > kMaxFileBytes) return Fail("the file is too large for a picture");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  // A short read fails here. An empty file reads successfully and is then refused by ReadDib as
  // too short.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return Fail("cannot read the file");
  return ReadDib(bytes);
}

}  // namespace platform::image
