// Stand-in until the drag objects are built: the element starts in its state
// and nothing can be grabbed.
#include "engine/screen/scrn_window.h"

void TScrnWindow::StartMoving() { Session->InputState = 3; }
bool TScrnWindow::MovingGrab(int, int) { return false; }
void TScrnWindow::MovingDrag(int, int) {}
void TScrnWindow::MovingDrop(int, int) {}
int TScrnWindow::MovingAxis() const { return 0; }
