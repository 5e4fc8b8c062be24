/*
 * Renders a line of text once into a memory picture whose size also sets the window's, and paints
 * by copying from that picture. The constructor sets style and position and then renders, so the
 * size is known before the window is created.
 */
#include "controls/prompt_window.h"

#include <string>

#include "common/display_colors.h"
#include "common/draw_helpers.h"
#include "platform/font/font.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"

using namespace platform::text::literals;

TPrompt::TPrompt(platform::Window* parent, std::string_view text, int x, int y) : platform::TWindow(parent, text) {
  attributes.style = platform::style::kChild | platform::style::kVisible | platform::style::kDisabled |
                     platform::style::kBorder;
  attributes.x = x;
  attributes.y = y;
  RenderText(text);
}

TPrompt::~TPrompt() { FreeMemDC(TextDC); }

void TPrompt::RenderText(std::string_view text) {
  platform::FontSpec spec{"Arial Cyr"_cp1251, platform::HeightForPoints(8), 400, false, false};
  std::shared_ptr<const platform::Font> font = platform::Font::Create(spec);
  const std::string shown = " " + std::string(text) + " ";
  // The picture's size depends on the text, so a one-pixel context does the measuring. Both
  // contexts need the same font, or the extent would not match what is drawn; without a font both
  // keep their default.
  platform::DeviceContext measure(1, 1);
  if (font) measure.SelectFont(font);
  const platform::Size extent = platform::text::TextExtent(measure, shown);
  Width = extent.cx;
  Height = extent.cy;
  attributes.width = extent.cx;
  // Two more rows leave room for the border above and below the text.
  attributes.height = extent.cy + 2;
  TextDC = std::make_unique<platform::DeviceContext>(Width, Height);
  if (font) TextDC->SelectFont(font);
  TextDC->SetTextColor(0x000000);
  TextDC->SetBackgroundColor(0xFFFFFF);
  TextDC->SetBackgroundMode(platform::BackgroundMode::Opaque);
  platform::text::TextOut(*TextDC, 0, 0, shown);
  for (int y = 0; y < Height; ++y) {
    // Dots stand four pixels apart and shift by two on odd rows: x = 0, 4, 8 on row 0 and 2, 6, 10
    // on row 1. Black pixels are skipped so that the letters stay whole.
    for (int x = y % 2 == 0 ? 0 : 2; x < Width; x += 4) {
      if (TextDC->GetPixel(x, y) != ColorBlack) TextDC->SetPixel(x, y, 0xFFFF00);
    }
  }
}

void TPrompt::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *TextDC, rect.left, rect.top);
}
