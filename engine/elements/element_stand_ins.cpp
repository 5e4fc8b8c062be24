// Operations of the input elements that the screen's timers and the end of a
// run call; the elements' own areas fill them in.
#include "engine/screen/scrn_window.h"

void TScrnWindow::ShowRegionPrompt() {}
void TScrnWindow::BlinkMarker() {}
