/*
 * Draws word-wrapped labels and builds etched outlines out of narrow child windows. A label's
 * Paint has Lines break the text at the current width each time, so no stored layout can go stale
 * after a resize, and then draws line by line until the bottom edge. AddEtchedOutline measures a
 * title, if there is one, lowers the top edge to suit and leaves the edges to AddStrips; a strip
 * gets its place through its attributes and paints its piece by its kind.
 */
#include "platform/widgets/static_control.h"

#include "platform/text/text_out.h"
#include "platform/widgets/look.h"

namespace platform {
namespace {

// One piece of an etched outline: a strip of the parent, disabled so that
// clicks reach the dialog. kind: 0 top, 1 bottom, 2 left, 3 right, 4 title.
class EdgeStrip : public TWindow {
 public:
  EdgeStrip(Window* parent, Rect r, int kind, std::string_view title = {}) : TWindow(parent, title), kind_(kind) {
    attributes.style = style::kChild | style::kVisible | style::kDisabled;
    attributes.x = r.left;
    attributes.y = r.top;
    attributes.width = r.Width();
    attributes.height = r.Height();
  }
  void GetWindowClass(WindowClass& wc) const override {
    TWindow::GetWindowClass(wc);
    wc.background = Background::LightGrey;
  }
  void Paint(DeviceContext& dc, bool, const Rect&) override {
    Rect r = GetClientRect();
    dc.FillRect(r, look::kFace);
    switch (kind_) {
      case 0:  // top: grey over white, the corners turn down
        dc.FillRect({0, 0, r.right - 1, 1}, look::kShadow);
        dc.FillRect({1, 1, r.right - 2, 2}, look::kHighlight);
        dc.FillRect({r.right - 1, 0, r.right, 2}, look::kHighlight);
        break;
      case 1:  // bottom
        dc.FillRect({0, 0, r.right - 1, 1}, look::kShadow);
        dc.FillRect({0, 1, r.right, 2}, look::kHighlight);
        break;
      case 2:  // left
        dc.FillRect({0, 0, 1, r.bottom}, look::kShadow);
        dc.FillRect({1, 0, 2, r.bottom}, look::kHighlight);
        break;
      case 3:  // right
        dc.FillRect({0, 0, 1, r.bottom}, look::kShadow);
        dc.FillRect({1, 0, 2, r.bottom}, look::kHighlight);
        break;
      default:
        dc.SelectFont(DialogFont());
        dc.SetTextColor(look::kText);
        DrawMnemonicText(dc, {2, 0, r.right, r.bottom}, GetCaption(), 0, false);
        break;
    }
  }

 private:
  int kind_;
};

// Strips along r (the frame's rectangle in the parent's client area).
void AddStrips(Window* parent, const Rect& r, int top) {
  // At most 2 pixels high, r becomes a single strip that is 2 pixels tall whatever r's own height;
  // the next test does the same for a vertical line.
  if (r.Height() <= 2) {  // a horizontal line
    new EdgeStrip(parent, {r.left, r.top, r.right, r.top + 2}, 1);
    return;
  }
  if (r.Width() <= 2) {
    new EdgeStrip(parent, {r.left, r.top, r.left + 2, r.bottom}, 2);
    return;
  }
  new EdgeStrip(parent, {r.left, top, r.right, top + 2}, 0);
  new EdgeStrip(parent, {r.left, r.bottom - 2, r.right, r.bottom}, 1);
  // The side strips fill only the gap between the horizontal ones, so the four do not overlap:
  // with r from 0,0 to 100,50 and top 6 they run from y 8 to 48.
  new EdgeStrip(parent, {r.left, top + 2, r.left + 2, r.bottom - 2}, 2);
  new EdgeStrip(parent, {r.right - 2, top + 2, r.right, r.bottom - 2}, 3);
}

}  // namespace

const ResponseTable TStatic::Responses{&Control::Responses, {On<&TStatic::EvSetFocus>(MessageId::SetFocus)}};

TStatic::TStatic(Window* parent, int id, std::string_view text) : Control(parent, id, text) {}

void TStatic::EvSetFocus() {
  Window* p = Parent();
  if (p == nullptr) return;
  const auto& kids = p->Children();
  size_t me = 0;
  while (me < kids.size() && kids[me] != this) ++me;
  // The search starts behind this control and wraps round, leaving itself out: with 4 children and
  // me = 2 the order is 3, 0, 1. When none qualifies, no focus is handed on.
  for (size_t k = 1; k < kids.size(); ++k) {
    auto* c = dynamic_cast<Control*>(kids[(me + k) % kids.size()]);
    if (c && c->HasFlag(kControlTabStop) && c->IsCreated() && c->IsVisible() && c->IsEnabled()) {
      c->SetFocus();
      return;
    }
  }
}

std::vector<std::string> TStatic::Lines(const DeviceContext& dc) const {
  std::vector<std::string> lines;
  int width = GetClientRect().Width();
  const std::string& t = Text();
  size_t i = 0;
  // The <= lets an empty text, or one ending in a line break, still yield a last empty line.
  while (i <= t.size()) {
    size_t br = t.find('\n', i);
    std::string para = t.substr(i, br == std::string::npos ? std::string::npos : br - i);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    // Word wrap: as many words as fit; a word longer than the line is cut.
    std::string line;
    size_t k = 0;
    while (k < para.size()) {
      size_t sp = para.find(' ', k);
      // The word keeps its trailing space so that k moves past it; the width is measured on a copy
      // without it, so a space at the edge does not force a wrap.
      std::string word = para.substr(k, sp == std::string::npos ? std::string::npos : sp - k + 1);
      std::string trial = line + word;
      std::string trimmed = trial;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      // The word is not consumed when the line is flushed: k stays, and the next pass puts it on
      // the empty line without a width test, which guarantees progress. If "one two" is too wide,
      // "one" is pushed and "two" starts the next line.
      if (!line.empty() && MnemonicTextWidth(dc, trimmed) > width) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        line.clear();
        continue;
      }
      line = trial;
      k += word.size();
    }
    while (!line.empty() && line.back() == ' ' && line.size() > 1) line.pop_back();
    lines.push_back(line);
    if (br == std::string::npos) break;
    i = br + 1;
  }
  return lines;
}

void TStatic::Paint(DeviceContext& dc, bool, const Rect&) {
  Rect r = GetClientRect();
  dc.FillRect(r, look::kFace);
  dc.SelectFont(DialogFont());
  dc.SetTextColor(look::kText);
  int align = HasFlag(kControlCenter) ? 1 : HasFlag(kControlRight) ? 2 : 0;
  int lh = text::GetTextMetrics(dc).height;
  int y = 0;
  for (const std::string& line : Lines(dc)) {
    DrawMnemonicText(dc, {r.left, y, r.right, r.bottom}, line, align, false, !IsEnabled());
    y += lh;
    if (y >= r.bottom) break;
  }
}

void AddEtchedOutline(Window* parent, const Rect& r, std::string_view title) {
  if (title.empty()) {
    AddStrips(parent, r, r.top);
    return;
  }
  DeviceContext measure(1, 1);
  measure.SelectFont(DialogFont());
  int h = text::TextExtent(measure, "A").cy;
  AddStrips(parent, r, r.top + h / 2);
  // The strip is 4 pixels wider than the title, which EdgeStrip draws from x = 2, so 2 pixels stay
  // free on both sides of the text.
  new EdgeStrip(parent, {r.left + 6, r.top, r.left + 6 + MnemonicTextWidth(measure, title) + 4, r.top + h}, 4, title);
}

}  // namespace platform
