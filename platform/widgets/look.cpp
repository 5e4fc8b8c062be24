/*
 * Shared drawing helpers that give the controls one appearance: edges built from one-pixel lines,
 * the dialog font, and text with "&" marks. The edge functions paint only lines and leave the
 * inside to the caller. Measuring and drawing of marked text both go through StripMnemonic, so a
 * width from MnemonicTextWidth matches what DrawMnemonicText draws. MnemonicOf reads the same
 * marks to give the letter for the keyboard.
 */
#include "platform/widgets/look.h"

#include <string>

#include "platform/font/font.h"
#include "platform/text/text_out.h"

namespace platform {

void DrawButtonEdge(DeviceContext& dc, const Rect& r, bool pressed) {
  if (r.Width() < 2 || r.Height() < 2) return;
  if (pressed) {
    dc.FrameRect(r, look::kDarkShadow);
    dc.FrameRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, look::kShadow);
    return;
  }
  auto h = [&](int x0, int x1, int y, uint32_t c) { dc.FillRect({x0, y, x1, y + 1}, c); };
  auto v = [&](int x, int y0, int y1, uint32_t c) { dc.FillRect({x, y0, x + 1, y1}, c); };
  // The light lines stop one pixel short and the black ones, drawn later, run the full length, so
  // the top-right and bottom-left corners come out black.
  h(r.left, r.right - 1, r.top, look::kHighlight);
  v(r.left, r.top, r.bottom - 1, look::kHighlight);
  h(r.left, r.right, r.bottom - 1, look::kDarkShadow);
  v(r.right - 1, r.top, r.bottom, look::kDarkShadow);
  h(r.left + 1, r.right - 1, r.bottom - 2, look::kShadow);
  v(r.right - 2, r.top + 1, r.bottom - 1, look::kShadow);
}

void DrawSunkenEdge(DeviceContext& dc, const Rect& r) {
  // Two lines on each side need at least 4 pixels both ways; a smaller rectangle is left
  // untouched. Callers inset their content by these 2 pixels.
  if (r.Width() < 4 || r.Height() < 4) return;
  auto h = [&](int x0, int x1, int y, uint32_t c) { dc.FillRect({x0, y, x1, y + 1}, c); };
  auto v = [&](int x, int y0, int y1, uint32_t c) { dc.FillRect({x, y0, x + 1, y1}, c); };
  h(r.left, r.right - 1, r.top, look::kShadow);
  v(r.left, r.top, r.bottom - 1, look::kShadow);
  h(r.left + 1, r.right - 2, r.top + 1, look::kDarkShadow);
  v(r.left + 1, r.top + 1, r.bottom - 2, look::kDarkShadow);
  h(r.left, r.right, r.bottom - 1, look::kHighlight);
  v(r.right - 1, r.top, r.bottom, look::kHighlight);
  h(r.left + 1, r.right - 1, r.bottom - 2, look::kFace);
  v(r.right - 2, r.top + 1, r.bottom - 1, look::kFace);
}

void DrawEtchedRect(DeviceContext& dc, const Rect& r) {
  if (r.Width() < 2 || r.Height() < 2) {
    // A line: grey with white under it.
    if (r.Height() <= 1) {
      dc.FillRect({r.left, r.top, r.right, r.top + 1}, look::kShadow);
      dc.FillRect({r.left, r.top + 1, r.right, r.top + 2}, look::kHighlight);
    } else {
      dc.FillRect({r.left, r.top, r.left + 1, r.bottom}, look::kShadow);
      dc.FillRect({r.left + 1, r.top, r.left + 2, r.bottom}, look::kHighlight);
    }
    return;
  }
  // The white frame is shifted by one pixel and drawn first; where the two cross, the grey one
  // covers it.
  dc.FrameRect({r.left + 1, r.top + 1, r.right, r.bottom}, look::kHighlight);
  dc.FrameRect({r.left, r.top, r.right - 1, r.bottom - 1}, look::kShadow);
}

void DrawFocusRect(DeviceContext& dc, const Rect& r) { dc.DottedRect(r, look::kText); }

std::shared_ptr<const Font> DialogFont() {
  // Made on the first call and kept for the whole run, including the screen font used when the
  // face cannot be created.
  static std::shared_ptr<const Font> font = [] {
    FontSpec spec;
    spec.face = "MS Sans Serif";
    spec.height = HeightForPoints(8);
    auto f = Font::Create(spec);
    return f ? f : Font::DefaultScreenFont();
  }();
  return font;
}

unsigned char LowerCase1251(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  // А to Я lie 0x20 below their small letters: 0xC0 becomes 0xE0. Ё is outside that run and has
  // its own line; other bytes are returned unchanged.
  if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 0x20);
  if (c == 0xA8) return 0xB8;  // Ё
  return c;
}

unsigned char MnemonicOf(std::string_view t) {
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] != '&') continue;
    // A doubled mark is skipped as a pair, or its second half would pass for a mark: "A&&B&C"
    // gives "c". A lone "&" at the end marks nothing.
    if (t[i + 1] == '&') {
      ++i;
      continue;
    }
    return LowerCase1251(static_cast<unsigned char>(t[i + 1]));
  }
  return 0;
}

namespace {

// The text without marks, and the index of the marked letter (or npos).
std::string StripMnemonic(std::string_view t, size_t* marked) {
  std::string out;
  *marked = std::string::npos;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '&' && i + 1 < t.size()) {
      // The position is counted in the stripped text: "Save &As" gives "Save As" and 5. Only the
      // first mark counts, though later ones are removed too; a final "&" stays as text.
      if (t[i + 1] != '&' && *marked == std::string::npos) *marked = out.size();
      ++i;
    }
    out += t[i];
  }
  return out;
}

}  // namespace

int MnemonicTextWidth(const DeviceContext& dc, std::string_view t) {
  size_t marked;
  return text::TextExtent(dc, StripMnemonic(t, &marked)).cx;
}

int DrawMnemonicText(DeviceContext& dc, const Rect& rect, std::string_view t, int align, bool vcenter,
                     bool disabled) {
  size_t marked;
  std::string plain = StripMnemonic(t, &marked);
  Size ext = text::TextExtent(dc, plain);
  // Text wider than the rectangle starts left of it when centred or right-aligned, and the
  // clipping cuts it.
  int x = align == 1 ? rect.left + (rect.Width() - ext.cx) / 2 : align == 2 ? rect.right - ext.cx : rect.left;
  int y = vcenter ? rect.top + (rect.Height() - ext.cy) / 2 : rect.top;
  BackgroundMode mode = dc.SetBackgroundMode(BackgroundMode::Transparent);
  uint32_t colour = dc.TextColor();
  auto draw = [&](int dx, int dy, uint32_t c) {
    dc.SetTextColor(c);
    text::TextOutClipped(dc, x + dx, y + dy, rect, plain);
    if (marked != std::string::npos) {
      // The widths up to the letter and up to the one after it give the ends of the underline,
      // which lies one pixel below the baseline.
      std::vector<int> w = text::PrefixWidths(dc, plain);
      int base = y + dy + text::GetTextMetrics(dc).ascent + 1;
      dc.FillRect(Rect{x + dx + w[marked], base, x + dx + w[marked + 1], base + 1}.Intersect(rect), c);
    }
  };
  if (disabled) {
    // White, one pixel down and right, then grey on top: the order makes the text look engraved.
    draw(1, 1, look::kHighlight);
    draw(0, 0, look::kShadow);
  } else {
    draw(0, 0, colour);
  }
  // The caller gets its text colour and background mode back.
  dc.SetTextColor(colour);
  dc.SetBackgroundMode(mode);
  return ext.cx;
}

}  // namespace platform
