// Stand-in until the browser-style panels are built: there are no panel
// windows to find buttons in, hide or show.
#include "engine/screen/scrn_window.h"

void TScrnWindow::FindIEButtons() {}
void TScrnWindow::ShowSimWindows(int /*panel*/, bool /*show*/) {}
