#pragma once
// A progress gauge: a sunken bar filled from the left in its colour, with its
// value drawn centred as a label ("%d%%" by default), inverted over the fill.
#include <string>

#include "platform/widgets/control.h"

namespace platform {

class TGauge : public Control {
 public:
  TGauge(Window* parent, std::string_view label_format = "%d%%", int id = -1, int x = 0, int y = 0, int w = 0,
         int h = 0);
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;

  void SetRange(int min, int max);
  void SetValue(int value);  // kept within the range
  int GetValue() const { return value_; }
  void SetColor(uint32_t c) {
    color_ = c;
    Invalidate(false);
  }
  // The label as drawn now: the format with the value's percentage.
  std::string Label() const;

 private:
  std::string format_;
  int min_ = 0, max_ = 100, value_ = 0;
  uint32_t color_ = 0x000080;
};

}  // namespace platform
