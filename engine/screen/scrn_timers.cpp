// The screen's timers: every delayed or repeated action of a run is a timer of
// the screen window with a fixed id, dispatched here.
#include <vector>

#include "common/display_colors.h"
#include "controls/task_window.h"
#include "engine/screen/scrn_window.h"
#include "engine/screen/sova_window.h"
#include "platform/input/keyboard.h"
#include "platform/input/virtual_keys.h"

void TScrnWindow::SetTimer(int id, int period_ms) {
  std::erase_if(ArmedTimers, [id](const ArmedTimer& t) { return t.id == id; });
  ArmedTimers.push_back({id, period_ms});
  platform::TWindow::SetTimer(id, period_ms);
}

void TScrnWindow::KillTimer(int id) {
  std::erase_if(ArmedTimers, [id](const ArmedTimer& t) { return t.id == id; });
  platform::TWindow::KillTimer(id);
}

void TScrnWindow::FocusBackToScreen() {
  if (Session->InputState == 1 && EditField != nullptr) EditField->SetFocus();
  else SetFocus();
}

// A dialog of the author panel closed with Enter or Esc leaves that key down.
// Its release belongs to the dialog: the screen takes it and lets it go, so
// that it answers neither the waiting step nor the input field.
void TScrnWindow::FocusBackAfterDialog() {
  if (platform::GetKeyState(platform::key::kReturn) < 0 || platform::GetKeyState(platform::key::kEscape) < 0) {
    SkipKeyUp = 1;
    FocusAfterKeyUp = 1;
    SetFocus();
    return;
  }
  FocusBackToScreen();
}

void TScrnWindow::ActOnOwlAnswer() {
  KillTimer(61);
  EnableWindow(true);
  FocusBackToScreen();
  const int answer = Sova != nullptr ? Sova->Answer : TSovaWind::kNothing;
  if (answer == TSovaWind::kNothing) return;
  if (answer == TSovaWind::kAuthorPanel) {
    if (!AuthorMode()) OpenAuthorPanel();
    ShowAuthorInfo(1);
    ShowAuthorInfo(2);
    return;
  }
  if (Sova != nullptr) Sova->PostMessage(platform::MessageId::Close);
  if (answer == TSovaWind::kInterrupt) EndRun(true);
  else if (answer == TSovaWind::kInterruptAttestation) InterruptAttestation();
}

// The interruption from outside (the window manager's close, a log-out, the
// window or the X server gone, the restore window closed). A review ends as
// its own end does, whatever its record says of an attestation: nothing kept,
// no mark.
void TScrnWindow::InterruptRun() {
  if (ErrorReview == 1) EndRun(false);
  else if (Session->Exam == 1) InterruptAttestation();
  else EndRun(true);
}

void TScrnWindow::EvTimer(int id) {
  if (id == 610) {
    FocusWatch();
    return;
  }
  // While the display is given up everything else waits, armed, for the return.
  if (Inactive == 1) return;
  switch (id) {
    case 54:
      KillTimer(54);
      StartUp();
      break;
    case 65:
      if (CursorId >= 1001) {
        CursorId = CursorId >= 1004 ? 1001 : CursorId + 1;
        ShowProgramCursor(CursorId);
      } else {
        KillTimer(65);
      }
      break;
    case 56:
      KillTimer(56);
      FocusBackToScreen();
      if (AuthorMode()) CloseAuthorPanel();
      break;
    case 61:
      ActOnOwlAnswer();
      break;
    case 62:
      MenuOpenTimer();
      break;
    case 63:
      MenuCloseTimer();
      break;
    case 57:
      ListRepeatTick();
      break;
    case 60:
      KillTimer(60);
      HintTimer = 0;
      for (int i = 0; i < static_cast<int>(Session->Prompts.size()); ++i) {
        if (Session->Prompts[i].Free == 0 && Regions[i].Contains(MousePoint)) {
          HintIndex = i;
          ShowRegionPrompt();
          break;
        }
      }
      break;
    case 601:
      DblClickTimerTick();
      break;
    case 602:
      KeyState = "0000";
      InputBlocked = 0;
      KillTimer(602);
      ClickCount = 0;
      ReopenTimer = 0;
      UpdateRegionCursor(MousePoint.x, MousePoint.y, false);
      AnswerPending = 1;
      break;
    case 51:
      InputBlocked = 0;
      KillTimer(51);
      KillTimer(601);
      DblClickTimer = ReopenTimer = WaitTimer = 0;
      platform::ClipCursor(CursorClip);
      RunScript();
      break;
    case 52:
      ++Session->Seconds;
      break;
    case 58:
      KillTimer(58);
      SetFocus();
      if (TaskWindow != nullptr) Session->TaskListRect = TaskWindow->GetWindowRect();
      RunScript();
      break;
    case 55:
      TextClickTick();
      break;
    case 605:
      if (MoveFirstTick) PrepareMove();
      MoveStep();
      break;
    case 64:
      KillTimer(64);
      if (ApplyPendingElements() != 0) SetTimer(64, 1);
      break;
    case 611:
      BlinkMarker();
      break;
    default:
      break;
  }
}
