// settimer(, gettimer(, getsystime, play(, stop and animate(: the statements
// that reach the world outside the frame's elements.
#include <string>

#include "engine/screen/scrn_window.h"
#include "platform/system/local_time.h"

bool TScrnWindow::SetTimerCmd() {
  SaveFile& s = *Session;
  ArgPos = 9;
  bool two_arguments = !SkipTo(',');
  ArgPos = 9;
  s.IntValues[kVarTime] = 0;
  int ms = IntArg(two_arguments ? "," : ")");
  ArmTimer(51, ms);
  WaitTimer = 51;
  InputBlocked = 1;
  AnswerPending = 0;
  if (two_arguments && IntArg(")") == 1) {
    // Input stays open: the wait starts as every click-or-key wait does, so a
    // click that ends it is one click and not the third of an earlier pair.
    InputBlocked = 0;
    ClearStepInput();
    ClickCount = 0;
    DblClickOn = 0;
    TrplClickOn = 0;
    AnswerPending = 1;
  }
  RegionCursorAt(EntryPoint);  // where the previous wait ended
  return false;
}

bool TScrnWindow::GetTimerCmd() {
  KillTimer(52);
  Session->CurLine = NextLine();
  return true;
}

bool TScrnWindow::GetSysTimeCmd() {
  SaveFile& s = *Session;
  platform::system::LocalTime t = platform::system::GetLocalTime();
  s.StrValues[kVarTday] = WeekdayNames[t.day_of_week % 7].view();
  s.StrValues[kVarTmons] = MonthNames[(t.month + 11) % 12].view();
  s.IntValues[kVarTmoni] = t.month;
  s.IntValues[kVarTdat] = t.day;
  s.IntValues[kVarTyear] = t.year;
  s.IntValues[kVarTclock] = t.hour;
  s.IntValues[kVarTmin] = t.minute;
  s.IntValues[kVarTsec] = t.second;
  s.IntValues[kVarTmsec] = t.milliseconds;
  s.CurLine = NextLine();
  return true;
}

bool TScrnWindow::PlayCmd() {
  if (Settings[2] == '1') {
    ArgPos = 5;
    std::string name = StrArg(")");
    PlayWave(name.c_str());
  }
  Session->CurLine = NextLine();
  return true;
}

bool TScrnWindow::StopCmd() {
  PlayWave("");
  Session->CurLine = NextLine();
  return true;
}

bool TScrnWindow::AnimateCmd() {
  ArgPos = 8;
  StrArg(",");  // the clip's name: there is one clip
  int x = IntArg(",");
  int y = IntArg(")");
  InputBlocked = StartAnimation(x, y) ? 1 : 0;
  Session->CurLine = NextLine();
  return true;
}
