// Stand-in until the answer log is built: the pending line is consumed.
#include "engine/scrn_window.h"

void TScrnWindow::WriteAnswerLine() { AnswerPending = 0; }
