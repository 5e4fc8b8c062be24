// Stand-in until the input field is built.
#include "engine/scrn_window.h"

void TScrnWindow::CloseEditField() {}

bool TScrnWindow::TextKeepsBlanks() { return EditKeepsBlanks != 0; }
