// Texts the window system draws itself: caption titles and message-box
// lines, in the system's dialog font.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font/font.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/surface.h"
#include "platform/text/text_out.h"

namespace platform {

namespace {

// Null when no font file can be had; the texts are then left out.
std::shared_ptr<const Font> SystemFont(bool bold) {
  static std::shared_ptr<const Font> fonts[2];
  static bool tried[2] = {false, false};
  const int i = bold ? 1 : 0;
  if (!tried[i]) {
    tried[i] = true;
    FontSpec spec;
    spec.face = "MS Sans Serif";
    spec.height = HeightForPoints(8);
    spec.weight = bold ? 700 : 400;
    fonts[i] = Font::Create(spec);
  }
  return fonts[i];
}

}  // namespace

int SystemTextWidth(std::string_view text1251) {
  if (auto f = SystemFont(false)) return text::TextExtent(*f, text1251).cx;
  return static_cast<int>(text1251.size()) * 7;
}

int SystemTextHeight() {
  if (auto f = SystemFont(false)) return f->Metrics().height;
  return 13;
}

void DrawCaption(Surface& s, const Rect& bar, std::string_view title1251, bool active) {
  (void)active;
  auto font = SystemFont(true);
  if (!font || title1251.empty()) return;
  DeviceContext dc(s);
  dc.SetClipRect({bar.left, bar.top, bar.right - bar.Height(), bar.bottom});
  dc.SelectFont(font);
  dc.SetTextColor(0xFFFFFF);
  dc.SetBackgroundMode(BackgroundMode::Transparent);
  text::TextOut(dc, bar.left + 3, bar.top + (bar.Height() - font->Metrics().height) / 2, title1251);
}

void DrawMessageBoxText(Surface& s, Point at, const std::vector<std::string>& lines, int line_height) {
  auto font = SystemFont(false);
  if (!font) return;
  DeviceContext dc(s);
  dc.SelectFont(font);
  dc.SetTextColor(0x000000);
  dc.SetBackgroundMode(BackgroundMode::Transparent);
  int y = at.y;
  for (const std::string& line : lines) {
    // An '&' marks the button's mnemonic: underline-free here, so drop it.
    std::string shown;
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] != '&' || (i + 1 < line.size() && line[i + 1] == '&')) shown += line[i];
    text::TextOut(dc, at.x, y, shown);
    y += line_height;
  }
}

}  // namespace platform
