// Stand-ins until write(, restore( and button( are built.
#include "engine/scrn_window.h"

namespace {

bool Next(TScrnWindow& w) {
  w.Session->CurLine = w.NextLine();
  return true;
}

}  // namespace

bool TScrnWindow::WriteCmd() { return Next(*this); }
bool TScrnWindow::RestoreCmd() { return Next(*this); }
bool TScrnWindow::ButtonCmd() { return Next(*this); }
