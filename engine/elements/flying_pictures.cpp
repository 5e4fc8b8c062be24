// Stand-in until the flying pictures are built: their pointer mode is not kept.
#include "engine/screen/scrn_window.h"

void TScrnWindow::SetCursorMode(bool /*on*/) {}
