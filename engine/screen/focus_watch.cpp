// The focus watch (screen timer 610): the screen gives the display up when
// another program takes the focus and takes it back when the focus returns.
#include <algorithm>

#include "engine/screen/restore_window.h"
#include "engine/screen/scrn_window.h"
#include "engine/screen/display_takeover.h"
#include "platform/driver/driver.h"

void TScrnWindow::FocusWatch() {
  // The program has the focus when one of its windows has it; with another
  // program in front none has.
  platform::Window* focus = platform::Window::GetFocus();
  platform::Window* frame = Parent() != nullptr ? Parent()->TopLevel() : nullptr;
  if (focus == nullptr && Inactive == 0) {
    // The watch keeps running while the display is given up: the focus may
    // come back without the restore window (the program's window raised from
    // the task bar), and the screen must come back with it.
    GiveDisplayModeBack();
    if (Session->WinKeyOption == 1) ShowTaskBar();
    Inactive = 1;
    SetWindowPos(platform::ZOrder::Bottom, GetWindowRect(), platform::position::kHide);
    HideOwnPopups();
    if (frame != nullptr) frame->Show(platform::ShowCommand::Minimize);
    if (RestoreWindow != nullptr && RestoreWindow->IsCreated()) {
      RestoreWindow->Show(platform::ShowCommand::ShowNoActivate);
      RestoreWindow->SetTimer(TVMes::kStripTimer, 1);
    }
  } else if (focus != nullptr && Inactive == 1) {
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
    ShowOwnPopups();
    KillTimer(601);
    DblClickTimer = 0;
    Inactive = 0;
    // The keyboard goes back to the element that had it, wherever the return
    // left the focus (the restore window, now hidden, or the main frame).
    focus = platform::Window::GetFocus();
    if (focus == nullptr || !focus->IsDescendantOf(this) || focus->IsDescendantOf(RestoreWindow))
      FocusBackToScreen();
  }
}

// The screen's own popups (the owl, the task list, the author panel) would
// stay over the other program; they go with the screen and come back with it.
void TScrnWindow::HideOwnPopups() {
  HiddenPopups.clear();
  for (platform::Window* w : Children()) {
    if (w->IsChild() || w == RestoreWindow || !w->IsCreated() || !w->IsShown()) continue;
    HiddenPopups.push_back(w);
  }
  for (platform::Window* w : HiddenPopups) w->Show(platform::ShowCommand::Hide);
}

void TScrnWindow::ShowOwnPopups() {
  for (platform::Window* w : HiddenPopups) {
    // A popup closed meanwhile is no longer the screen's.
    const auto& kids = Children();
    if (std::find(kids.begin(), kids.end(), w) != kids.end() && w->IsCreated())
      w->Show(platform::ShowCommand::ShowNoActivate);
  }
  HiddenPopups.clear();
}
