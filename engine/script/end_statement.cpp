/*
 * Copies an exam's totals from the session, then ends the run and blocks input.
 */
#include "engine/screen/scrn_window.h"

bool TScrnWindow::EndCmd() {
  if (Session->Exam == 1) {
    AttTasksTotal = Session->QuestionIndex;
    AttTasksDone = Session->IntValues[kVarNote];
  }
  EndRun(false);
  InputBlocked = 1;
  return false;
}
