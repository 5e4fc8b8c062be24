/*
 * Keeps a value inside a range and paints it as a bar with a centred percentage label. The setters
 * store numbers and ask for a repaint; Paint derives the bar and the label from them afresh. The
 * label is drawn twice at one position, clipped to either side of the fill's end, so its colours
 * swap exactly there, even in the middle of a letter.
 */
#include "platform/widgets/gauge.h"

#include <algorithm>

#include "platform/text/text_out.h"
#include "platform/widgets/look.h"

namespace platform {

TGauge::TGauge(Window* parent, std::string_view format, int id, int x, int y, int w, int h)
    : Control(parent, id), format_(format) {
  attributes.x = x;
  attributes.y = y;
  attributes.width = w;
  attributes.height = h;
}

void TGauge::SetRange(int min, int max) {
  min_ = min;
  // A reversed range shrinks to one point: (10, 5) becomes 10..10. std::clamp needs its lower
  // bound not above the upper one.
  max_ = std::max(min, max);
  value_ = std::clamp(value_, min_, max_);
  Invalidate(false);
}

void TGauge::SetValue(int value) {
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  value_ = value;
  Invalidate(false);
}

std::string TGauge::Label() const {
  // Rounds down: 1 in 0..3 gives 33. A one-point range gives 0 instead of dividing by zero.
  int percent = max_ > min_ ? (value_ - min_) * 100 / (max_ - min_) : 0;
  // The format's one "%d" takes the percentage and "%%" is a percent sign;
  // nothing else of printf is honoured, so a stray "%" cannot misread memory.
  std::string out;
  for (size_t i = 0; i < format_.size(); ++i) {
    if (format_[i] == '%' && i + 1 < format_.size()) {
      if (format_[i + 1] == 'd') {
        out += std::to_string(percent);
        ++i;
        continue;
      }
      if (format_[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += format_[i];
  }
  return out;
}

void TGauge::Paint(DeviceContext& dc, bool, const Rect&) {
  Rect r = GetClientRect();
  dc.FillRect(r, look::kFace);
  DrawSunkenEdge(dc, r);
  Rect in{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  int span = max_ - min_;
  // The product is taken in 64 bits, as width times value can exceed an int. With 200 pixels and
  // 25 of 0..100 the fill is 50.
  int fill = span > 0 ? static_cast<int>(static_cast<long long>(in.Width()) * (value_ - min_) / span) : 0;
  Rect bar{in.left, in.top, in.left + fill, in.bottom};
  dc.FillRect(bar, color_);
  dc.SelectFont(DialogFont());
  std::string label = Label();
  Size ext = text::TextExtent(dc, label);
  int x = in.left + (in.Width() - ext.cx) / 2, y = in.top + (in.Height() - ext.cy) / 2;
  dc.SetBackgroundMode(BackgroundMode::Transparent);
  Rect rest{bar.right, in.top, in.right, in.bottom};
  dc.SetTextColor(color_);
  text::TextOutClipped(dc, x, y, rest, label);
  dc.SetTextColor(look::kFace);
  text::TextOutClipped(dc, x, y, bar, label);
}

}  // namespace platform
