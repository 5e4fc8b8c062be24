// The statement loop: each entry steps past the line that waited, then runs
// statements until one waits or stops the interpreter.
#include <cstring>
#include <string>

#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

// Null for a frame or line out of range; callers rely on this to notice the end of a frame.
const CadrLineStruct* TScrnWindow::LineAt(int line) const {
  if (CurCadr < 0 || CurCadr >= CadrCount) return nullptr;
  const CadrStruct& cadr = Cadrs[CurCadr];
  if (line < 0 || line >= cadr.LineCount) return nullptr;
  return &cadr.Lines[line];
}

// Whatever belonged to the wait is closed first: the pending answer, timer 51 and the edit field.
// Then the loop runs until a statement returns false or the run ends.
void TScrnWindow::RunScript() {
  if (RunEnded) return;
  if (AnswerPending == 1) WriteAnswerLine();
  if (WaitTimer != 0) {
    KillTimer(51);
    WaitTimer = 0;
  }
  EntryPoint = ClickPoint;
  Session->CurLine = NextLine();
  if (NoEditField == 0) {
    CloseEditField();
    NoEditField = 1;
  }
  StoppedWithoutWait = 0;
  StatementsSinceWait = 0;
  // RunEnded is tested before each statement, because a statement may end the run and still return
  // true.
  while (!RunEnded && RunOneStatement()) {
  }
  if (StoppedWithoutWait) ReopenStalledInput();
}

// Returns false so that a command can leave the loop with this call as its result; RunScript sees
// the flag after the loop and calls ReopenStalledInput.
bool TScrnWindow::StopWithoutWait() {
  StoppedWithoutWait = 1;
  return false;
}

// A line past the frame's last line (a transition or goto beyond it, an open
// block) reads as "end".
void TScrnWindow::FetchStatement() {
  const CadrLineStruct* line = LineAt(Session->CurLine);
  if (!line) {
    Statement.Clear();
    return;
  }
  Statement = line->Statement;
  // Joins continued lines: "ab:" followed by "cd" gives "abcd". Each added line is tested in turn,
  // and CurLine ends on the last one, whose transition and number then count for the whole
  // statement.
  while (true) {
    std::string_view text = LineAt(Session->CurLine)->Statement.view();
    // A line that starts with a colon, or with "rem:", is never continued, whatever it ends with.
    bool continues = !text.empty() && text.back() == ':' && text.front() != ':' && text.substr(0, 4) != "rem:";
    // On the last line of the frame there is nothing to join, so the colon stays in the text.
    if (!continues || !LineAt(Session->CurLine + 1)) break;
    ++Session->CurLine;
    Statement.Truncate(Statement.size() - 1);
    Statement.Append(LineAt(Session->CurLine)->Statement.view());
  }
}

// Prepares, classifies, checks and runs one statement. The result is that of ExecuteStatement:
// true to go on with the line now in CurLine, false to leave the loop.
bool TScrnWindow::RunOneStatement() {
  ArgPos = 0;
  FetchStatement();
  // Spaces are stripped before the variables are put in, so this pass does not touch spaces inside
  // their values.
  StripSpaces(Statement.data());
  Statement = SubstVars(Statement.c_str());
  // Looked up again after FetchStatement, which may have moved CurLine to a later line.
  const CadrLineStruct* line = LineAt(Session->CurLine);
  Transition = SubstVars(line ? line->Transition.c_str() : "");
  // Comes after the variables, so that a marker inside a variable's value is drawn too.
  Statement = SubstRnd(Statement.c_str());
  Transition = SubstRnd(Transition.c_str());
  if (AuthorMode()) ShowAuthorInfo(2);
  // RunScript sets the count to 0 on entry. Without the limit, a goto that circles without waiting
  // would hold the program in the loop.
  if (++StatementsSinceWait > kMaxStatementsWithoutWait) ScriptError("Бесконечный цикл без ожидания"_cp1251);
  int code = Statement[0] == '[' ? kCodeBracketLine : ClassifyStatement(Statement.c_str(), 12, ArgPos, true);
  // ScriptError ends the process, so only a statement that passed the check is executed.
  if (!CheckStatement(code)) ScriptError(ErrorText.view());
  return ExecuteStatement(code);
}

// Codes that use next() follow the line's transition here; the commands returned directly answer
// for CurLine and for the result themselves.
bool TScrnWindow::ExecuteStatement(int code) {
  SaveFile& s = *Session;
  auto next = [&] {
    s.CurLine = NextLine();
    return true;
  };
  // Assignments take one run of codes, tested before the switch. The value starts after the first
  // equals sign, so later ones belong to it.
  if (code >= kCodeIntAssign && code < kCodeStrAssign + kVarSlots) {
    const char* eq = std::strchr(Statement.c_str(), '=');
    AssignVariable(code, eq ? eq + 1 : "");
    return next();
  }
  switch (code) {
    case 0:
      // When the message stops the loop, CurLine stays on it; the next RunScript steps past it.
      if (StartMessage()) return false;
      return next();
    case 1: return DelMessageCmd();
    case 2: return EndCmd();
    case 3: case 9: case 21: case 22: case 27: case 43: case 59: case 67:
      return PredicateStatement(code);
    case 4: return ReadTextCmd();
    case 5: case 8:
      // Recognised without an operation of their own: they pass on by their
      // transition, so a script that uses them does not stall.
      return next();
    case 6: case 28: case 47: return ReadAllCmd(code);
    case 7: return CalledCmd();
    case 10: return ReadMenuCmd();
    case 11: return RandomizeCmd();
    case 12: return DeactMenuCmd();
    case 13: return KeyboardCmd();
    case 14: return GotoCmd();
    case 15: return AnimateCmd();
    case 16: case 62:
      // Goes to the line directly below, without regard to the transition.
      ++s.CurLine;
      return true;
    case 17: return WriteCmd();
    case 18: return RestoreCmd();
    case 19: return RubberCmd();
    case 20: return MovingCmd();
    case 23: return KeySysCmd();
    case 24: return PlayCmd();
    case 25: return StopCmd();
    case 26: return CursorCmd();
    case 29: return ActMenuCmd();
    case 30: return SetTimerCmd();
    case 31: return GetTimerCmd();
    case 32: return GetSysTimeCmd();
    case 33: return NoteCmd();
    case 34: return AttestCmd();
    case 35: return AnswerCmd();
    case 36: return MoveCmd();
    case 37: CaseCmd(false); return next();
    case 38: CaseCmd(true); return next();
    case 39: return TaskCmd();
    case 40: return PromptCmd();
    case 41: return DelPromptCmd();
    case 42: return RestoreAllCmd();
    case 44: return SetTextCmd();
    case 45: return ButtonCmd();
    case 46: return PanelCmd();
    case 48: return ListCmd();
    case 49: DelSpaceCmd(); return next();
    case 50: SubStrCmd(); return next();
    case 51: return ScreenCmd();
    case 52: return TestWinCmd();
    case 53: return AddTaskCmd();
    case 54: return SetCursorCmd();
    case 55: return DisableCmd();
    case 56: return QTaskCmd();
    case 57: return SetPosCmd();
    case 58: return GetPosCmd();
    case 60: DeclareInt(); return next();
    case 61: DeclareString(); return next();
    case 63: return IEPanelCmd();
    case 64: return DeleteCmd();
    case 65: StrLenCmd(); return next();
    case 66: return OptionCmd();
    case 68: return TableCmd();
    // No next() here: it would step on from the line that ReturnCadr leaves in CurLine.
    case 69: ReturnCadr(); return true;
    case 70: return RandCmd();
    case kCodeBracketLine: return BracketLine();
    default: break;
  }
  // Does not return, so no value is needed after it.
  ScriptError("Неизвестный оператор"_cp1251);
}
