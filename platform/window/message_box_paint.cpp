/*
 * Works out the size and layout of a message box and paints it. The box's window wraps its text
 * here, then measures the wrapped lines to size itself and place its buttons. Painting measures
 * those lines again to find the text position but takes the button rectangles from the window, so
 * both steps need the same lines and the same icon choice.
 */
#include "platform/window/message_box_paint.h"

#include <algorithm>

#include "platform/window/message_box_icons.h"

namespace platform {

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = kMessageBoxIconSize;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kFrame = 3;
constexpr int kCaption = 18;

int TextWidth(const std::string& s) {
  std::string shown;
  for (char c : s)
    if (c != '&') shown += c;
  return SystemTextWidth(shown);
}
int LineHeight() { return SystemTextHeight() + 2; }

VELAN_PIXEL_LOOP void Fill(Surface& s, const Rect& r, uint32_t c) {
  // The loop below writes through raw row pointers, so a rectangle reaching past the surface must
  // be clipped first.
  const Rect a = r.Intersect({0, 0, s.width, s.height});
  for (int y = a.top; y < a.bottom; ++y) std::fill(s.Row(y) + a.left, s.Row(y) + a.right, c);
}

}  // namespace

std::vector<std::string> WrapMessageBoxLines(const std::vector<std::string>& lines, int max_width) {
  std::vector<std::string> out;
  for (const std::string& whole : lines) {
    std::string_view rest = whole;
    while (TextWidth(std::string(rest)) > max_width) {
      // Starting at one byte makes each pass take something off rest, so the loop ends even when a
      // single character is wider than max_width.
      size_t fit = 1;
      while (fit < rest.size() && TextWidth(std::string(rest.substr(0, fit + 1))) <= max_width) ++fit;
      const std::string_view head = rest.substr(0, fit);
      // With room for six characters, "aaa bbb" gives head "aaa bb", cut 3 and next 4: "aaa" goes
      // out, the blank is dropped and "bbb" remains. A blank at index 0 is passed over, as it
      // would give an empty line.
      size_t cut = head.find_last_of(' ');
      size_t next = cut == std::string_view::npos ? cut : cut + 1;
      if (cut == std::string_view::npos || cut == 0) {
        cut = head.find_last_of("\\/");
        // The separator stays on the upper line: "C:\dir\file" with nine characters fitting is cut
        // at 7, into "C:\dir\" and "file".
        cut = cut == std::string_view::npos || cut == 0 ? fit : cut + 1;
        next = cut;
      }
      out.emplace_back(rest.substr(0, cut));
      rest = rest.substr(next);
    }
    out.emplace_back(rest);
  }
  return out;
}

int MessageBoxTextLimit(int screen_width, bool icon) {
  // A screen 800 wide gives 600, or 556 beside an icon (32 + 12 less).
  return std::max(120, screen_width * 3 / 4 - (icon ? kIconSize + kMargin : 0));
}

MessageBoxMetrics MeasureMessageBox(const std::vector<std::string>& lines, bool icon, size_t buttons) {
  MessageBoxMetrics m;
  m.line_height = LineHeight();
  int text_w = 0;
  for (const std::string& l : lines) text_w = std::max(text_w, TextWidth(l));
  const int text_h = static_cast<int>(lines.size()) * LineHeight();
  const int icon_w = icon ? kIconSize + kMargin : 0;
  const int buttons_w = static_cast<int>(buttons) * kButtonWidth + (static_cast<int>(buttons) - 1) * kButtonGap;
  const int client_w = std::max({kMargin + icon_w + text_w + kMargin, kMargin + buttons_w + kMargin, 120});
  const int body_h = std::max(text_h, icon ? kIconSize : 0);
  const int client_h = kMargin + body_h + kMargin + kButtonHeight + kMargin;
  m.width = client_w + 2 * kFrame;
  m.height = client_h + 2 * kFrame + kCaption;
  // Text lower than the icon is centred beside it: 15 pixels against 32 start 8 below the margin,
  // at 20.
  m.text = {kMargin + icon_w, kMargin + std::max(0, (body_h - text_h) / 2)};
  int x = (client_w - buttons_w) / 2;
  const int y = kMargin + body_h + kMargin;
  for (size_t i = 0; i < buttons; ++i) {
    m.buttons.push_back({x, y, x + kButtonWidth, y + kButtonHeight});
    x += kButtonWidth + kButtonGap;
  }
  return m;
}

void PaintMessageBox(Surface& s, Point o, const Rect& client, const std::vector<std::string>& lines,
                     MessageBoxIcon icon, const std::vector<MessageBoxWindow::Button>& buttons, int pressed) {
  Fill(s, client.Offset(o.x, o.y), 0xC0C0C0);
  const MessageBoxMetrics m = MeasureMessageBox(lines, icon != MessageBoxIcon::None, buttons.size());
  if (icon != MessageBoxIcon::None) DrawMessageBoxIcon(s, {o.x + kMargin, o.y + kMargin}, icon);
  DrawMessageBoxText(s, {o.x + m.text.x, o.y + m.text.y}, lines, m.line_height);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Rect r = buttons[i].rect.Offset(o.x, o.y);
    const bool down = static_cast<int>(i) == pressed;
    // Each fill covers part of the one before, so their order makes the bevel: black is left at
    // the right and bottom, then the light edge at the left and top, then the inner shadow.
    Fill(s, r, 0x000000);
    Fill(s, {r.left, r.top, r.right - 1, r.bottom - 1}, down ? 0x808080 : 0xFFFFFF);
    Fill(s, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, 0x808080);
    Fill(s, {r.left + 1, r.top + 1, r.right - 2, r.bottom - 2}, 0xC0C0C0);
    const int tw = TextWidth(buttons[i].label);
    DrawMessageBoxText(s, {r.left + (r.Width() - tw) / 2 + (down ? 1 : 0),
                           r.top + (r.Height() - SystemTextHeight()) / 2 + (down ? 1 : 0)},
                       {buttons[i].label}, LineHeight());
  }
}

}  // namespace platform
