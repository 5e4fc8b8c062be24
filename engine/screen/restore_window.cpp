/*
 * Shows a small topmost popup with a logo and a moving strip, and turns clicks, keys and closing
 * into calls on the training screen. The constructor composes the window's contents in Picture,
 * and Paint only copies from there. A change must therefore be drawn into Picture first and then
 * invalidated, as StripStep does on each tick of its timer.
 */
#include "engine/screen/restore_window.h"

#include "common/display_colors.h"
#include "engine/screen/screen_resources.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

const platform::ResponseTable TVMes::Responses{
    &platform::TWindow::Responses,
    {
        platform::On<&TVMes::EvClick>(platform::MessageId::LButtonDown),
        platform::On<&TVMes::EvClick>(platform::MessageId::RButtonDown),
        platform::On<&TVMes::EvClick>(platform::MessageId::KeyDown),
        platform::On<&TVMes::EvClose>(platform::MessageId::Close),
        platform::On<&TVMes::EvTimer>(platform::MessageId::Timer),
    }};

TVMes::TVMes(TScrnWindow* parent) : platform::TWindow(parent, "Велан"_cp1251), Screen(parent) {
  attributes.style = platform::style::kPopup | platform::style::kCaption | platform::style::kSysMenu;
  attributes.x = 100;
  attributes.y = 100;
  attributes.width = kWidth;
  attributes.height = kHeight;
  Logo = LoadBitmapResource(2);
  Strip = LoadBitmapResource(5);
  // The grey ground shows wherever no bitmap is drawn; a missing logo or strip is skipped and the
  // window still works.
  Picture = std::make_unique<platform::DeviceContext>(kWidth, kHeight, ColorLtGray);
  if (Logo) Picture->Blit(0, 0, Logo->Width(), Logo->Height(), *Logo, 0, 0);
}

TVMes::~TVMes() = default;

void TVMes::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.icon = 1001;
  wc.background = platform::Background::Solid;
  wc.color = ColorLtGray;
}

void TVMes::SetupWindow() {
  platform::TWindow::SetupWindow();
  // Placed and made topmost while still hidden.
  SetWindowPos(platform::ZOrder::Topmost, {100, 100, 100 + kWidth, 100 + kHeight}, platform::position::kHide);
}

void TVMes::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *Picture, rect.left, rect.top);
}

void TVMes::EvClick() {
  // The keyboard goes back to the element that had it: the input field keeps
  // its typing.
  Screen->FocusBackToScreen();
  // Sets the screen's timer 610, its focus watch, going at 10 again.
  Screen->SetTimer(610, 10);
  DefaultHandling();
}

void TVMes::EvTimer(int id) {
  if (id == kStripTimer) StripStep();
}

void TVMes::StripStep() {
  StripPos += 2;
  if (StripPos > 500) StripPos = 0;
  // Shifts the band at row 105 two columns left within Picture, then fills the freed columns 128
  // and 129 from the strip: with StripPos going from 10 to 12, its columns 12 and 13 come in.
  Picture->Blit(0, 105, 128, 20, *Picture, 2, 105);
  if (Strip) Picture->Blit(128, 105, 2, 20, *Strip, StripPos, 0);
  InvalidateRect({0, 105, kWidth, kHeight}, true);
}

void TVMes::EvClose() {
  // Closing the stand-in while the screen is away interrupts the run.
  if (Screen->Inactive == 1) Screen->InterruptRun();
  DefaultHandling();
}
