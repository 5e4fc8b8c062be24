// Operations of the input elements that the screen's timers and the end of a
// run call; the elements' own areas fill them in.
#include "engine/screen/scrn_window.h"

void TScrnWindow::ListScroll(int) {}
int TScrnWindow::ListCurrentItem() { return Session->ListSelection; }
void TScrnWindow::ShowRegionPrompt() {}
void TScrnWindow::PrepareMove() { MoveFirstTick = 0; }
void TScrnWindow::MoveStep() { KillTimer(605); }
void TScrnWindow::BlinkMarker() {}
