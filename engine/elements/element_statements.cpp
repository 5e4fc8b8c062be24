// Stand-ins until the browser-style panels are built: the statements pass on
// by their transition.
#include "engine/screen/scrn_window.h"

namespace {

bool Next(TScrnWindow& w) {
  w.Session->CurLine = w.NextLine();
  return true;
}

}  // namespace

bool TScrnWindow::IEPanelCmd() { return Next(*this); }
bool TScrnWindow::DeleteCmd() { return Next(*this); }
bool TScrnWindow::OptionCmd() { return Next(*this); }
