/*
 * Converts between scroll positions and places on the bar. Lengths and offsets are worked out
 * along one axis, and Along turns them into a vertical or horizontal rectangle.
 */
#include "platform/widgets/scroll_bar_geometry.h"

#include <algorithm>

namespace platform {

// With a page, the last position is the one that shows the final page: 0 to 99 with page 10 gives
// 90. A page larger than the range leaves min.
int ScrollRange::MaxPos() const {
  int m = page > 0 ? max - page + 1 : max;
  return std::max(min, m);
}

int ScrollRange::Clamp(int p) const { return std::clamp(p, min, MaxPos()); }

int ScrollBarGeometry::ArrowLength() const { return std::min(Thickness(), Length() / 2); }

Rect ScrollBarGeometry::Along(int from, int length) const {
  return vertical_ ? Rect{0, from, size_.cx, from + length} : Rect{from, 0, from + length, size_.cy};
}

Rect ScrollBarGeometry::UpArrow() const { return Along(0, ArrowLength()); }
Rect ScrollBarGeometry::DownArrow() const { return Along(Length() - ArrowLength(), ArrowLength()); }

// A page of 10 in a range of 0 to 99 takes 10 of a track of 100; without a page the thumb is as
// long as the bar is thick. It stays at least 8 unless the track is shorter.
int ScrollBarGeometry::ThumbLength(const ScrollRange& r) const {
  int track = TrackLength();
  int span = r.max - r.min + 1;
  int len = r.page > 0 && span > 0 ? static_cast<int>(static_cast<long long>(track) * r.page / span) : Thickness();
  return std::clamp(len, std::min(8, track), track);
}

Rect ScrollBarGeometry::Thumb(const ScrollRange& r) const {
  int track = TrackLength();
  int len = ThumbLength(r);
  // No thumb when the track is too short or there is nothing to scroll; the second test also keeps
  // the divisor below above zero.
  if (track < 8 || r.MaxPos() <= r.min) return {};
  int room = track - len;
  int offset = static_cast<int>(static_cast<long long>(room) * (r.Clamp(r.pos) - r.min) / (r.MaxPos() - r.min));
  return Along(TrackStart() + offset, len);
}

ScrollPart ScrollBarGeometry::HitTest(Point p, const ScrollRange& r) const {
  if (p.x < 0 || p.y < 0 || p.x >= size_.cx || p.y >= size_.cy) return ScrollPart::None;
  int along = vertical_ ? p.y : p.x;
  if (along < ArrowLength()) return ScrollPart::LineUp;
  if (along >= Length() - ArrowLength()) return ScrollPart::LineDown;
  Rect t = Thumb(r);
  if (t.IsEmpty()) return ScrollPart::None;
  int ts = vertical_ ? t.top : t.left, te = vertical_ ? t.bottom : t.right;
  if (along < ts) return ScrollPart::PageUp;
  if (along >= te) return ScrollPart::PageDown;
  return ScrollPart::Thumb;
}

int ScrollBarGeometry::PositionForThumbAt(int offset, const ScrollRange& r) const {
  int room = TrackLength() - ThumbLength(r);
  if (room <= 0) return r.min;
  offset = std::clamp(offset, 0, room);
  long long span = r.MaxPos() - r.min;
  // Half of room is added to round to the nearest position: with room 50 and span 90, offset 10
  // gives (900 + 25) / 50 = 18.
  return r.min + static_cast<int>((offset * span + room / 2) / room);
}

}  // namespace platform
