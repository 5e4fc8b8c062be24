// The focus watch (screen timer 610): the screen gives the display up when
// another program takes the focus and takes it back when the focus returns.
#include "engine/screen/restore_window.h"
#include "engine/screen/scrn_window.h"
#include "engine/screen/sova_window.h"
#include "engine/screen/display_takeover.h"
#include "platform/driver/driver.h"

void TScrnWindow::FocusWatch() {
  // The program has the focus when one of its windows has it; with another
  // program in front none has.
  const bool has_focus = platform::Window::GetFocus() != nullptr;
  platform::Window* frame = Parent() != nullptr ? Parent()->TopLevel() : nullptr;
  if (!has_focus && Inactive == 0) {
    KillTimer(610);
    GiveDisplayModeBack();
    if (Session->WinKeyOption == 1) ShowTaskBar();
    Inactive = 1;
    SetWindowPos(platform::ZOrder::Bottom, GetWindowRect(), platform::position::kHide);
    // The screen's own popups would stay over the other program.
    OwlShownBeforeGiveUp = Sova != nullptr && Sova->IsShown();
    if (OwlShownBeforeGiveUp) Sova->Show(platform::ShowCommand::Hide);
    if (frame != nullptr) frame->Show(platform::ShowCommand::Minimize);
    if (RestoreWindow != nullptr && RestoreWindow->IsCreated()) {
      RestoreWindow->Show(platform::ShowCommand::ShowNoActivate);
      RestoreWindow->SetTimer(TVMes::kStripTimer, 1);
    }
  } else if (has_focus && Inactive == 1) {
    if (Session->WinKeyOption == 1) HideTaskBar();
    if (DisplayNeedsSwitch()) SetDisplayMode();
    if (RestoreWindow != nullptr && RestoreWindow->IsCreated()) {
      RestoreWindow->Show(platform::ShowCommand::Hide);
      RestoreWindow->KillTimer(TVMes::kStripTimer);
    }
    if (frame != nullptr) {
      frame->Show(platform::ShowCommand::ShowNoActivate);
      frame->Show(platform::ShowCommand::Restore);
    }
    Show(platform::ShowCommand::ShowNoActivate);
    SetWindowPos(platform::ZOrder::Topmost, {0, 0, ReportedScreenSize().cx, ReportedScreenSize().cy}, platform::position::kShow);
    if (OwlShownBeforeGiveUp && Sova != nullptr) Sova->Show(platform::ShowCommand::ShowNoActivate);
    KillTimer(601);
    DblClickTimer = 0;
    Inactive = 0;
  }
}
