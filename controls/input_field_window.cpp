// Stand-in until the input field is built: no field window; the state word
// still says that the field waits.
#include "engine/scrn_window.h"

bool TScrnWindow::CreateEditField() { return false; }
