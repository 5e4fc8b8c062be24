// Stand-ins until the screen's matrix slots, button overlays and hot regions
// are built: nothing is drawn and no shape is kept.
#include "engine/scrn_window.h"

void TScrnWindow::PressButtonOverlay(int, int) {}
void TScrnWindow::ReleaseButtonOverlay() {}
void TScrnWindow::ComposeMatrices() {}
bool TScrnWindow::RestoreSlotPictures() { return true; }
void TScrnWindow::RestoreHotRegion(int, const platform::Region&) {}
