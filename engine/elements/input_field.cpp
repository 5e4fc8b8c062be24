// Stand-in until the input field is built.
#include "engine/screen/scrn_window.h"

void TScrnWindow::CloseEditField() {}

bool TScrnWindow::TextKeepsBlanks() { return EditKeepsBlanks != 0; }

bool TScrnWindow::CreateEditField() { return false; }
