// Stand-in until the message and hint boxes are built: the box is whole at
// once and there are no hint regions to track.
#include "engine/scrn_window.h"

void TScrnWindow::LoadMessage() {}
bool TScrnWindow::GrowMessageBox() { return true; }
void TScrnWindow::TrackRegions(int, int) {}
