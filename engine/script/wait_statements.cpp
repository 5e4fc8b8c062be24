// The click-or-key waits readall, d_readall and t_readall.
#include <string>

#include "common/string_helpers.h"
#include "engine/screen/scrn_window.h"

bool TScrnWindow::ReadAllCmd(int code) {
  SaveFile& s = *Session;
  ArgPos = code == 6 ? 7 : 9;
  int delay = 200;
  if (Statement[ArgPos] == '(') {
    ++ArgPos;
    if (code != 6) {
      delay = IntArg(")");
    } else {
      std::string argument = StrArg(")");
      int value = Atoi(argument.c_str());
      if (value != 0) {
        delay = value;
      } else {
        // A name: handed to the script in "excadr", no wait.
        ErrorText.Clear();
        s.StrValues[kVarExcadr] = argument;
        s.CurLine = NextLine();
        return StopWithoutWait();
      }
    }
  }
  ClickCount = 0;
  ClearStepInput();
  DblClickOn = code == 6 ? 0 : 1;
  TrplClickOn = code == 47 ? 1 : 0;
  CountStep(s.InputState);
  ArmTimer(602, delay);
  ReopenTimer = 602;
  InputBlocked = 1;
  return false;
}
