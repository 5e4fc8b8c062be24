#include "engine/screen/scrn_window.h"

// Without an argument it closes the message box; "m..." clears the task list,
// "t..." closes the task( box.
bool TScrnWindow::DelMessageCmd() {
  if (!Statement.empty() && Statement.view().back() == '}') Statement.Truncate(Statement.size() - 1);
  if (Statement.size() <= 10) {
    DelMessage();
  } else if (Statement[11] == 'm') {
    const platform::Rect& r = Session->TaskListRect;
    if (r.left < r.right && r.top < r.bottom) ClearTaskList();
  } else if (Statement[11] == 't') {
    if (TaskBoxShown == 1) {
      CloseTaskBox();
      TaskBoxShown = 0;
    }
  }
  Session->CurLine = NextLine();
  return true;
}
