#pragma once
// The parts of a scroll bar and their places: two arrow buttons as long as the
// bar is thick, the track between them and a thumb whose length shows the page
// against the range (never shorter than 8 pixels).
#include "platform/graphics/geometry.h"

namespace platform {

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollRange {
  int min = 0;
  int max = 100;
  int page = 0;  // 0: a square thumb
  int pos = 0;

  // The largest position: max less the page, plus one when a page is set.
  int MaxPos() const;
  int Clamp(int p) const;
};

class ScrollBarGeometry {
 public:
  ScrollBarGeometry(Size size, bool vertical) : size_(size), vertical_(vertical) {}

  int Thickness() const { return vertical_ ? size_.cx : size_.cy; }
  int Length() const { return vertical_ ? size_.cy : size_.cx; }
  // The arrow buttons are shortened when the bar is too short for both.
  int ArrowLength() const;
  Rect UpArrow() const;
  Rect DownArrow() const;
  // Empty when the track has no room for a thumb.
  Rect Thumb(const ScrollRange& r) const;
  ScrollPart HitTest(Point p, const ScrollRange& r) const;
  // The position for the thumb's leading edge at offset (pixels from the track's start).
  int PositionForThumbAt(int offset, const ScrollRange& r) const;
  int TrackStart() const { return ArrowLength(); }
  int TrackLength() const { return Length() - 2 * ArrowLength(); }
  int ThumbLength(const ScrollRange& r) const;

 private:
  Rect Along(int from, int length) const;
  Size size_;
  bool vertical_;
};

}  // namespace platform
