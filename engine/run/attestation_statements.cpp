// Stand-ins until the attestation is built: note( and answer( stop without a
// wait, as they do outside an attestation.
#include "engine/screen/scrn_window.h"

bool TScrnWindow::NoteCmd() {
  Session->CurLine = NextLine();
  return StopWithoutWait();
}

bool TScrnWindow::AnswerCmd() {
  Session->CurLine = NextLine();
  return StopWithoutWait();
}

bool TScrnWindow::AttestCmd() {
  Session->CurLine = NextLine();
  return true;
}
