// Stand-in until the end of a run is built with the screen: the run is marked
// ended and input stays closed.
#include "engine/scrn_window.h"

bool TScrnWindow::EndRun(bool /*save*/) {
  RunEnded = 1;
  InputBlocked = 1;
  ArmedTimers.clear();
  return true;
}
