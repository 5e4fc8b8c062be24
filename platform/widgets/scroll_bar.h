#pragma once
// A scroll bar control: range, position, line and page steps, arrow buttons
// that repeat while held, paging in the track, a thumb that can be dragged.
// It moves its own position and tells the parent how (notify::kScroll...).
#include "platform/widgets/control.h"
#include "platform/widgets/scroll_bar_geometry.h"

namespace platform {

class TScrollBar : public Control {
 public:
  TScrollBar(Window* parent, int id, bool vertical = true);
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;

  void SetRange(int min, int max, bool redraw = true);
  int GetRangeMin() const { return range_.min; }
  int GetRangeMax() const { return range_.max; }
  int GetPosition() const { return range_.pos; }
  void SetPosition(int pos, bool redraw = true);
  // Paging steps by PageMagnitude; a page size makes the thumb proportional.
  int LineMagnitude = 1;
  int PageMagnitude = 10;
  void SetPageSize(int page);
  bool IsVertical() const { return vertical_; }
  ScrollPart HeldPart() const { return held_; }

 protected:
  int DialogCode() const override { return dialog_code::kWantArrows; }
  void EvLButtonDown(Point p);
  void EvMouseMove(Point p);
  void EvLButtonUp(Point p);
  void EvKeyDown(int key);
  void EvTimer(int id);

 private:
  ScrollBarGeometry Geometry() const;
  void Step(ScrollPart part);
  void MoveTo(int pos, int code);
  bool vertical_;
  ScrollRange range_{0, 100, 0, 0};
  ScrollPart held_ = ScrollPart::None;
  Point last_mouse_;
  int grab_ = 0;
};

}  // namespace platform
