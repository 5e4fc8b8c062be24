// Stand-in until the owl widget is built.
#include "engine/scrn_window.h"

bool TScrnWindow::PanelCmd() {
  Session->CurLine = NextLine();
  return true;
}
