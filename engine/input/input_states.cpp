// Element states: the pending-element pump of timer 64, the finishers by the
// input state word, the results an element leaves in "menu", and the step
// statistics taken at the start of every wait.
#include <string>
#include <vector>

#include "engine/screen/scrn_window.h"
#include "platform/input/input_router.h"
#include "platform/input/keyboard.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

// Decimal, at least two digits.
void AppendTwoDigits(FixedString<128>& out, int n) {
  std::string digits = std::to_string(n);
  // Only 0 to 9 are padded: 7 gives "07", 12 gives "12". A value from 100 up takes three digits,
  // and -1 stays "-1".
  if (n >= 0 && n < 10) digits = "0" + digits;
  out.Append(digits);
}

}  // namespace

// Each bit of PendingElements is one element waiting to be opened. The message box and 0x20 return
// early, as they resume the script and wait for no answer; the others fall through to the common
// wait at the end. The return value is the bits still pending.
int TScrnWindow::ApplyPendingElements() {
  SaveFile& s = *Session;
  if ((PendingElements & (0x01 | 0x80 | 0x20 | 0x40)) == 0 && s.ScreenOn == 0) {
    // The boxes and the task list are windows of their own above the screen.
    ComposeMatrices(*BackBuffer);
    Invalidate(false);
  }
  TrplClickOn = 0;
  if (PendingElements & 0x01) {
    // The message trades its bit for 0x80, so later calls find only the growing left to do and do
    // not load it again.
    PendingElements = (PendingElements & ~0x01) | 0x80;
    ShowSimWindows(false);
    LoadMessage();
    InputBlocked = 1;
    MessageShown = 1;
    return PendingElements;
  }
  if (PendingElements & 0x80) {
    if (GrowMessageBox()) {
      // The bit goes before RunScript, since the script may queue another element in the same
      // mask, as table( does with 0x100.
      PendingElements &= ~0x80;
      ShowSimWindows(true);
      RunScript();
    }
    return PendingElements;
  }
  if (PendingElements & 0x02) {
    PendingElements &= ~0x02;
    if (LoadList(s.InputName.c_str())) {
      if (s.InputName[0] == '#') CreateListWindows();
      else CreatePictureList();
    }
    s.InputState = 2;
  }
  if (PendingElements & 0x04) {
    PendingElements &= ~0x04;
    s.DragRect = {};
    s.DragX = s.DragY = -1;
    StartMoving();
  }
  if (PendingElements & 0x08) {
    PendingElements &= ~0x08;
    int item = -1;
    // An opening bracket at index 7 means an item number follows from index 8; without one
    // OpenMenu gets -1.
    if (Statement[7] == '(') {
      int pos = 8;
      item = IntArgAt(Statement.c_str(), pos, ")");
    }
    OpenMenu(item);
  }
  if (PendingElements & 0x10) {
    PendingElements &= ~0x10;
    s.DragRect = {};
    s.DragX = s.DragY = -1;
    SetupRubber(s.InputName.c_str());
    // In state 6 a double click then arms timer 601 instead of running the script at once, which
    // leaves time for a third click.
    if (s.InputState == 6) TrplClickOn = 1;
  }
  if (PendingElements & 0x20) {
    PendingElements &= ~0x20;
    FindIEButtons(-1);
    RunScript();
    return PendingElements;
  }
  if (PendingElements & 0x40) {
    PendingElements &= ~0x40;
    if (CreateEditField()) TrplClickOn = 1;
    s.InputState = 1;
    // State 1 arms no timer 602 below, so input has to be opened here.
    InputBlocked = 0;
  }
  if (PendingElements & 0x100) {
    PendingElements &= ~0x100;
    s.InputState = 9;
    TableCell = -1;
  }
  // The wait of the element.
  DblClickOn = 1;
  ClearStepInput();
  CountStep(s.InputState);
  if (s.InputState == 1) {
    ClickCount = 0;
  } else {
    // The mouse handlers drop presses while InputBlocked is set, so the second press of a double
    // click that ended the last step does not answer this one.
    ArmTimer(602, platform::GetDoubleClickTime());
    ReopenTimer = 602;
    InputBlocked = 1;
  }
  return PendingElements;
}

void TScrnWindow::EndInput(int x, int y) {
  switch (Session->InputState) {
    case 1: EndEditInput(); break;
    case 2: EndList(x, y); break;
    case 3: MovingDrop(x, y); break;
    case 4: CloseMenus(x, y); break;
    case 5: EndRubber(x, y); break;
    case 6: EndTextSelection(); break;
    case 9: EndButtonTable(); break;
    default: break;
  }
  Session->InputState = 0;
  PendingElements = 0;  // an element still pending is dropped
}

// The result goes to "menu". False comes only from a list without a choice, and the mouse and key
// handlers then end the list.
bool TScrnWindow::StoreSelection(int state) {
  FixedString<128>& menu = Session->StrValues[kVarMenu];
  switch (state) {
    case 2: {
      StoreListSelection();
      if (menu == ListCompletion() || menu == "-1") return false;
      if (ListMultiSelect()) ListSelectFirstSelected();
      return true;
    }
    case 5: {
      platform::Rect r = RubberWindowRect();
      menu.Clear();
      // The corners are taken 3 pixels inside the frame, clear of its edges. Cells 3 and 12 give
      // "0312".
      AppendTwoDigits(menu, RubberCellAt(r.left + 3, r.top + 3));
      AppendTwoDigits(menu, RubberCellAt(r.right - 3, r.bottom - 3));
      return true;
    }
    case 6: {
      // The selection as [start, end) counted without blanks and line breaks.
      const char* text = TextChars.c_str();
      const int n = CellCount;
      int start = 0;
      while (start < n - 1 && !CellSelected[static_cast<size_t>(start)]) ++start;
      if (start >= n - 1) start = 0;  // none before the last cell
      int end = start;
      while (end < n && CellSelected[static_cast<size_t>(end)]) ++end;
      if (end >= n) end = start;  // every cell from the start on is selected
      for (int i = 0; i <= end && i < n - 1; ++i) {
        char c = text[i];
        if (c == ' ' || c == '\r' || c == '\n') {
          if (i < start) --start;
          else --end;
        }
      }
      menu.Clear();
      AppendTwoDigits(menu, start);
      AppendTwoDigits(menu, end);
      return true;
    }
    case 9:
      menu.Clear();
      // The column test also keeps the divisions below from dividing by zero when no grid was
      // found.
      if (TableCell < 0 || TableColumns <= 0) {
        menu = "-1";
      } else {
        // Row, then column, both from 0: cell 7 of a table with 5 columns gives "0102", while the
        // caption shows 2 x 3.
        AppendTwoDigits(menu, TableCell / TableColumns);
        AppendTwoDigits(menu, TableCell % TableColumns);
      }
      return true;
    default:
      return true;
  }
}

void TScrnWindow::EndEditInput() {
  SaveFile& s = *Session;
  SetFocus();
  FixedString<128>& key = s.StrValues[kVarKey];
  key.Clear();
  auto add = [&](int vk) { KeyComboName(vk, "+"); };
  if (KeyModifiers[0] == '1') add(18);
  if (KeyModifiers[1] == '1') add(17);
  if (KeyModifiers[2] == '1') add(16);
  if (LastKey != 0) add(LastKey);
  else key = "VOID";  // modifiers alone are not kept
  s.InputState = 0;
  FixedString<128>& text = s.StrValues[kVarText];
  // The last character is taken before blanks are removed, so a typed trailing blank still reaches
  // "keys".
  if (!text.empty()) s.StrValues[kVarKeys] = text.view().substr(text.size() - 1);
  if (!TextKeepsBlanks()) text = RemoveBlanks(text.c_str());
  CloseEditField();
}

// LastKey at 0 makes the next key press start a new name, and an empty "keys" lets EvChar store
// the first character of the step.
void TScrnWindow::ClearStepInput() {
  LastKey = 0;
  RightClick = 0;
  ClickKind = 0;
  ClickPoint = {-1, -1};
  Session->StrValues[kVarKey] = "VOID";
  Session->StrValues[kVarKeys].Clear();
}

void TScrnWindow::CountStep(int16_t /*input_state*/) {
  SaveFile& s = *Session;
  int step = CurrentStepId();
  if (step == s.LastStep) {
    s.IntValues[kVarCount] += 1;
  } else {
    if (s.IntValues[kVarXcount] == 0) s.StepCount = 0;
    s.StepCount += 1;
    s.LockKeys[0] = platform::GetKeyState(144);
    s.LockKeys[1] = platform::GetKeyState(20);
    // Running mean of repeats per step, times 1000: a mean of 1000 over 3 steps and then 3 repeats
    // give (3000 + 3000) / 4 = 1500. The product is 64-bit so that it cannot overflow.
    s.IntValues[kVarXcount] = static_cast<int32_t>(
        (static_cast<int64_t>(s.IntValues[kVarXcount]) * (s.StepCount - 1) +
         static_cast<int64_t>(s.IntValues[kVarCount]) * 1000) /
        s.StepCount);
    s.IntValues[kVarCount] = 0;
    // The copy has the new counters but still the previous step's Seconds and LastStep, which
    // change below.
    if (s.Exam == 1 && Snapshot) *Snapshot = s;
  }
  s.Seconds = 0;
  // A step id must fit 16 bits, or the comparison above would take every wait for a new step.
  s.LastStep = static_cast<int16_t>(step);
}

int TScrnWindow::CurrentStepId() const {
  if (CurCadr < 0 || CurCadr >= CadrCount) return -1;
  const CadrStruct& c = Cadrs[CurCadr];
  if (Session->CurLine < 0 || Session->CurLine >= c.LineCount) return -1;
  return c.Lines[Session->CurLine].Next;
}
