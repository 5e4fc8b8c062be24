/*
 * Builds rectangle and polygon regions and answers pixel tests on them. Input without area becomes
 * the empty kind, which the tests reject first. A polygon keeps its bounding box in the field that
 * holds a rectangle's bounds, so Contains can turn down distant points early and Intersects can
 * limit its scan.
 */
#include "engine/script_region.h"

#include <algorithm>
#include <climits>

ScriptRegion ScriptRegion::FromRect(const platform::Rect& r) {
  ScriptRegion region;
  if (!r.IsEmpty()) {
    region.kind_ = Kind::Rect;
    region.rect_ = r;
  }
  return region;
}

ScriptRegion ScriptRegion::FromPolygon(std::vector<platform::Point> points, Fill fill) {
  ScriptRegion region;
  if (points.size() >= 3) {
    region.kind_ = Kind::Polygon;
    region.points_ = std::move(points);
    region.fill_ = fill;
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (const auto& p : region.points_) {
      l = std::min(l, p.x);
      t = std::min(t, p.y);
      r = std::max(r, p.x);
      b = std::max(b, p.y);
    }
    // No 1 is added to r and b: a pixel at the largest vertex x has its centre beyond that vertex.
    region.rect_ = {l, t, r, b};
    if (region.rect_.IsEmpty()) region.kind_ = Kind::Empty;
  }
  return region;
}

bool ScriptRegion::Contains(platform::Point p) const {
  switch (kind_) {
    case Kind::Empty:
      return false;
    case Kind::Rect:
      return rect_.Contains(p);
    case Kind::Polygon: {
      if (!rect_.Contains(p)) return false;
      // Pixel centre (x + 0.5, y + 0.5), in doubled coordinates to stay integral.
      long long px = 2LL * p.x + 1, py = 2LL * p.y + 1;
      int winding = 0, crossings = 0;
      size_t n = points_.size();
      for (size_t i = 0; i < n; ++i) {
        long long x0 = 2LL * points_[i].x, y0 = 2LL * points_[i].y;
        long long x1 = 2LL * points_[(i + 1) % n].x, y1 = 2LL * points_[(i + 1) % n].y;
        // Doubled vertices are even and py is odd, so no vertex lies on the test line; level edges
        // are skipped here.
        if ((y0 <= py) == (y1 <= py)) continue;
        // x of the edge at py, compared with px without division.
        long long cross = (x1 - x0) * (py - y0) - (px - x0) * (y1 - y0);
        // The sign flips with the edge's direction. Pixel (1, 1) and the edge (4, 0) to (4, 4)
        // give cross = 40, so the edge is to the right.
        bool right_of_point = y1 > y0 ? cross > 0 : cross < 0;
        if (!right_of_point) continue;
        ++crossings;
        winding += y1 > y0 ? 1 : -1;
      }
      // An outline traced twice the same way gives winding 2 and 2 crossings around a point:
      // inside for Winding, outside for Alternate.
      return fill_ == Fill::Winding ? winding != 0 : (crossings & 1) != 0;
    }
  }
  return false;
}

bool ScriptRegion::IsEmpty() const { return kind_ == Kind::Empty; }

// A flat polygon is Empty but still has its box in rect_, so the kind decides.
platform::Rect ScriptRegion::Bounds() const { return kind_ == Kind::Empty ? platform::Rect{} : rect_; }

bool ScriptRegion::Intersects(const ScriptRegion& other) const {
  if (IsEmpty() || other.IsEmpty()) return false;
  platform::Rect box = Bounds().Intersect(other.Bounds());
  if (box.IsEmpty()) return false;
  if (kind_ == Kind::Rect && other.kind_ == Kind::Rect) return true;
  // Polygons are compared pixel by pixel, so the cost grows with the area of the shared box.
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (Contains({x, y}) && other.Contains({x, y})) return true;
    }
  }
  return false;
}
