#pragma once
// Regions: sets of pixels, held as horizontal bands of sorted, disjoint spans.
//
// The pixel rule, used by every operation: pixel (x, y) belongs to a shape when
// its centre (x + 0.5, y + 0.5) lies inside the shape, a centre on a left or
// top edge counting as inside and one on a right or bottom edge as outside. A
// rectangle (l, t, r, b) therefore holds the pixels l <= x < r, t <= y < b,
// and the same rectangle given as a polygon is the same region.
#include <span>
#include <vector>

#include "platform/graphics/geometry.h"

namespace platform {

enum class FillRule {
  Alternate,  // inside where a ray crosses the outline an odd number of times
  Winding,    // inside where the outline winds around the point a non-zero number of times
};

class Region {
 public:
  Region() = default;  // empty
  explicit Region(const Rect& r);
  // The polygon closes itself from the last point back to the first. Rows
  // beyond ±32768 are left out.
  static Region Polygon(std::span<const Point> points, FillRule rule);

  bool IsEmpty() const { return bands_.empty(); }
  // The smallest rectangle holding every pixel; empty (all 0) for an empty region.
  Rect Bounds() const;
  bool Contains(Point p) const;
  bool Contains(int x, int y) const { return Contains(Point{x, y}); }

  Region Intersect(const Region& o) const;
  Region Union(const Region& o) const;
  Region Subtract(const Region& o) const;
  Region Xor(const Region& o) const;
  void Offset(int dx, int dy);

  // Disjoint rectangles covering the region, top to bottom, left to right.
  std::vector<Rect> Rects() const;

  friend bool operator==(const Region&, const Region&) = default;

 private:
  struct Span {
    int left, right;
    friend bool operator==(const Span&, const Span&) = default;
  };
  struct Band {
    int top, bottom;
    std::vector<Span> spans;
    friend bool operator==(const Band&, const Band&) = default;
  };
  enum class Op { And, Or, Minus, Xor };
  static Region Combine(const Region& a, const Region& b, Op op);
  // Appends a band, merging it with the previous one when they touch and agree,
  // so that equal pixel sets always have equal bands.
  void Append(int top, int bottom, std::vector<Span> spans);

  std::vector<Band> bands_;
};

}  // namespace platform
