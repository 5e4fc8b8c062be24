// Stand-in until the task window is built.
#include "engine/screen/scrn_window.h"

void TScrnWindow::CloseTaskBox() { Session->TaskBoxName.Clear(); }

void TScrnWindow::ClearTaskList() {
  Session->TaskListRect = {};
  Session->TaskCount = 0;
  Session->LastTaskName.Clear();
}
