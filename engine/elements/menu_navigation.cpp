// Stand-in until the simulated menus are built: the menu opens in its state,
// shows nothing and leaves "menu" at "9999" (no item chosen).
#include "engine/screen/scrn_window.h"

void TScrnWindow::OpenMenu(int /*item*/) { Session->InputState = 4; }
void TScrnWindow::MenuMouseMove(int, int) {}
void TScrnWindow::CloseMenus(int, int) {
  Session->StrValues[kVarMenu] = "9999";
  Session->InputState = 0;
}
bool TScrnWindow::MenuKey(int) { return false; }
