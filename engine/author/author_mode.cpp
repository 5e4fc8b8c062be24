// Stand-in until the author panel is built.
#include "engine/screen/scrn_window.h"

void TScrnWindow::ShowAuthorInfo(int /*what*/) {}
