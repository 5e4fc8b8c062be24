/*
 * Shows the agreement and leads to the target page or out of the installer. SetupWindow fixes the
 * geometry of the text area and then has the text drawn once into TextDC; after that a scroll step
 * costs a repaint of the view, in which Paint copies the rows that belong to the scroll bar's
 * position. The position counts text lines, so LineHeight links the drawn picture to the scrolling
 * and must be the same in both.
 */
#include "setup/dia0.h"

#include <algorithm>

#include "platform/font/font.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"
#include "setup/agreement_text.h"
#include "setup/install_state.h"
#include "setup/install_win.h"

namespace setup {

using namespace platform::text::literals;

namespace {

constexpr int kScrollMax = 53;
constexpr uint32_t kLightGrey = 0xC0C0C0;

}  // namespace

const platform::ResponseTable TDia0::Responses{
    &platform::TDialog::Responses,
    {
        platform::OnCommand<&TDia0::CmNext>(1),
        platform::OnCommand<&TDia0::CmNext>(102),
        platform::OnCommand<&TDia0::CmCancel>(2),
        platform::OnCommand<&TDia0::CmCancel>(104),
        platform::OnNotify<&TDia0::ScrollChanged>(1046, -1),
        platform::On<&TDia0::EvClose>(platform::MessageId::Close),
    }};

TDia0::TDia0(TInstallWin* parent)
    : TDialog(parent, 1045), ScrollBar(new platform::TScrollBar(this, 1046, true)), Backdrop(parent) {}

void TDia0::SetupWindow() {
  TDialog::SetupWindow();
  // Where the target and course pages stand, so that the pages do not wander.
  SetWindowPos(platform::ZOrder::NoChange, {70, 160, 0, 0}, platform::position::kNoSize | platform::position::kNoActivate);
  ScrollBar->SetRange(0, kScrollMax, true);
  ScrollBarWidth = ScrollBar->GetWindowRect().Width();
  ViewX = 12, ViewY = 41, ViewW = 395, ViewH = 264;
  const platform::Rect window = GetWindowRect();
  // At another window size the view is scaled from a 443 by 372 base, multiplying before the
  // integer division: a width of 886 turns ViewX 12 into 24 and ViewW 395 into 790. This must come
  // before RenderText, which makes the picture ViewW wide.
  if (window.Width() != 446) {
    ViewX = ViewX * window.Width() / 443;
    ViewW = ViewW * window.Width() / 443;
    ViewY = ViewY * window.Height() / 372;
    ViewH = ViewH * window.Height() / 372;
  }
  ScrollBar->LineMagnitude = 1;
  ScrollBar->PageMagnitude = 6;
  RenderText();
}

void TDia0::RenderText() {
  auto body = platform::Font::Create({"MS Sans Serif", platform::HeightForPoints(8), 400, false, false});
  auto heading = platform::Font::Create({"Times New Roman Cyr"_cp1251, platform::HeightForPoints(12), 700, false, false});
  auto emphasis = platform::Font::Create({"Times New Roman Cyr"_cp1251, platform::HeightForPoints(9), 700, false, false});
  // Body text sets the line step for the headings too. Without a font, or with a zero height, 13
  // is used, so the picture never gets a zero height.
  LineHeight = body ? platform::text::TextExtent(*body, "I").cy : 13;
  if (LineHeight <= 0) LineHeight = 13;
  TextDC = std::make_unique<platform::DeviceContext>(ViewW, kAgreementLines * LineHeight + LineHeight, kLightGrey);
  TextDC->SetTextColor(0x000000);
  TextDC->SetBackgroundColor(kLightGrey);
  TextDC->SetBackgroundMode(platform::BackgroundMode::Opaque);
  // One pass per font, so that a font is selected once and not again for each line. Lines keep
  // their own index and so their place; if a font could not be made, its lines stay blank.
  for (AgreementFont kind : {AgreementFont::Heading, AgreementFont::Body, AgreementFont::Emphasis}) {
    auto font = kind == AgreementFont::Heading ? heading : kind == AgreementFont::Body ? body : emphasis;
    if (!font) continue;
    TextDC->SelectFont(font);
    for (int i = 0; i < kAgreementLines; ++i)
      if (AgreementFontOf(i) == kind) platform::text::TextOut(*TextDC, 2, i * LineHeight + 1, AgreementLines()[i]);
  }
  TextDC->SelectFont(nullptr);
}

void TDia0::Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) {
  TDialog::Paint(dc, erase, rect);
  // A sunken edge around the text area and the scroll bar.
  const int l = ViewX, t = ViewY, r = ViewX + ViewW + ScrollBarWidth, b = ViewY + ViewH;
  dc.FillRect({l - 1, t - 1, r + 1, t}, 0x808080);
  dc.FillRect({l - 1, t - 1, l, b + 1}, 0x808080);
  dc.FillRect({l - 2, t - 2, r + 2, t - 1}, 0x000000);
  dc.FillRect({l - 2, t - 2, l - 1, b + 2}, 0x000000);
  dc.FillRect({l - 3, t - 3, r + 3, t - 2}, 0x808080);
  dc.FillRect({l - 3, t - 3, l - 2, b + 3}, 0x808080);
  dc.FillRect({l - 3, b + 2, r + 3, b + 3}, 0xFFFFFF);
  dc.FillRect({r + 2, t - 3, r + 3, b + 3}, 0xFFFFFF);
  if (!TextDC) return;
  // Rows past the rendered text show as light grey, never as stale pixels.
  const int pos = std::clamp(ScrollBar->GetPosition(), 0, kScrollMax);
  // With a line height of 13 and position 10 the copy starts at row 130 of the picture.
  const int from = LineHeight * pos;
  const int rows = std::clamp(TextDC->Height() - from, 0, ViewH);
  dc.Blit(ViewX, ViewY, ViewW, rows, *TextDC, 0, from);
  if (rows < ViewH) dc.FillRect({ViewX, ViewY + rows, ViewX + ViewW, ViewY + ViewH}, kLightGrey);
}

void TDia0::ScrollChanged() {
  // No erase is asked for, because Paint covers the whole view itself, either with text or with
  // grey.
  InvalidateRect({ViewX, ViewY, ViewX + ViewW, ViewY + ViewH}, false);
  UpdateWindow();
}

void TDia0::CmNext() { Backdrop->HandOver(this, kPageTarget, kActionOpen); }

// Leaves at once, without the question that the later pages ask.
void TDia0::CmCancel() { Backdrop->Quit(this); }

void TDia0::EvClose() { CmCancel(); }

}  // namespace setup
