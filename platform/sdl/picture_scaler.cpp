#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// x86-64 processors with wider vectors than SSE2 get code for them, chosen
// as the program runs.
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VELAN_WIDE_VECTORS 1
#endif

namespace platform {

namespace {

// a and b mixed with weight w of b (0..256), channel by channel in two lanes.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const uint32_t g = (((a & 0x00FF00u) * v + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
  return rb | g;
}

// Rows a and b of n pixels mixed with weight w of b (1..255), byte by byte:
// a plain loop that the compiler turns into 16-bit vector multiplies, two or
// four times as wide where the processor has AVX2 or AVX-512.
#if defined(VELAN_WIDE_VECTORS) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
void MixRows(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t* out, int n) {
  const auto* __restrict pa = reinterpret_cast<const uint8_t*>(a);
  const auto* __restrict pb = reinterpret_cast<const uint8_t*>(b);
  auto* __restrict po = reinterpret_cast<uint8_t*>(out);
  const auto wb = static_cast<uint16_t>(w), wa = static_cast<uint16_t>(256 - w);
  const size_t bytes = static_cast<size_t>(n) * sizeof(uint32_t);
  for (size_t i = 0; i < bytes; ++i)
    po[i] = static_cast<uint8_t>(static_cast<uint16_t>(pa[i] * wa + pb[i] * wb) >> 8);
}

// Where host pixel i of n samples a source of m pixels: the source pixel to
// its left and the weight of the next one, by the pixels' middles.
void Sample(int i, int n, int m, int* left, uint32_t* weight) {
  const double u = (i + 0.5) * m / n - 0.5;
  const double f = std::floor(u);
  int l = static_cast<int>(f);
  uint32_t w = static_cast<uint32_t>(std::lround((u - f) * 256.0));
  if (l < 0) {
    l = 0;
    w = 0;
  }
  if (l >= m - 1) {
    l = m - 1;
    w = 0;
  }
  if (w >= 256) {
    ++l;
    w = 0;
  }
  *left = l;
  *weight = w;
}

// Row in stretched over the host columns [from, to) by the columns' taps;
// those before paired have their right source pixel beside the left one.
void StretchRow(const uint32_t* in, int from, int to, int paired, const int* x0, const int* x1, const uint32_t* fx,
                const uint16_t* taps, uint32_t* out) {
  int x = from;
#if defined(__SSE2__)
  // The two source pixels of a host pixel are one 8-byte load, widened to
  // 16-bit channels and weighted in one multiply; its halves are then summed.
  const __m128i zero = _mm_setzero_si128();
  const auto weighted = [&](int i) {
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + x0[i]));
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(taps + 8 * i));
    return _mm_mullo_epi16(_mm_unpacklo_epi8(two, zero), w);
  };
  const auto summed = [](__m128i a, __m128i b) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)), 8);
  };
  for (; x + 4 <= paired; x += 4) {
    const __m128i lo = summed(weighted(x), weighted(x + 1));
    const __m128i hi = summed(weighted(x + 2), weighted(x + 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < to; ++x) out[x] = Mix(in[x0[x]], in[x1[x]], fx[x]);
}

#if defined(VELAN_WIDE_VECTORS)
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

bool HasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return has;
}

// The per-block tables of PictureScaler, from the block of from on.
struct Blocks {
  const uint8_t* take;
  const uint16_t* first;
  const uint16_t* second;
};

// Eight host columns at a time: the left pixels of each four are one
// shuffle of the four source pixels from the first one, the right pixels
// the same shuffle one pixel on, and a + (b - a) * w mixes them in 16-bit
// lanes (exact modulo 2^16, for the sum fits).
__attribute__((target("avx2"))) void StretchBlocks(const uint32_t* in, int from, int to, const int* x0, Blocks t,
                                                  uint32_t* out) {
  const __m256i zero = _mm256_setzero_si256();
  for (int x = from; x < to; x += 8, t.take += 32, t.first += 16, t.second += 16) {
    const uint32_t* l = in + x0[x];
    const uint32_t* h = in + x0[x + 4];
    const __m256i take = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t.take));
    const __m256i left = _mm256_shuffle_epi8(
        _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(h), reinterpret_cast<const __m128i*>(l)), take);
    const __m256i right = _mm256_shuffle_epi8(
        _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(h + 1), reinterpret_cast<const __m128i*>(l + 1)), take);
    __m256i mixed[2];
    for (int k = 0; k < 2; ++k) {
      const __m256i a = k == 0 ? _mm256_unpacklo_epi8(left, zero) : _mm256_unpackhi_epi8(left, zero);
      const __m256i c = k == 0 ? _mm256_unpacklo_epi8(right, zero) : _mm256_unpackhi_epi8(right, zero);
      const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k == 0 ? t.first : t.second));
      const __m256i sum = _mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(c, a), w));
      mixed[k] = _mm256_srli_epi16(sum, 8);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi16(mixed[0], mixed[1]));
  }
}

// Four lots of four pixels, from a, b, c and d.
__attribute__((target("avx512f,avx512bw"))) inline __m512i Quarters(const uint32_t* a, const uint32_t* b,
                                                                    const uint32_t* c, const uint32_t* d) {
  __m512i v = _mm512_castsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)));
  v = _mm512_inserti32x4(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), 1);
  v = _mm512_inserti32x4(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(c)), 2);
  return _mm512_inserti32x4(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d)), 3);
}

// StretchBlocks two blocks at a time, for AVX-512.
__attribute__((target("avx512f,avx512bw"))) void StretchBlockPairs(const uint32_t* in, int from, int to,
                                                                   const int* x0, Blocks t, uint32_t* out) {
  const __m512i zero = _mm512_setzero_si512();
  int x = from;
  for (; x + 16 <= to; x += 16, t.take += 64, t.first += 32, t.second += 32) {
    const uint32_t* q0 = in + x0[x];
    const uint32_t* q1 = in + x0[x + 4];
    const uint32_t* q2 = in + x0[x + 8];
    const uint32_t* q3 = in + x0[x + 12];
    const __m512i take = _mm512_loadu_si512(t.take);
    const __m512i left = _mm512_shuffle_epi8(Quarters(q0, q1, q2, q3), take);
    const __m512i right = _mm512_shuffle_epi8(Quarters(q0 + 1, q1 + 1, q2 + 1, q3 + 1), take);
    __m512i mixed[2];
    for (int k = 0; k < 2; ++k) {
      const __m512i a = k == 0 ? _mm512_unpacklo_epi8(left, zero) : _mm512_unpackhi_epi8(left, zero);
      const __m512i c = k == 0 ? _mm512_unpacklo_epi8(right, zero) : _mm512_unpackhi_epi8(right, zero);
      const __m512i w = _mm512_loadu_si512(k == 0 ? t.first : t.second);
      const __m512i sum = _mm512_add_epi16(_mm512_slli_epi16(a, 8), _mm512_mullo_epi16(_mm512_sub_epi16(c, a), w));
      mixed[k] = _mm512_srli_epi16(sum, 8);
    }
    _mm512_storeu_si512(out + x, _mm512_packus_epi16(mixed[0], mixed[1]));
  }
  StretchBlocks(in, x, to, x0, t, out);
}
#endif

}  // namespace

void PictureScaler::Prepare(const PicturePlacement& p) {
  if (ready_ && p.picture == prepared_.picture && p.shown == prepared_.shown) return;
  prepared_ = p;
  ready_ = true;
  const int w = p.shown.Width();
  x0_.resize(static_cast<size_t>(std::max(w, 0)));
  x1_.resize(x0_.size());
  fx_.resize(x0_.size());
  taps_.resize(x0_.size() * 8);
  paired_ = 0;
  for (size_t i = 0; i < x0_.size(); ++i) {
    Sample(static_cast<int>(i), w, p.picture.cx, &x0_[i], &fx_[i]);
    x1_[i] = std::min(x0_[i] + 1, p.picture.cx - 1);
    std::fill_n(taps_.begin() + static_cast<ptrdiff_t>(8 * i), 4, static_cast<uint16_t>(256 - fx_[i]));
    std::fill_n(taps_.begin() + static_cast<ptrdiff_t>(8 * i + 4), 4, static_cast<uint16_t>(fx_[i]));
    if (x0_[i] + 1 < p.picture.cx) paired_ = static_cast<int>(i) + 1;
  }
  for (std::vector<uint32_t>& row : stretched_) row.resize(x0_.size());
  // A block serves while each half's columns take four source pixels from
  // its first one and the pixel after those four is still in the row.
  take_.clear();
  first_.clear();
  second_.clear();
  blocked_ = 0;
  for (int k = 0; (k + 1) * 8 <= w; ++k) {
    uint8_t take[32];
    uint16_t weights[2][16];
    bool fits = true;
    for (int half = 0; half < 2; ++half) {
      const int base = x0_[static_cast<size_t>(8 * k + 4 * half)];
      fits = fits && base + 4 < p.picture.cx;
      for (int j = 0; j < 4; ++j) {
        const size_t i = static_cast<size_t>(8 * k + 4 * half + j);
        const int d = x0_[i] - base;
        fits = fits && d <= 3;
        for (int c = 0; c < 4; ++c) {
          take[16 * half + 4 * j + c] = static_cast<uint8_t>(4 * std::min(d, 3) + c);
          weights[j / 2][8 * half + 4 * (j % 2) + c] = static_cast<uint16_t>(fx_[i]);
        }
      }
    }
    if (!fits) break;
    take_.insert(take_.end(), take, take + 32);
    first_.insert(first_.end(), weights[0], weights[0] + 16);
    second_.insert(second_.end(), weights[1], weights[1] + 16);
    blocked_ = (k + 1) * 8;
  }
}

void PictureScaler::Stretch(const uint32_t* in, int from, int to, uint32_t* out) const {
#if defined(VELAN_WIDE_VECTORS)
  if (HasAvx2()) {
    const int begin = std::min((from + 7) / 8 * 8, to);
    const int end = std::max(std::min(to, blocked_) / 8 * 8, begin);
    StretchRow(in, from, begin, std::min(begin, paired_), x0_.data(), x1_.data(), fx_.data(), taps_.data(), out);
    const size_t k = static_cast<size_t>(begin / 8);
    const Blocks t{take_.data() + 32 * k, first_.data() + 16 * k, second_.data() + 16 * k};
    if (HasAvx512()) StretchBlockPairs(in, begin, end, x0_.data(), t, out);
    else StretchBlocks(in, begin, end, x0_.data(), t, out);
    from = end;
  }
#endif
  StretchRow(in, from, to, std::min(to, paired_), x0_.data(), x1_.data(), fx_.data(), taps_.data(), out);
}

namespace {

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
  // Bilinear goes across first: each source row is stretched once into the
  // slot of its parity (a host row mixes two neighbouring ones), then each
  // host row mixes two stretched rows straight into dst.
  stretched_row_[0] = stretched_row_[1] = -1;
  const auto stretched = [&](int sy) {
    const int k = sy & 1;
    uint32_t* row = stretched_[k].data();
    if (stretched_row_[k] != sy) {
      Stretch(picture.Row(sy), left, right, row);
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
        const uint32_t* bottom = stretched(std::min(sy + 1, cy - 1));
        MixRows(top + left, bottom + left, fy, out + left, right - left);
      }
    }
  }
}

}  // namespace platform
