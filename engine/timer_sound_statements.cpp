// Stand-ins until the timer, clock, sound and animation statements are built:
// each passes on by its transition, settimer( waits on timer 51.
#include "engine/scrn_window.h"

namespace {

bool Next(TScrnWindow& w) {
  w.Session->CurLine = w.NextLine();
  return true;
}

}  // namespace

bool TScrnWindow::AnimateCmd() { return Next(*this); }
bool TScrnWindow::PlayCmd() { return Next(*this); }
bool TScrnWindow::StopCmd() { return Next(*this); }
bool TScrnWindow::GetTimerCmd() { return Next(*this); }
bool TScrnWindow::GetSysTimeCmd() { return Next(*this); }

bool TScrnWindow::SetTimerCmd() {
  Session->IntValues[kVarTime] = 0;
  ArmTimer(51, 1000);
  WaitTimer = 51;
  return false;
}
