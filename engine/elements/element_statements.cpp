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

bool TScrnWindow::ReadTextCmd() {
  AnswerPending = 1;
  return Pending(*this, 0x40);
}
bool TScrnWindow::RubberCmd() { return Pending(*this, 0x10); }

bool TScrnWindow::PromptCmd() { return Next(*this); }
bool TScrnWindow::DelPromptCmd() { return Next(*this); }
