// Input routing: every mouse and key message of the training screen reaches
// the screen itself; the handlers keep the click and key data that the
// predicates and the answer log read, hand the message to the one active
// element, and decide when the student's action is complete.
#include <algorithm>

#include "common/string_helpers.h"
#include "engine/screen/scrn_window.h"
#include "platform/input/caret.h"
#include "platform/input/input_router.h"
#include "platform/input/keyboard.h"

namespace {

constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr int kVkMenu = 18;
constexpr int kVkF4 = 115;
constexpr int kVkF12 = 123;
constexpr int kVkArrowFirst = 37;  // left, up, right, down
constexpr int kVkArrowLast = 40;

bool IsModifier(int vk) { return vk == kVkShift || vk == kVkControl || vk == kVkMenu; }

// A key still held, whose release is yet to come; the mouse buttons below
// Backspace are no keys.
bool AKeyIsHeld() {
  const platform::KeyboardState keys = platform::GetKeyboardState();
  for (size_t vk = 8; vk < keys.size(); ++vk)
    if (keys[vk] & 0x80) return true;
  return false;
}

}  // namespace

// The pointer's shape over the hot regions, busy while input is blocked.
void TScrnWindow::RegionCursorAt(platform::Point p) { UpdateRegionCursor(p.x, p.y, InputBlocked != 0); }

int TScrnWindow::DoubleClickTime() const { return platform::GetDoubleClickTime(); }

platform::Point TScrnWindow::PicturePoint(platform::Point p) const {
  return {MaxInt(p.x - PictureOrigin.x, 0), MaxInt(p.y - PictureOrigin.y, 0)};
}

// The key's name joins "key" behind a "+" ("VOID" is replaced).
void TScrnWindow::AppendKeyName(int vk) { KeyComboName(vk, "+"); }

// --- dispatch by the input state word -----------------------------------------

bool TScrnWindow::InputMouseDown(int x, int y) {
  switch (Session->InputState) {
    case 2:
      if (ListMouseDown(x, y) && !ListEndsOnChoice()) return true;
      EndList(x, y);
      return false;
    case 3:
      if (!MovingGrab(x, y)) return false;
      Dragging = 1;
      return true;
    case 5:
      if (!RubberStart(x, y)) return false;
      RubberActive = 1;
      return true;
    case 6:
      TextButtonDown(x, y);
      return true;
    case 9:
      EndButtonTable();
      return false;
    default:
      return false;
  }
}

bool TScrnWindow::InputMouseMove(int x, int y) {
  if (Dragging) MovingDrag(x, y);
  if (RubberActive) RubberDrag(x, y);
  if (TextSelecting) TextMouseMove(x, y);
  switch (Session->InputState) {
    case 2:
      if (ListLassoActive()) ListLasso(x, y);
      break;
    case 4:
      if (x != MousePoint.x || y != MousePoint.y) MenuMouseMove(x, y);
      break;
    case 9:
      TableMouseMove(x, y);
      break;
    default:
      break;
  }
  return true;
}

bool TScrnWindow::InputMouseUp(int x, int y) {
  if (Dragging) {
    MovingDrop(x, y);  // it records the drop while Dragging is still set
    RunScript();
    return true;
  }
  if (RubberActive) {
    RubberActive = 0;
    EndRubber(x, y);
    RunScript();
    return true;
  }
  if (TextSelecting) {
    EndTextSelection();
    return false;
  }
  switch (Session->InputState) {
    case 2: {
      if (!ListLassoActive()) return true;
      ListLassoEnd();
      bool selected = StoreSelection(2);
      if (!selected) EndList(x, y);
      return selected;
    }
    case 4:
      CloseMenus(x, y);
      return false;
    default:
      return false;
  }
}

bool TScrnWindow::InputChar(int vk) {
  bool used = false;
  switch (Session->InputState) {
    case 2: used = ListKey(vk); break;
    case 4: used = MenuKey(vk); break;
    case 6: used = TextKey(vk); break;
    default: break;
  }
  if (used) LastKey = 0;
  return used;
}

bool TScrnWindow::InputKeyUp(int vk) {
  switch (Session->InputState) {
    case 2: {
      bool selected = StoreSelection(2);
      if ((vk == kVkControl || vk == kVkShift) && !ListMultiSelect()) selected = false;
      if (!selected || ListEndsOnChoice()) {
        EndList(MousePoint.x, MousePoint.y);
        return selected;
      }
      if (vk >= kVkArrowFirst && vk <= kVkArrowLast) return true;
      return selected;
    }
    case 4: return true;
    case 6: return vk != kVkShift;
    default: return false;
  }
}

void TScrnWindow::InputRightDown(int x, int y) { EndInput(x, y); }

// --- message handlers -----------------------------------------------------------

void TScrnWindow::EvMouseMove(platform::Point p) {
  platform::Point point{p.x - PictureOrigin.x, p.y - PictureOrigin.y};
  RegionCursorAt(point);
  // While input is blocked only the pointer's shape follows the mouse.
  if (InputBlocked) return;
  if (!ErrorReview) {
    InputMouseMove(point.x, point.y);
    TrackRegions(point.x, point.y);
  }
  MousePoint = point;
  if (AuthorMode()) ShowAuthorInfo(3);
}

void TScrnWindow::EvLButtonDown(platform::Point p) {
  if (ErrorReview) {
    EndRun(false);
    return;
  }
  ClickPoint = PicturePoint(p);
  if (InputBlocked) return;
  if (WaitTimer) {  // a press ends a settimer( wait
    KillTimer(51);
    WaitTimer = 0;
  }
  ClickCount = ClickCount == 2 ? 3 : 1;
  ClickKind = 1;
  if (InputMouseDown(ClickPoint.x, ClickPoint.y)) return;
  PressButtonOverlay(ClickPoint.x, ClickPoint.y);
  // A key of this step has completed the action already, so its release must
  // not complete it again; a held modifier's release completes the click. A
  // key let go before the press has no release left to skip: a skip kept
  // then would take the next step's first release.
  const FixedString<128>& key = Session->StrValues[kVarKey];
  if (!(key == "VOID") && !key.empty() && !IsModifier(LastKey) && AKeyIsHeld()) SkipKeyUp = 1;
}

void TScrnWindow::EvLButtonDblClk(platform::Point p) {
  if (InputBlocked) return;
  SkipButtonUp = 1;
  ClickPoint = PicturePoint(p);
  KillTimer(601);
  DblClickTimer = 0;
  ClickCount = 2;
  if (Session->InputState == 6 && TextClickTimer) {
    TextDoubleClick();
    if (TextSelecting) return;
  }
  RegionCursorAt(MousePoint);
  EndInput(ClickPoint.x, ClickPoint.y);
  if (TrplClickOn) {
    ArmTimer(601, DoubleClickTime());
    DblClickTimer = 601;
  } else {
    RunScript();
  }
}

void TScrnWindow::EvLButtonUp(platform::Point p) {
  if ((InputBlocked || SkipButtonUp) && !TextSelecting) {
    SkipButtonUp = 0;
    return;
  }
  SkipButtonUp = 0;
  platform::Point point = PicturePoint(p);
  ReleaseButtonOverlay();
  if (InputMouseUp(point.x, point.y)) return;
  if (ClickKind == 1 && DblClickOn == 1 && DblClickTimer == 0) {
    ArmTimer(601, DoubleClickTime() + 1);
    DblClickTimer = 601;
    SaveFile& s = *Session;
    s.DragX = point.x;
    s.DragY = point.y;
    s.DragRect = {std::min(ClickPoint.x, point.x), std::min(ClickPoint.y, point.y),
                  std::max(ClickPoint.x, point.x), std::max(ClickPoint.y, point.y)};
  } else if (ClickKind == 1 && DblClickOn == 0 && DblClickTimer == 0 && !IsModifier(LastKey)) {
    // With a modifier held the release of the key completes the action.
    RegionCursorAt(MousePoint);
    EndInput(point.x, point.y);
    RunScript();
  }
}

void TScrnWindow::EvRButtonDown(platform::Point p) {
  if (ErrorReview) {
    EndRun(false);
    return;
  }
  if (InputBlocked) return;
  ClickPoint = PicturePoint(p);
  RightClick = 1;
  TrplClickOn = 0;
  DblClickOn = 0;
  RegionCursorAt(MousePoint);
  InputRightDown(ClickPoint.x, ClickPoint.y);
  KillTimer(601);
  DblClickTimer = 0;
  RunScript();
}

bool TScrnWindow::EvKeyDown(int vk) {
  if (InputBlocked) return false;
  SetKeyState(vk, 1);
  if (ErrorReview) {
    EndRun(false);
    AttMark = 0;
    return true;
  }
  if (vk == kVkF12 && Session->KeySys) {
    // An interrupted attestation counts as failed, as the owl's interruption.
    bool exam = Session->Exam == 1;
    EndRun(true);
    AttMark = exam ? 1 : 0;
    return true;
  }
  FixedString<128>& key = Session->StrValues[kVarKey];
  if (LastKey == 0) key.Clear();
  if (vk != LastKey) AppendKeyName(vk);
  LastKey = vk;
  if (InputChar(vk)) return false;
  if (WaitTimer) {
    KillTimer(51);
    WaitTimer = 0;
  }
  if (KeyState == "0000" && DblClickTimer == 0) {
    SkipKeyUp = 1;
    ArmTimer(601, DoubleClickTime() + 1);
    DblClickTimer = 601;
  }
  return false;
}

void TScrnWindow::EvKeyUp(int vk) {
  SetKeyState(vk, 0);
  if (SkipKeyUp) {
    SkipKeyUp = 0;
    if (FocusAfterKeyUp) {
      FocusAfterKeyUp = 0;
      FocusBackToScreen();
    }
    return;
  }
  if (InputBlocked || WaitTimer) return;
  if (!InputKeyUp(vk) && KeyState == "0000" && DblClickTimer == 0) {
    ArmTimer(601, DoubleClickTime() + 1);
    DblClickTimer = 601;
  }
}

bool TScrnWindow::EvSysKeyDown(int vk) {
  SetKeyState(vk, 1);
  FixedString<128>& key = Session->StrValues[kVarKey];
  if (KeyState[0] == '1' && vk == kVkF4) {
    if (!InputBlocked) key = KeyComboName(kVkF4, "+");
    return true;  // the window is not closed
  }
  if (InputBlocked) return false;
  if (LastKey == 0) key.Clear();
  if (vk == kVkShift) {
    if (key.empty()) key = "SHIFT";
    else key.Append("+SHIFT");
    return true;
  }
  if (vk != LastKey) AppendKeyName(vk);
  LastKey = vk;
  return true;
}

void TScrnWindow::EvSysKeyUp(int vk) {
  bool alt_held = KeyState[0] == '1';
  SetKeyState(vk, 0);
  if (InputBlocked) return;
  bool alt_shift = alt_held && vk == kVkShift;
  if (!(KeyState == "0000") && !alt_shift) return;
  if (alt_shift) Session->StrValues[kVarKey] = "MENU+SHIFT";
  KeyState = "0000";
  RegionCursorAt(MousePoint);
  // The release completes the action at once: the element ends first, as on
  // timer 601, and a 601 still armed by an earlier key must not resume again.
  KillTimer(601);
  DblClickTimer = 0;
  EndInput(ClickPoint.x, ClickPoint.y);
  RunScript();
}

void TScrnWindow::EvChar(char c) {
  if (InputBlocked) return;
  FixedString<128>& keys = Session->StrValues[kVarKeys];
  if (keys.empty()) keys = std::string_view(&c, 1);
}

void TScrnWindow::DblClickTimerTick() {
  KillTimer(601);
  DblClickTimer = 0;
  RegionCursorAt(MousePoint);
  EndInput(ClickPoint.x, ClickPoint.y);
  RunScript();
}

void TScrnWindow::ReopenStalledInput() {
  if (RunEnded || !InputBlocked) return;
  if (ReopenTimer || WaitTimer || DblClickTimer || PendingElements || Session->InputState != 0) return;
  // What timer 602 does.
  KeyState = "0000";
  InputBlocked = 0;
  ClickCount = 0;
  RegionCursorAt(MousePoint);
  AnswerPending = 1;
}
