// Stand-in until the message box is built: the box is recorded as pending on
// the element timer, and a conditional message applies only at its count.
#include <string>

#include "engine/screen/scrn_window.h"

bool TScrnWindow::StartMessage() {
  int pos = 7;
  if (Statement[7] >= '0' && Statement[7] <= '9') {
    if (Statement[7] - '0' != Session->IntValues[kVarCount]) return false;
    pos = 8;
  }
  ++pos;
  std::string label = ReadToken(Statement.c_str(), ",)", pos);
  Session->MessageName = label + ":\n";
  MessageShown = 1;
  PendingElements |= 0x01;
  ArmTimer(64, 1);
  InputBlocked = 1;
  return true;
}

void TScrnWindow::DelMessage() {
  MessageShown = 0;
  Session->MessageName.Clear();
}

void TScrnWindow::LoadMessage() {}
bool TScrnWindow::GrowMessageBox() { return true; }
void TScrnWindow::TrackRegions(int, int) {}
