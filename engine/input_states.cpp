// Stand-in until the step statistics and the snapshot are built.
#include "engine/scrn_window.h"

void TScrnWindow::CountStep(int16_t /*input_state*/) {}
