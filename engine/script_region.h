#pragma once
// The regions that script predicates test: empty, a rectangle, or a polygon
// filled by the winding or the alternate rule. A pixel belongs to a polygon when
// its centre lies inside; a rectangle holds its left and top edges only.
#include <vector>

#include "platform/graphics/geometry.h"

class ScriptRegion {
 public:
  enum class Fill { Winding, Alternate };

  ScriptRegion() = default;
  static ScriptRegion FromRect(const platform::Rect& r);
  static ScriptRegion FromPolygon(std::vector<platform::Point> points, Fill fill);

  bool Contains(platform::Point p) const;
  bool IsEmpty() const;
  // True when some pixel lies in both regions.
  bool Intersects(const ScriptRegion& other) const;
  platform::Rect Bounds() const;

 private:
  enum class Kind { Empty, Rect, Polygon };
  Kind kind_ = Kind::Empty;
  platform::Rect rect_;
  std::vector<platform::Point> points_;
  Fill fill_ = Fill::Winding;
};
