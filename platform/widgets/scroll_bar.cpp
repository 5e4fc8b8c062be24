/*
 * Turns mouse, timer and key input into moves of one clamped position and sends a notification
 * with each. A press records the part it hit in held_, which then decides what follows: the thumb
 * is dragged by mouse moves, while other parts step at once and repeat on a timer, until the
 * release clears it. The geometry is computed afresh from the client area whenever it is needed.
 */
#include "platform/widgets/scroll_bar.h"

#include "platform/input/virtual_keys.h"
#include "platform/widgets/scroll_bar_paint.h"

namespace platform {
namespace {
constexpr int kRepeatTimer = 1;
}

const ResponseTable TScrollBar::Responses{&Control::Responses,
                                          {
                                              On<&TScrollBar::EvLButtonDown>(MessageId::LButtonDown),
                                              On<&TScrollBar::EvLButtonDown>(MessageId::LButtonDblClk),
                                              On<&TScrollBar::EvMouseMove>(MessageId::MouseMove),
                                              On<&TScrollBar::EvLButtonUp>(MessageId::LButtonUp),
                                              On<&TScrollBar::EvKeyDown>(MessageId::KeyDown),
                                              On<&TScrollBar::EvTimer>(MessageId::Timer),
                                          }};

TScrollBar::TScrollBar(Window* parent, int id, bool vertical) : Control(parent, id), vertical_(vertical) {
  if (vertical) flags |= kControlVertical;
}

void TScrollBar::SetupWindow() {
  Control::SetupWindow();
  // The flags decide here, not the constructor's argument, as they may have changed before the
  // window was set up.
  vertical_ = HasFlag(kControlVertical);
}

ScrollBarGeometry TScrollBar::Geometry() const {
  Rect r = GetClientRect();
  return ScrollBarGeometry({r.Width(), r.Height()}, vertical_);
}

// A max below min collapses the range to min. The position is pulled into the new range without a
// notification.
void TScrollBar::SetRange(int min, int max, bool redraw) {
  range_.min = min;
  range_.max = max < min ? min : max;
  range_.pos = range_.Clamp(range_.pos);
  if (redraw) Invalidate(false);
}

void TScrollBar::SetPosition(int pos, bool redraw) {
  pos = range_.Clamp(pos);
  if (pos == range_.pos) return;
  range_.pos = pos;
  if (redraw) Invalidate(false);
}

void TScrollBar::SetPageSize(int page) {
  range_.page = page < 0 ? 0 : page;
  range_.pos = range_.Clamp(range_.pos);
  Invalidate(false);
}

// Notifies even when clamping leaves the position where it was, as with a line step down at the
// end.
void TScrollBar::MoveTo(int pos, int code) {
  SetPosition(pos);
  Notify(code);
}

void TScrollBar::Step(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp: MoveTo(range_.pos - LineMagnitude, notify::kScrollLineUp); break;
    case ScrollPart::LineDown: MoveTo(range_.pos + LineMagnitude, notify::kScrollLineDown); break;
    case ScrollPart::PageUp: MoveTo(range_.pos - PageMagnitude, notify::kScrollPageUp); break;
    case ScrollPart::PageDown: MoveTo(range_.pos + PageMagnitude, notify::kScrollPageDown); break;
    default: break;
  }
}

void TScrollBar::EvLButtonDown(Point p) {
  ScrollBarGeometry g = Geometry();
  held_ = g.HitTest(p, range_);
  if (held_ == ScrollPart::None) return;
  SetCapture();
  last_mouse_ = p;
  if (held_ == ScrollPart::Thumb) {
    Rect t = g.Thumb(range_);
    // Where in the thumb it was grabbed, so that it doesn't jump under the mouse: a press at 45 on
    // a thumb starting at 40 keeps 5, and a move to 60 asks for a thumb starting at 55.
    grab_ = (vertical_ ? p.y - t.top : p.x - t.left);
  } else {
    Step(held_);
    SetTimer(kRepeatTimer, 300);
  }
  Invalidate(false);
}

void TScrollBar::EvMouseMove(Point p) {
  last_mouse_ = p;
  if (held_ != ScrollPart::Thumb) return;
  ScrollBarGeometry g = Geometry();
  int along = (vertical_ ? p.y : p.x) - grab_ - g.TrackStart();
  int pos = g.PositionForThumbAt(along, range_);
  if (pos != range_.pos) MoveTo(pos, notify::kScrollThumbTrack);
}

void TScrollBar::EvLButtonUp(Point) {
  if (held_ == ScrollPart::None) return;
  ScrollPart was = held_;
  // Cleared before the notifications, so HeldPart() already says None when they are handled.
  held_ = ScrollPart::None;
  KillTimer(kRepeatTimer);
  ReleaseCapture();
  Invalidate(false);
  if (was == ScrollPart::Thumb) Notify(notify::kScrollThumbPosition);
  Notify(notify::kScrollEnd);
}

void TScrollBar::EvTimer(int id) {
  if (id != kRepeatTimer) return DefaultHandling();
  // Paging stops once the thumb has come under the mouse.
  ScrollPart now = Geometry().HitTest(last_mouse_, range_);
  if (now != held_) return;
  // The first repeat waits 300, later ones 50.
  SetTimer(kRepeatTimer, 50);
  Step(held_);
}

void TScrollBar::EvKeyDown(int key) {
  switch (key) {
    case key::kUp:
    case key::kLeft: Step(ScrollPart::LineUp); break;
    case key::kDown:
    case key::kRight: Step(ScrollPart::LineDown); break;
    case key::kPrior: Step(ScrollPart::PageUp); break;
    case key::kNext: Step(ScrollPart::PageDown); break;
    case key::kHome: MoveTo(range_.min, notify::kScrollTop); break;
    // The last reachable position, which a page size above 1 makes smaller than the range's max.
    case key::kEnd: MoveTo(range_.MaxPos(), notify::kScrollBottom); break;
    default: return DefaultHandling();
  }
  Notify(notify::kScrollEnd);
}

void TScrollBar::Paint(DeviceContext& dc, bool, const Rect&) {
  PaintScrollBar(dc, GetClientRect(), vertical_, range_, IsEnabled(), held_);
}

}  // namespace platform
