/*
 * Runs a small popup over the lesson screen that shows the active keyboard layout and takes clicks
 * to leave the lesson or open the author panel. Its picture lives in an off-screen context: a
 * polling timer draws the layout label there, and painting only copies from it. Clicks store a
 * result in Answer and then start timer 61 on the parent screen. The screen side creates the popup
 * and moves, hides or shows it by a one-character code kept in the session.
 */
#include "engine/screen/sova_window.h"

#include "common/display_colors.h"
#include "common/draw_helpers.h"
#include "engine/screen/screen_resources.h"
#include "engine/screen/scrn_window.h"
#include "platform/font/font.h"
#include "platform/input/keyboard.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"
#include "platform/window/message_box.h"

using namespace platform::text::literals;

// An empty result means the code changes visibility, not position. Any character without its own
// case, 'c' included, gives the bottom right corner.
std::optional<platform::Rect> OwlCornerRect(char code) {
  switch (code) {
    case '0':
    case '1':
      return std::nullopt;
    case 'a':
      return platform::Rect{0, 0, 44, 38};
    case 'b':
      return platform::Rect{756, 0, 800, 38};
    case 'd':
      return platform::Rect{0, 562, 44, 600};
    default:
      return platform::Rect{756, 562, 800, 600};
  }
}

const platform::ResponseTable TSovaWind::Responses{
    &platform::TWindow::Responses,
    {
        platform::On<&TSovaWind::EvTimer>(platform::MessageId::Timer),
        platform::On<&TSovaWind::EvLButtonDown>(platform::MessageId::LButtonDown),
        platform::On<&TSovaWind::EvRButtonDblClk>(platform::MessageId::RButtonDblClk),
    }};

TSovaWind::TSovaWind(TScrnWindow* parent) : platform::TWindow(parent), Screen(parent) {
  attributes.style = platform::style::kPopup | platform::style::kVisible;
  attributes.x = 756;
  attributes.y = 562;
  attributes.width = kWidth;
  attributes.height = kHeight;
  OwlDC = LoadBitmapResource(10);
  // Without the bitmap resource a plain filled context takes its place, so the font setup, label
  // drawing and painting below still have a target.
  if (!OwlDC) OwlDC = std::make_unique<platform::DeviceContext>(45, 39, platform::ColorFromBgr(0x800000));
  // 9 points, scaled to the workplace's screen font as every font of the screen.
  const int points = ScaledPointSize(9, Screen->BaseTextHeight);
  OwlDC->SelectFont(platform::Font::Create({"Arial Cyr", platform::HeightForPoints(points), 400, false, false}));
  OwlDC->SetTextColor(ColorWhite);
  OwlDC->SetBackgroundColor(platform::ColorFromBgr(0x800000));
}

TSovaWind::~TSovaWind() = default;

void TSovaWind::SetupWindow() {
  platform::TWindow::SetupWindow();
  SetWindowPos(platform::ZOrder::Top, GetWindowRect(), platform::position::kShow);
  SetTimer(kLayoutTimer, 50);
}

// Source and target coordinates are the same, so only the damaged part of the picture is copied.
void TSovaWind::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *OwlDC, rect.left, rect.top);
}

void TSovaWind::EvTimer(int id) {
  if (id != kLayoutTimer) return;
  const std::string name = platform::ActiveLayoutName();
  // Polling repeats every 50 ms; the label and session are touched only when the layout name
  // differs from the last one seen.
  if (name == LayoutName.view()) return;
  if (name == platform::kLayoutRussian) {
    platform::ActivateLayout(name);
    ShowLayout("Ru");
    Screen->Session->Layout = 0;
  } else if (name == platform::kLayoutUs) {
    platform::ActivateLayout(name);
    ShowLayout("En");
    Screen->Session->Layout = 1;
  }
  // Other layouts are remembered too, but leave the label and Session->Layout as they were.
  LayoutName = name;
}

void TSovaWind::ShowLayout(const char* text) {
  const platform::Size size = platform::text::TextExtent(*OwlDC, text);
  // The text sits at the left edge, one pixel above the bottom; it reaches the window through the
  // repaint requested next.
  platform::text::TextOut(*OwlDC, 0, kHeight - size.cy - 1, text);
  Invalidate(true);
}

void TSovaWind::EvLButtonDown() {
  AskExit();
  DefaultHandling();
}

void TSovaWind::EvRButtonDblClk() {
  // In an attestation the author panel would show and change the score.
  if (Screen->Session->Exam == 1) {
    DefaultHandling();
    return;
  }
  // Answer is set before the timer starts, so it is in place when timer 61 fires.
  Answer = kAuthorPanel;
  Screen->SetTimer(61, 1);
  DefaultHandling();
}

void TSovaWind::AskExit() {
  Answer = kInterrupt;
  // The screen takes no input while the question is open.
  Screen->EnableWindow(false);
  if (Screen->Session->Exam == 1) {
    const auto answer =
        platform::ShowMessageBox(this, "Сохранение невозможно!\r\nПрервать аттестацию?"_cp1251,
                                 "Предупреждение"_cp1251, platform::MessageBoxButtons::YesNo,
                                 platform::MessageBoxIcon::Warning);
    if (answer == platform::MessageBoxResult::Yes) {
      // Marked only after a confirmed Yes; a No leaves the attestation running with kNothing.
      AttMark = 1;
      Answer = kInterruptAttestation;
    } else {
      Answer = kNothing;
    }
  } else {
    const auto answer = platform::ShowMessageBox(this, "Прервать обучение?"_cp1251, "Предупреждение"_cp1251,
                                                 platform::MessageBoxButtons::YesNo,
                                                 platform::MessageBoxIcon::Question);
    Answer = answer == platform::MessageBoxResult::Yes ? kInterrupt : kNothing;
  }
  Screen->SetTimer(61, 1);
  PostMessage(platform::MessageId::Paint);
}

void TScrnWindow::CreateSova() {
  Sova = new TSovaWind(this);  // a child object: the screen window deletes it
  Sova->Create();
  // 99 is 'c', which falls to the default corner: 756, 562, the same place the constructor sets.
  PlaceSova(99);
}

void TScrnWindow::PlaceSova(char code) {
  // Stored even when there is no window yet.
  Session->OwlCorner = code;
  if (Sova == nullptr) return;
  if (code == '0') Sova->Show(platform::ShowCommand::Hide);
  if (code == '1') Sova->Show(platform::ShowCommand::ShowNoActivate);
  const std::optional<platform::Rect> corner = OwlCornerRect(code);
  if (!corner || *corner == OwlRect) return;
  Sova->SetWindowPos(platform::ZOrder::NoChange, *corner,
                     platform::position::kNoActivate | platform::position::kNoRedraw);
  Sova->Invalidate(true);
  // OwlRect still holds the old corner here, so the screen repaints the area just uncovered; it is
  // updated only afterwards.
  if (!OwlRect.IsEmpty()) InvalidateRect(OwlRect, true);
  OwlRect = *corner;
}

// panel(c): the owl's corner, or '0' / '1' to hide or show it.
bool TScrnWindow::PanelCmd() {
  // Index 6 is the character right after "panel(": in panel(b) it is 'b', the top right corner.
  PlaceSova(Statement[6]);
  Session->CurLine = NextLine();
  return true;
}
