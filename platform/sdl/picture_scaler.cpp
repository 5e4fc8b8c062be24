#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// x86-64 processors with AVX2 get code for it, chosen as the program runs.
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VELAN_WIDE_VECTORS 1
#endif

namespace platform {

namespace {

// Two pixels mix channel by channel as (a * wa + b * wb + 64) >> 7 with
// wa + wb = 128: what pmaddubsw and a rounding pmulhrsw give, so that the
// vector code and the code by pixel draw the same bytes.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb) {
  const uint32_t even = (((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb + 0x400040u) >> 7) & 0xFF00FFu;
  const uint32_t odd = ((((a >> 8) & 0xFF00FFu) * wa + ((b >> 8) & 0xFF00FFu) * wb + 0x400040u) >> 7) & 0xFF00FFu;
  return even | (odd << 8);
}

// Rows a and b of n pixels mixed with weight wb of b (1..127) into out: a
// plain loop that the compiler turns into vectors, the processor's widest.
#if defined(VELAN_WIDE_VECTORS) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
void MixRows(const uint32_t* a, const uint32_t* b, uint32_t wb, uint32_t* out, int n) {
  const auto* __restrict pa = reinterpret_cast<const uint8_t*>(a);
  const auto* __restrict pb = reinterpret_cast<const uint8_t*>(b);
  auto* __restrict po = reinterpret_cast<uint8_t*>(out);
  const auto wbb = static_cast<uint16_t>(wb), wab = static_cast<uint16_t>(128 - wb);
  const size_t bytes = static_cast<size_t>(n) * sizeof(uint32_t);
  for (size_t i = 0; i < bytes; ++i)
    po[i] = static_cast<uint8_t>(static_cast<uint16_t>(pa[i] * wab + pb[i] * wbb + 64) >> 7);
}

// Where host pixel i of n samples a source of m pixels: the source pixel to
// its left and the weight of the next one (0..127), by the pixels' middles.
void Sample(int i, int n, int m, int* left, uint32_t* weight) {
  const double u = (i + 0.5) * m / n - 0.5;
  const double f = std::floor(u);
  int l = static_cast<int>(f);
  uint32_t w = static_cast<uint32_t>(std::lround((u - f) * 128.0));
  if (l < 0) {
    l = 0;
    w = 0;
  }
  if (l >= m - 1) {
    l = m - 1;
    w = 0;
  }
  if (w >= 128) {
    ++l;
    w = 0;
  }
  *left = l;
  *weight = w;
}

// Host columns go in blocks of eight, one AVX2 vector of pixels.
constexpr int kBlock = 8;

// PictureScaler's per-column and per-block tables.
struct Columns {
  const int* left;
  const int* right;
  const uint8_t* weight;  // of the right pixel
  const uint8_t* table;   // per block: 16 permutation words, then 64 weight bytes
  const uint8_t* vector_block;
};

// Host columns [from, to) of a row stretched pixel by pixel.
void StretchByPixel(const uint32_t* in, int from, int to, const Columns& t, uint32_t* out) {
  for (int i = from; i < to; ++i) out[i] = Mix(in[t.left[i]], in[t.right[i]], 128u - t.weight[i], t.weight[i]);
}

bool vectors_allowed = true;

#if defined(VELAN_WIDE_VECTORS)
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has && vectors_allowed;
}

// A block of host columns: the eight source pixels from base (those past
// the row's end not read), permuted into the left and the right pixel of
// each column, interleaved, mixed by pmaddubsw with the weight bytes and
// rounded down to bytes. The interleave and the pack work per 128-bit lane
// and undo each other: the pixels come out in their order.
__attribute__((target("avx2"))) inline void StretchBlock(const uint32_t* base, int pixels, const uint32_t* perm,
                                                        const uint8_t* taps, uint32_t* out) {
  __m256i src;
  if (pixels >= 8) {
    src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base));
  } else {
    const __m256i in_row = _mm256_cmpgt_epi32(_mm256_set1_epi32(pixels), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    src = _mm256_maskload_epi32(reinterpret_cast<const int*>(base), in_row);
  }
  const __m256i round = _mm256_set1_epi16(256);
  const __m256i l = _mm256_permutevar8x32_epi32(src, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(perm)));
  const __m256i r = _mm256_permutevar8x32_epi32(src, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(perm + 8)));
  const __m256i lo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(l, r),
                                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps)));
  const __m256i hi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(l, r),
                                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps + 32)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      _mm256_packus_epi16(_mm256_mulhrs_epi16(lo, round), _mm256_mulhrs_epi16(hi, round)));
}

// Blocks [from, to) of a row of width pixels; those that the vectors cannot
// take (a picture shown smaller) go by pixel.
__attribute__((target("avx2"))) void StretchBlocks(const uint32_t* in, int width, int from, int to, Columns c,
                                                  uint32_t* out) {
  const int* const left = c.left;
  const uint8_t* const vector_block = c.vector_block;
  const uint8_t* table = c.table + 128 * static_cast<size_t>(from);
  for (int k = from; k < to; ++k, table += 128) {
    const int first = k * 8, base = left[first];
    if (vector_block[k])
      StretchBlock(in + base, width - base, reinterpret_cast<const uint32_t*>(table), table + 64, out + first);
    else StretchByPixel(in, first, first + 8, c, out);
  }
}

// Pixels [from, to) of rows a and b mixed with weight wb of b (1..127), in
// whole vectors; returns where it stopped.
__attribute__((target("avx2"))) int MixRowsAvx2(const uint32_t* a, const uint32_t* b, uint32_t wb, uint32_t* out,
                                                int from, int to) {
  const __m256i w = _mm256_set1_epi16(static_cast<int16_t>((128 - wb) | (wb << 8)));
  const __m256i round = _mm256_set1_epi16(256);
  int x = from;
  for (; x + 8 <= to; x += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
    const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
    const __m256i lo = _mm256_mulhrs_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(p, q), w), round);
    const __m256i hi = _mm256_mulhrs_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(p, q), w), round);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi16(lo, hi));
  }
  return x;
}

#endif

}  // namespace

void PictureScaler::AllowVectors(bool allowed) { vectors_allowed = allowed; }

void PictureScaler::Prepare(const PicturePlacement& p) {
  if (ready_ && p.picture == prepared_.picture && p.shown == prepared_.shown) return;
  prepared_ = p;
  ready_ = true;
  const int n = kBlock;
  const int w = std::max(p.shown.Width(), 0);
  const int blocks = (w + n - 1) / n;
  // The columns past the picture's right edge fill the last block as copies
  // of the last column.
  const size_t padded = static_cast<size_t>(blocks) * static_cast<size_t>(n);
  left_.resize(padded);
  right_.resize(padded);
  weight_.resize(padded);
  for (size_t i = 0; i < padded; ++i) {
    int l = 0;
    uint32_t f = 0;
    Sample(std::min(static_cast<int>(i), w - 1), w, p.picture.cx, &l, &f);
    left_[i] = l;
    // A column on a source pixel takes it twice at half weight: a weight
    // byte is signed for pmaddubsw, and 128 is not one.
    right_[i] = f == 0 ? l : l + 1;
    weight_[i] = static_cast<uint8_t>(f == 0 ? 64 : f);
  }
  // A block goes through vectors while the eight source pixels from its
  // first left pixel hold all its pixels.
  table_.assign(padded * 16, 0);
  vector_block_.assign(static_cast<size_t>(blocks), 0);
  for (int k = 0; k < blocks; ++k) {
    const size_t first = static_cast<size_t>(k) * static_cast<size_t>(n);
    const int base = left_[first];
    uint8_t* entry = table_.data() + 16 * first;
    bool fits = true;
    for (int j = 0; j < n; ++j) {
      const size_t i = first + static_cast<size_t>(j);
      fits = fits && left_[i] >= base && right_[i] - base < n;
      const uint32_t places[2] = {static_cast<uint32_t>(std::clamp(left_[i] - base, 0, n - 1)),
                                  static_cast<uint32_t>(std::clamp(right_[i] - base, 0, n - 1))};
      std::memcpy(entry + 4 * static_cast<size_t>(j), &places[0], 4);
      std::memcpy(entry + 4 * static_cast<size_t>(n + j), &places[1], 4);
      // The weight bytes lie as the interleaved pixel bytes do: per 128-bit
      // lane, columns 0, 1 of its four in the block's first half, 2, 3 in
      // the second.
      uint8_t* taps = entry + 8 * n + ((j % 4) < 2 ? 0 : 4 * n) + 16 * (j / 4) + 8 * (j % 2);
      for (int c = 0; c < 4; ++c) {
        taps[2 * c] = static_cast<uint8_t>(128 - weight_[i]);
        taps[2 * c + 1] = weight_[i];
      }
    }
    vector_block_[static_cast<size_t>(k)] = fits ? 1 : 0;
  }
  for (std::vector<uint32_t>& row : stretched_) row.assign(padded, 0);
}

void PictureScaler::Stretch(const uint32_t* in, int from, int to, uint32_t* out) const {
  const Columns c{left_.data(), right_.data(), weight_.data(), table_.data(), vector_block_.data()};
#if defined(VELAN_WIDE_VECTORS)
  if (HasAvx2()) return StretchBlocks(in, prepared_.picture.cx, from, to, c, out);
#endif
  StretchByPixel(in, from * kBlock, to * kBlock, c, out);
}

namespace {

// Pixels [from, to) of rows a and b mixed with weight wb of b (1..127).
void MixPart(const uint32_t* a, const uint32_t* b, uint32_t wb, uint32_t* out, int from, int to) {
  int x = from;
#if defined(VELAN_WIDE_VECTORS)
  if (HasAvx2()) x = MixRowsAvx2(a, b, wb, out, x, to);
#endif
  MixRows(a + x, b + x, wb, out + x, to - x);
}

// The host pixels [from, to) of a side of n that source pixels [a, b) of m
// reach, one source pixel more on each side: a filtered host pixel mixes two.
void Reach(int a, int b, int n, int m, int* from, int* to) {
  m = std::max(m, 1);
  *from = static_cast<int>(std::clamp<int64_t>((int64_t{a} - 1) * n / m - 1, 0, n));
  *to = static_cast<int>(std::clamp<int64_t>((int64_t{b} + 1) * n / m + 2, 0, n));
}

}  // namespace

Rect PictureScaler::HostArea(const PicturePlacement& p, const Rect& changed) {
  int l = 0, r = 0, t = 0, b = 0;
  Reach(changed.left, changed.right, p.shown.Width(), p.picture.cx, &l, &r);
  Reach(changed.top, changed.bottom, p.shown.Height(), p.picture.cy, &t, &b);
  return Rect{l, t, r, b}.Offset(p.shown.left, p.shown.top);
}

void PictureScaler::Draw(const PicturePlacement& p, const Surface& picture, uint32_t* dst, int dst_pitch,
                         const Rect& area) {
  const int w = p.shown.Width(), h = p.shown.Height();
  const int cx = picture.width, cy = picture.height;
  if (w <= 0 || h <= 0 || cx <= 0 || cy <= 0) return;
  const Rect a = area.Intersect(p.shown);
  if (a.IsEmpty()) return;
  // Columns of the shown picture.
  const int left = a.left - p.shown.left, right = a.right - p.shown.left;
  const bool one = w == cx && h == cy;
  const bool whole = !p.filtered && w % cx == 0 && h % cy == 0;
  if (!one && !whole) Prepare(p);
  // Bilinear goes across first: each source row is stretched once, over the
  // blocks that the area touches, into the slot of its parity (a host row
  // mixes two neighbouring ones); then each host row mixes two stretched
  // rows straight into dst.
  const int block_from = left / kBlock, block_to = (right + kBlock - 1) / kBlock;
  stretched_row_[0] = stretched_row_[1] = -1;
  const auto stretched = [&](int sy) {
    const int k = sy & 1;
    uint32_t* row = stretched_[k].data();
    if (stretched_row_[k] != sy) {
      Stretch(picture.Row(sy), block_from, block_to, row);
      stretched_row_[k] = sy;
    }
    return row;
  };
  for (int y = a.top; y < a.bottom; ++y) {
    uint32_t* out = dst + static_cast<ptrdiff_t>(y) * dst_pitch + p.shown.left;
    const int hy = y - p.shown.top;
    if (one) {
      std::memcpy(out + left, picture.Row(hy) + left, static_cast<size_t>(right - left) * sizeof(uint32_t));
    } else if (whole) {
      const int k = w / cx;
      const uint32_t* in = picture.Row(hy / (h / cy));
      for (int x = left; x < right; ++x) out[x] = in[x / k];
    } else {
      int sy = 0;
      uint32_t fy = 0;
      Sample(hy, h, cy, &sy, &fy);
      const uint32_t* top = stretched(sy);
      if (fy == 0) {
        std::memcpy(out + left, top + left, static_cast<size_t>(right - left) * sizeof(uint32_t));
      } else {
        MixPart(top, stretched(std::min(sy + 1, cy - 1)), fy, out, left, right);
      }
    }
  }
}

}  // namespace platform
