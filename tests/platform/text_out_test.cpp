/*
 * Checks text measuring and drawing by painting onto small in-memory surfaces and examining the
 * pixels. Drawing tests start from a surface filled with kPaper, draw in kInk, and mostly pass the
 * result to ScanSurface, which counts colours inside a rectangle and reports changes outside it.
 * The measured extents supply the rectangles, so a wrong measurement shows up as a drawing failure
 * too.
 */
#include "platform/text/text_out.h"

#include <gtest/gtest.h>

#include "platform/text/cp1251.h"

namespace platform::text {
namespace {

using namespace platform::text::literals;

// The three colours must stay distinct: a scan tells untouched, glyph and background pixels apart
// by value alone.
constexpr uint32_t kPaper = 0x123456;
constexpr uint32_t kInk = 0x000080;
constexpr uint32_t kBack = 0xFFFFFF;

// Uses EXPECT because gtest's ASSERT macros need a function returning void; if creation fails, the
// null pointer is still returned.
std::shared_ptr<const Font> Arial(bool underline = false) {
  auto f = Font::Create({"Arial Cyr", -16, 400, false, underline});
  EXPECT_TRUE(f);
  return f;
}

// Colours found in r of the context's surface, and whether any pixel outside r changed.
struct Scan {
  int ink = 0, back = 0, paper = 0, other = 0;
  bool outside_touched = false;
};
// A pixel outside r is compared with kPaper alone, so the scan works only on a context that was
// filled with kPaper.
Scan ScanSurface(const DeviceContext& dc, const Rect& r) {
  Scan s;
  for (int y = 0; y < dc.Height(); ++y) {
    for (int x = 0; x < dc.Width(); ++x) {
      uint32_t p = dc.surface().Pixel(x, y);
      if (!r.Contains({x, y})) {
        s.outside_touched |= p != kPaper;
        continue;
      }
      (p == kInk ? s.ink : p == kBack ? s.back : p == kPaper ? s.paper : s.other)++;
    }
  }
  return s;
}

TEST(TextOut, ExtentAndPrefixWidths) {
  auto f = Arial();
  const std::string text = "Кадр W"_cp1251;
  // Entry i is the width of the first i bytes, so n bytes give n + 1 entries, from 0 up to the
  // full width.
  std::vector<int> widths = PrefixWidths(*f, text);
  ASSERT_EQ(widths.size(), text.size() + 1);
  EXPECT_EQ(widths[0], 0);
  for (size_t i = 0; i < text.size(); ++i) {
    // Without the cast, Cyrillic bytes, which lie above 0x7F, would be negative where char is
    // signed.
    EXPECT_EQ(widths[i + 1] - widths[i], f->Advance(static_cast<unsigned char>(text[i]))) << i;
    EXPECT_GT(widths[i + 1], widths[i]) << i;
  }
  EXPECT_EQ(TextExtent(*f, text), (Size{widths.back(), f->Metrics().height}));
  EXPECT_EQ(PrefixWidths(*f, ""), std::vector<int>{0});

  auto mono = Font::Create({"Courier New", -13, 400, false, false});
  ASSERT_TRUE(mono);
  int w = mono->Advance('W');
  // 0xC6 is one Cyrillic letter in cp1251. In a fixed-width font it advances by w like the Latin
  // letters.
  EXPECT_EQ(PrefixWidths(*mono, "ab\xC6"), (std::vector<int>{0, w, 2 * w, 3 * w}));

  DeviceContext dc(10, 10);
  EXPECT_EQ(TextExtent(dc, "x").cy, 16);  // the default screen font
  dc.SelectFont(f);
  EXPECT_EQ(TextExtent(dc, text), TextExtent(*f, text));
  EXPECT_EQ(GetTextMetrics(dc).ascent, f->Metrics().ascent);
}

TEST(TextOut, OpaqueFillsTheCellTransparentOnlyDrawsGlyphs) {
  auto f = Arial();
  const std::string text = "Жук"_cp1251;
  Size ext = TextExtent(*f, text);
  for (BackgroundMode mode : {BackgroundMode::Opaque, BackgroundMode::Transparent}) {
    DeviceContext dc(100, 40, kPaper);
    dc.SelectFont(f);
    dc.SetTextColor(kInk);
    dc.SetBackgroundColor(kBack);
    dc.SetBackgroundMode(mode);
    EXPECT_EQ(TextOut(dc, 7, 5, text), ext.cx);
    // The text cell: its corner is the point given to TextOut, its size the measured extent.
    Scan s = ScanSurface(dc, Rect{7, 5, 7 + ext.cx, 5 + ext.cy});
    EXPECT_FALSE(s.outside_touched);
    EXPECT_GT(s.ink, 20);
    EXPECT_EQ(s.other, 0);  // one bit a pixel: no blended colours
    if (mode == BackgroundMode::Opaque) {
      // An opaque cell is wholly ink or background, so no paper may show through.
      EXPECT_EQ(s.paper, 0);
      EXPECT_GT(s.back, 0);
    } else {
      EXPECT_EQ(s.back, 0);
      EXPECT_GT(s.paper, 0);
    }
  }
}

TEST(TextOut, ClippingOriginAndUnderline) {
  auto f = Arial();
  DeviceContext dc(120, 40, kPaper);
  dc.SelectFont(f);
  dc.SetTextColor(kInk);
  dc.SetBackgroundColor(kBack);
  // The clip starts inside the text's cell and ends long before the text does, so glyphs are cut.
  const Rect clip{10, 8, 30, 14};
  TextOutClipped(dc, 2, 2, clip, "Прервать обучение?"_cp1251);
  Scan s = ScanSurface(dc, clip);
  EXPECT_FALSE(s.outside_touched);
  EXPECT_GT(s.ink, 0);

  // The origin moves the text; the context's clip holds too.
  DeviceContext moved(120, 40, kPaper);
  moved.SelectFont(f);
  moved.SetTextColor(kInk);
  moved.SetBackgroundMode(BackgroundMode::Transparent);
  moved.SetOrigin({20, 10});
  moved.SetClipRect(Rect{0, 0, 15, 40});  // logical: device x 20..35
  TextOut(moved, 0, 0, "WWWW");
  // Origin (20, 10) plus the logical clip gives device x 20 to 35 and y 10 to 50, which the
  // surface ends at 40.
  Scan m = ScanSurface(moved, Rect{20, 10, 35, 40});
  EXPECT_FALSE(m.outside_touched);
  EXPECT_GT(m.ink, 0);

  // Blanks have no pixels of their own: only the underline draws them.
  auto underlined = Arial(true);
  DeviceContext u(60, 30, kPaper);
  u.SetTextColor(kInk);
  u.SetBackgroundMode(BackgroundMode::Transparent);
  u.SelectFont(f);
  TextOut(u, 0, 0, "   ");
  // An empty rectangle turns the scan into a check that nothing at all was drawn. The same surface
  // can then serve for the underlined text.
  EXPECT_FALSE(ScanSurface(u, Rect{}).outside_touched);
  u.SelectFont(underlined);
  int w = TextOut(u, 0, 0, "   ");
  // The two fonts differ only in the underline flag, so the plain font's ascent gives the baseline
  // for both.
  int line = f->Metrics().ascent + underlined->UnderlineOffset();
  for (int x = 0; x < w; ++x) EXPECT_EQ(u.surface().Pixel(x, line), kInk) << x;
  // The first pixel past the returned width must still be paper: the underline ends exactly with
  // the text.
  EXPECT_EQ(u.surface().Pixel(w, line), kPaper);
  Scan us = ScanSurface(u, Rect{0, line, w, line + underlined->UnderlineThickness()});
  EXPECT_FALSE(us.outside_touched);
}

// Drawing the same text into two fresh contexts must give identical pixels, so the second drawing
// may not depend on the first.
TEST(TextOut, SameTextSamePixels) {
  auto f = Font::Create({"Times New Roman Cyr", -21, 700, true, false});
  ASSERT_TRUE(f);
  DeviceContext a(300, 40, kPaper), b(300, 40, kPaper);
  for (DeviceContext* dc : {&a, &b}) {
    dc->SelectFont(f);
    dc->SetTextColor(kInk);
    TextOut(*dc, 3, 4, "Массив матриц.txt"_cp1251);
  }
  EXPECT_EQ(a.surface().pixels, b.surface().pixels);
}

}  // namespace
}  // namespace platform::text
