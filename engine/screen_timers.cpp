// Stand-in until the screen's timers are built: arming and killing are recorded
// so that the interpreter's waits can be seen and resumed by hand.
#include <algorithm>

#include "engine/scrn_window.h"

void TScrnWindow::ArmTimer(int id, int period_ms) {
  KillTimer(id);
  ArmedTimers.push_back({id, period_ms});
}

void TScrnWindow::KillTimer(int id) {
  std::erase_if(ArmedTimers, [id](const ArmedTimer& t) { return t.id == id; });
}
