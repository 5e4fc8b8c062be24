// Stand-ins until the simulated controls are built. A statement that places an
// element marks it pending on the element timer and waits; the others pass on
// by their transition.
#include "engine/screen/scrn_window.h"

namespace {

bool Next(TScrnWindow& w) {
  w.Session->CurLine = w.NextLine();
  return true;
}

bool Pending(TScrnWindow& w, int bit) {
  w.PendingElements |= bit;
  w.ArmTimer(64, 1);
  w.InputBlocked = 1;
  return false;
}

}  // namespace


bool TScrnWindow::IEPanelCmd() { return Next(*this); }
bool TScrnWindow::DeleteCmd() { return Next(*this); }
bool TScrnWindow::OptionCmd() { return Next(*this); }
