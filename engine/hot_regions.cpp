// Stand-in until the hot regions are built.
#include "engine/scrn_window.h"

void TScrnWindow::UpdateRegionCursor() {}
