// Stand-in until the range selections are built: a cell range starts in its
// state and cannot be spanned.
#include "engine/screen/scrn_window.h"

void TScrnWindow::SetupRubber(const char* /*name*/) { Session->InputState = 5; }
bool TScrnWindow::RubberStart(int, int) { return false; }
void TScrnWindow::RubberDrag(int, int) {}
void TScrnWindow::EndRubber(int, int) { Session->StrValues[kVarMenu] = "-1"; }
platform::Rect TScrnWindow::RubberWindowRect() const { return {}; }
int TScrnWindow::RubberCellAt(int, int) const { return 0; }
