/*
 * Builds pixel regions from rectangles and polygons, combines them and answers questions about
 * them. All of it rests on one form: bands sorted from top to bottom without overlap, each with at
 * least one span, its spans sorted and apart. Polygon scans an outline row by row and joins equal
 * rows into bands; Combine cuts two regions into strips and rebuilds the result through Append.
 * Contains searches by halves and Bounds reads the ends, so both depend on that order, and
 * operator== depends on touching equal bands being joined.
 */
#include "platform/graphics/region.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Polygon scans rows -32768 to 32767, which caps its loop at 65536 rows whatever the points say.
constexpr int64_t kRowLimit = 32768;

struct Crossing {
  int64_t x;  // first pixel whose centre lies at or right of the crossing
  int dir;    // +1 edge going down, -1 going up
};

}  // namespace

Region::Region(const Rect& r) {
  if (!r.IsEmpty()) bands_.push_back({r.top, r.bottom, {{r.left, r.right}}});
}

// Bands must come in rising order, as only the last one is looked at. Empty strips are dropped
// here, so no band is ever without spans, which Bounds relies on when it calls front() and back().
void Region::Append(int top, int bottom, std::vector<Span> spans) {
  if (spans.empty() || top >= bottom) return;
  if (!bands_.empty() && bands_.back().bottom == top && bands_.back().spans == spans) {
    bands_.back().bottom = bottom;
    return;
  }
  bands_.push_back({top, bottom, std::move(spans)});
}

Region Region::Polygon(std::span<const Point> points, FillRule rule) {
  Region out;
  const size_t n = points.size();
  if (n < 3) return out;
  int ymin = points[0].y, ymax = points[0].y;
  for (const Point& p : points) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  // Outlines from files may name absurd rows; nothing beyond kRowLimit is ever shown.
  const int64_t first_row = std::max<int64_t>(ymin, -kRowLimit);
  const int64_t end_row = std::min<int64_t>(ymax, kRowLimit);
  std::vector<Crossing> xs;
  // One row's spans, built in place: a band is copied out only where the rows
  // change, as tall outlines repeat the same spans for thousands of rows.
  std::vector<Span> spans;
  for (int64_t y = first_row; y < end_row; ++y) {
    // Row y is sampled at y + 0.5; in doubled units that is 2y + 1, never on a vertex.
    const int64_t yc2 = 2 * y + 1;
    xs.clear();
    // As yc2 is odd and doubled vertex rows are even, a row never meets a vertex: of two edges
    // that meet at a point, each is crossed or missed outright, and none is counted twice. Level
    // edges cross no row centre and would make D zero.
    for (size_t i = 0; i < n; ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % n];
      if (a.y == b.y) continue;
      const bool down = a.y < b.y;
      const Point& lo = down ? a : b;
      const Point& hi = down ? b : a;
      if (yc2 < 2 * int64_t{lo.y} || yc2 > 2 * int64_t{hi.y}) continue;
      // Crossing at x = lo.x + (hi.x - lo.x) * (yc2 - 2 lo.y) / (2 (hi.y - lo.y)) = N / D,
      // in 128 bits since far-away points overflow 64.
      using Wide = __int128;
      const Wide D = 2 * (Wide{hi.y} - lo.y);
      const Wide N = Wide{lo.x} * D + (Wide{hi.x} - lo.x) * (yc2 - 2 * Wide{lo.y});
      // Smallest x with x + 0.5 >= N / D: x = ceil((2N - D) / 2D).
      const Wide num = 2 * N - D, den = 2 * D;
      // Division truncates towards zero, which is already the ceiling for negative values; only a
      // positive remainder needs the extra 1. An upright edge at x = 3, one row high, has D = 2, N
      // = 6, num = 10, den = 4: q = 2, and 8 < 10 makes it 3. At x = -3, num = -14 gives q = -3,
      // which stays.
      const Wide q = num / den;
      const int64_t first = static_cast<int64_t>(q * den < num ? q + 1 : q);
      xs.push_back({first, down ? 1 : -1});
    }
    std::sort(xs.begin(), xs.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    spans.clear();
    int wind = 0;
    int parity = 0;
    // Each crossing decides the stretch up to the next one. With crossings at 0, 2, 8, 10 and
    // directions +1, +1, -1, -1, Winding is inside throughout, and its three touching pieces join
    // into 0 to 10; Alternate gives 0 to 2 and 8 to 10. Crossings at the same x may sort either
    // way, since the empty stretch between them is skipped.
    for (size_t i = 0; i < xs.size(); ++i) {
      wind += xs[i].dir;
      parity ^= 1;
      const bool inside = rule == FillRule::Winding ? wind != 0 : parity != 0;
      if (!inside || i + 1 >= xs.size()) continue;
      const int64_t l = xs[i].x, r = xs[i + 1].x;
      if (l >= r) continue;
      const int li = static_cast<int>(std::clamp<int64_t>(l, INT32_MIN, INT32_MAX));
      const int ri = static_cast<int>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
      if (!spans.empty() && spans.back().right >= li) spans.back().right = std::max(spans.back().right, ri);
      else spans.push_back({li, ri});
    }
    const int top = static_cast<int>(y);
    if (spans.empty()) continue;
    // The same joining rule as in Append, which would take a vector of its own for every row.
    if (!out.bands_.empty() && out.bands_.back().bottom == top && out.bands_.back().spans == spans) {
      out.bands_.back().bottom = top + 1;
    } else {
      out.bands_.push_back({top, top + 1, spans});
    }
  }
  return out;
}

Rect Region::Bounds() const {
  if (bands_.empty()) return {};
  Rect r{bands_.front().spans.front().left, bands_.front().top, bands_.front().spans.back().right,
         bands_.back().bottom};
  for (const Band& b : bands_) {
    r.left = std::min(r.left, b.spans.front().left);
    r.right = std::max(r.right, b.spans.back().right);
  }
  return r;
}

bool Region::Contains(Point p) const {
  // Finds the first band ending below p.y; the point may still lie in a gap above it, hence the
  // check of top. The spans are searched the same way.
  auto band = std::upper_bound(bands_.begin(), bands_.end(), p.y,
                               [](int y, const Band& b) { return y < b.bottom; });
  if (band == bands_.end() || p.y < band->top) return false;
  auto span = std::upper_bound(band->spans.begin(), band->spans.end(), p.x,
                               [](int x, const Span& s) { return x < s.right; });
  return span != band->spans.end() && p.x >= span->left;
}

Region Region::Combine(const Region& a, const Region& b, Op op) {
  // Cut both at every band edge of either, then merge the spans of each strip.
  std::vector<int> ys;
  for (const Region* r : {&a, &b})
    for (const Band& band : r->bands_) {
      ys.push_back(band.top);
      ys.push_back(band.bottom);
    }
  // No band starts or ends inside a strip, so its first row speaks for all its rows. Bands 0 to 10
  // and 5 to 15 give the strips 0 to 5, 5 to 10 and 10 to 15; with equal spans, And keeps the
  // second and Minus the first.
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  static const std::vector<Span> kNone;
  // The index i only moves forward, so calls for one region must come with rising y.
  auto spans_at = [](const Region& r, size_t& i, int y) -> const std::vector<Span>& {
    while (i < r.bands_.size() && r.bands_[i].bottom <= y) ++i;
    return i < r.bands_.size() && r.bands_[i].top <= y ? r.bands_[i].spans : kNone;
  };
  auto keep = [op](bool in_a, bool in_b) {
    switch (op) {
      case Op::And: return in_a && in_b;
      case Op::Or: return in_a || in_b;
      case Op::Minus: return in_a && !in_b;
      case Op::Xor: return in_a != in_b;
    }
    return false;
  };
  Region out;
  size_t ia = 0, ib = 0;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    const int y = ys[k];
    const std::vector<Span>& sa = spans_at(a, ia, y);
    const std::vector<Span>& sb = spans_at(b, ib, y);
    std::vector<int> xs;
    for (const Span& s : sa) xs.insert(xs.end(), {s.left, s.right});
    for (const Span& s : sb) xs.insert(xs.end(), {s.left, s.right});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<Span> spans;
    size_t ja = 0, jb = 0;
    for (size_t m = 0; m + 1 < xs.size(); ++m) {
      const int x = xs[m];
      while (ja < sa.size() && sa[ja].right <= x) ++ja;
      while (jb < sb.size() && sb[jb].right <= x) ++jb;
      const bool in_a = ja < sa.size() && sa[ja].left <= x;
      const bool in_b = jb < sb.size() && sb[jb].left <= x;
      if (!keep(in_a, in_b)) continue;
      // Kept pieces that touch become one span, as equal regions must have equal spans.
      if (!spans.empty() && spans.back().right == x) spans.back().right = xs[m + 1];
      else spans.push_back({x, xs[m + 1]});
    }
    out.Append(y, ys[k + 1], std::move(spans));
  }
  return out;
}

Region Region::Intersect(const Region& o) const { return Combine(*this, o, Op::And); }
Region Region::Union(const Region& o) const { return Combine(*this, o, Op::Or); }
Region Region::Subtract(const Region& o) const { return Combine(*this, o, Op::Minus); }
Region Region::Xor(const Region& o) const { return Combine(*this, o, Op::Xor); }

void Region::Offset(int dx, int dy) {
  for (Band& b : bands_) {
    b.top += dy;
    b.bottom += dy;
    for (Span& s : b.spans) {
      s.left += dx;
      s.right += dx;
    }
  }
}

std::vector<Rect> Region::Rects() const {
  std::vector<Rect> out;
  for (const Band& b : bands_)
    for (const Span& s : b.spans) out.push_back({s.left, b.top, s.right, b.bottom});
  return out;
}

}  // namespace platform
