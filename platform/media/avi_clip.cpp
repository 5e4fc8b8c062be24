/*
 * Decodes a whole AVI file held in memory into a list of surfaces. ReadAviClip runs a Parser that
 * walks the nested chunks in file order: a stream header says whether the stream is video, its
 * format chunk then fixes size and palette, and the frame chunks after that are decoded one by
 * one. The order matters, as frame chunks met before the format are passed over. A broken rule
 * throws Failure, which ends the parse, so the caller gets a full clip or none.
 */
#include "platform/media/avi_clip.h"

#include "platform/media/byte_reader.h"

namespace platform::media {
namespace {

struct Failure {
  const char* why;
};

struct Format {
  bool found = false;
  int stream = -1;
  int width = 0, height = 0;
  int bpp = 0;
  uint32_t compression = 0;
  std::vector<uint32_t> palette;
};

void ReadFormat(const ByteReader& r, size_t at, size_t size, Format& f) {
  if (size < 40) throw Failure{"video format cut short"};
  uint32_t header = r.U32(at);
  if (header < 40 || header > size) throw Failure{"bad video format header"};
  f.width = r.I32(at + 4);
  f.height = r.I32(at + 8);
  f.bpp = r.U16(at + 14);
  f.compression = r.U32(at + 16);
  uint32_t used = r.U32(at + 32);
  // Only positive heights pass, so the decoders can take rows as stored bottom-up.
  if (f.width <= 0 || f.height <= 0 || f.width > kAviMaxSide || f.height > kAviMaxSide) {
    throw Failure{"bad frame size"};
  }
  bool plain8 = f.bpp == 8 && f.compression == 0;
  bool rle8 = f.bpp == 8 && f.compression == 1;
  bool plain24 = f.bpp == 24 && f.compression == 0;
  if (!plain8 && !rle8 && !plain24) throw Failure{"frames are neither uncompressed nor RLE8"};
  if (f.bpp == 8) {
    // A count of zero means the full 256. Entries follow the header at its stated length, blue
    // byte first, so the hex bytes 10 20 30 00 become 0x302010.
    uint32_t n = used == 0 ? 256 : used;
    if (n > 256) throw Failure{"palette too large"};
    if (header + 4ull * n > size) throw Failure{"palette cut short"};
    f.palette.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
      size_t p = at + header + 4 * i;
      f.palette[i] = (uint32_t{r.U8(p + 2)} << 16) | (uint32_t{r.U8(p + 1)} << 8) | r.U8(p);
    }
  }
}

// "01dc" gives 1; an id that does not start with two digits gives -1.
int StreamOf(const ByteReader& r, size_t at) {
  auto digit = [&](size_t i) {
    uint8_t c = r.U8(at + i);
    return c >= '0' && c <= '9' ? c - '0' : -1;
  };
  int a = digit(0), b = digit(1);
  return a < 0 || b < 0 ? -1 : a * 10 + b;
}

class Parser {
 public:
  explicit Parser(std::span<const unsigned char> bytes) : r_(bytes) {}

  AviClip Run() {
    if (!r_.Tag(0, "RIFF") || !r_.Tag(8, "AVI ")) throw Failure{"not an AVI file"};
    uint64_t riff_end = 8ull + r_.U32(4);
    if (riff_end > r_.size()) riff_end = r_.size();  // a short last chunk is tolerated below
    Walk(12, static_cast<size_t>(riff_end), 0);
    if (!format_.found) throw Failure{"no video stream"};
    if (clip_.frames.empty()) throw Failure{"no frames"};
    return std::move(clip_);
  }

 private:
  // The chunks of [at, end); nested lists up to a small depth.
  void Walk(size_t at, size_t end, int depth) {
    if (depth > 4) throw Failure{"lists nested too deep"};
    while (at + 8 <= end) {
      uint32_t size = r_.U32(at + 4);
      size_t body = at + 8;
      if (size > end - body) throw Failure{"chunk runs past its list"};
      if (r_.Tag(at, "LIST")) {
        if (size < 4) throw Failure{"list cut short"};
        // Streams are numbered from 0 in the order of their lists, which is what the two digits of
        // a frame chunk refer to.
        if (r_.Tag(body, "strl")) ++stream_;
        Walk(body + 4, body + size, depth + 1);
      } else if (r_.Tag(at, "avih")) {
        if (size < 40) throw Failure{"main header cut short"};
        clip_.microseconds_per_frame = r_.U32(body);
      } else if (r_.Tag(at, "strh")) {
        if (size < 8) throw Failure{"stream header cut short"};
        current_is_video_ = r_.Tag(body, "vids");
      } else if (r_.Tag(at, "strf")) {
        // Only the first video stream is kept; a later one would change size and palette in
        // mid-clip.
        if (current_is_video_ && !format_.found) {
          ReadFormat(r_, body, size, format_);
          format_.found = true;
          format_.stream = stream_;
          clip_.width = format_.width;
          clip_.height = format_.height;
        }
      } else if (format_.found && StreamOf(r_, at) == format_.stream &&
                 (r_.U8(at + 2) == 'd') && (r_.U8(at + 3) == 'b' || r_.U8(at + 3) == 'c')) {
        Frame(body, size);
      }
      // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
      at = body + size + (size & 1);
    }
  }

  void Frame(size_t at, uint32_t size) {
    if (clip_.frames.size() >= kAviMaxFrames) throw Failure{"too many frames"};
    // Counted before the surface is made, so the limit bounds the memory: at 1024 × 1024 the 64th
    // frame just fits and the 65th fails.
    pixels_ += static_cast<uint64_t>(format_.width) * format_.height;
    if (pixels_ > kAviMaxPixels) throw Failure{"frames too large altogether"};
    // Starts from a copy of the previous frame because RLE8 skips leave the old pixels showing.
    Surface frame = clip_.frames.empty() ? Surface(format_.width, format_.height) : clip_.frames.back();
    // An empty chunk repeats the previous frame.
    if (size > 0) {
      std::span<const unsigned char> data = r_.Sub(at, size);
      if (format_.compression == 1) {
        if (!DecodeRle8(data, format_.palette, frame)) throw Failure{"bad RLE8 frame"};
      } else {
        Plain(data, frame);
      }
    }
    clip_.frames.push_back(std::move(frame));
  }

  void Plain(std::span<const unsigned char> data, Surface& frame) {
    ByteReader d(data);
    // Rows are padded to 4 bytes: 5 pixels of 24 bits need 15 bytes and are stored as 16.
    uint64_t row = ((static_cast<uint64_t>(format_.width) * format_.bpp + 31) / 32) * 4;
    if (!d.Has(0, row * format_.height)) throw Failure{"frame cut short"};
    for (int y = 0; y < format_.height; ++y) {
      size_t base = static_cast<size_t>(row * (format_.height - 1 - y));
      uint32_t* out = frame.Row(y);
      for (int x = 0; x < format_.width; ++x) {
        if (format_.bpp == 8) {
          uint8_t i = d.U8(base + x);
          if (i >= format_.palette.size()) throw Failure{"pixel outside the palette"};
          out[x] = format_.palette[i];
        } else {
          size_t p = base + 3 * static_cast<size_t>(x);
          out[x] = (uint32_t{d.U8(p + 2)} << 16) | (uint32_t{d.U8(p + 1)} << 8) | d.U8(p);
        }
      }
    }
  }

  ByteReader r_;
  AviClip clip_;
  Format format_;
  int stream_ = -1;
  bool current_is_video_ = false;
  uint64_t pixels_ = 0;
};

}  // namespace

bool DecodeRle8(std::span<const unsigned char> data, std::span<const uint32_t> palette, Surface& picture) {
  int x = 0, y = 0;  // y counts from the bottom row
  size_t i = 0;
  auto put = [&](uint8_t index) {
    if (index >= palette.size() || x >= picture.width || y >= picture.height) return false;
    picture.Row(picture.height - 1 - y)[x++] = palette[index];
    return true;
  };
  // Codes come in byte pairs: 03 05 draws three pixels of index 5, 00 00 goes to the start of the
  // next row up, and 00 01 ends the frame.
  while (i + 1 < data.size()) {
    uint8_t count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k) {
        if (!put(value)) return false;
      }
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (i + 1 >= data.size()) return false;
      x += data[i];
      y += data[i + 1];
      i += 2;
      // Standing just past an edge is allowed, since a row end or the end mark may follow; put
      // refuses to draw there.
      if (x > picture.width || y > picture.height) return false;
    } else {
      if (value > data.size() - i) return false;
      for (int k = 0; k < value; ++k) {
        if (!put(data[i + k])) return false;
      }
      // A literal stretch is padded to an even length, so 3 pixels take 4 bytes.
      i += value + (value & 1);
    }
  }
  return true;  // data ended without an end-of-bitmap mark: keep what was drawn
}

// Only Failure is caught; other exceptions, such as a failed allocation, pass to the caller. error
// may be null and is written on failure alone.
std::optional<AviClip> ReadAviClip(std::span<const unsigned char> bytes, std::string* error) {
  try {
    return Parser(bytes).Run();
  } catch (const Failure& f) {
    if (error) *error = f.why;
    return std::nullopt;
  }
}

}  // namespace platform::media
