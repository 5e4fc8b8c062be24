// Stand-ins until the keyboard, screen and cursor statements are built.
#include "engine/scrn_window.h"

namespace {

// Session must already exist, as it is dereferenced unchecked; true is returned whatever line
// NextLine() gives.
bool Next(TScrnWindow& w) {
  w.Session->CurLine = w.NextLine();
  return true;
}

}  // namespace

// These statements read none of their arguments; their sole effect is the step to the next line.
bool TScrnWindow::KeyboardCmd() { return Next(*this); }
bool TScrnWindow::KeySysCmd() { return Next(*this); }
bool TScrnWindow::RestoreAllCmd() { return Next(*this); }
bool TScrnWindow::ScreenCmd() { return Next(*this); }
bool TScrnWindow::TestWinCmd() { return Next(*this); }
bool TScrnWindow::SetCursorCmd() { return Next(*this); }
bool TScrnWindow::SetPosCmd() { return Next(*this); }
bool TScrnWindow::GetPosCmd() { return Next(*this); }

// The pointer belongs to KeyboardLayout, so copy the text if it must outlast a change there.
const char* TScrnWindow::ActiveLayoutName() { return KeyboardLayout.c_str(); }
