// Transitions: the next line, frame jumps, goto, called and return.
#include <string>

#include "common/string_helpers.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

int TScrnWindow::NextLine() {
  SaveFile& s = *Session;
  if (s.CurLine < 0) return 0;
  if (Transition.empty() || Transition[0] == '+') return s.CurLine + 1;
  if (AtoiN(Transition.c_str(), 1) == 0 && !(Transition == "0")) {
    if (Transition.view().substr(0, 4) == "goto") {
      int pos = 5;
      std::string number = ReadToken(Transition.c_str(), " +", pos);
      return Atoi(number.c_str()) - 1;
    }
    DoTransition(false);
    return s.CurLine;
  }
  int value = Atoi(Transition.c_str());
  if (value != 0 && Transition[0] >= '1' && Transition[0] <= '9') return value - 1;
  return s.CurLine + 1;
}

bool TScrnWindow::DoTransition(bool keep_frame) {
  DelMessage();
  if (TaskBoxShown == 1) {
    CloseTaskBox();
    TaskBoxShown = 0;
  }
  const CadrLineStruct* line = LineAt(Session->CurLine);
  if ((line && line->Drop != 0) || keep_frame) {
    for (int slot = 0; slot < kMatrixSlots; ++slot) {
      const CadrArrayStruct& m = Session->Matrices[slot];
      if (m.Level != -1 && m.Name == Session->CadrName) {
        DeleteMatrix(slot);
        break;
      }
    }
  }
  if (keep_frame) return true;
  return JumpToFrame();
}

bool TScrnWindow::JumpToFrame() {
  std::string target(Transition.view().substr(0, Transition.view().find('+')));
  int found = -1;
  for (int i = 0; i < CadrCount; ++i) {
    if (Cadrs[i].Header.Name == target) {
      found = i;
      break;
    }
  }
  if (found < 0) ScriptError("переход не распознан"_cp1251);
  Cadrs[found].CallerCadr = CurCadr;
  Cadrs[found].CallerLine = Session->CurLine;
  CurCadr = found;
  // The picture is loaded while the record still names the line that jumps,
  // so that a picture which cannot be read is reported at that line, beside
  // its own statement; the slot takes the new frame's name all the same.
  const CadrHeaderStruct& header = Cadrs[found].Header;
  if (!header.Picture.empty()) {
    std::string file = std::string(header.Picture.view()) + std::string(PictureExt.view());
    if (!LoadFrameMatrix(file.c_str(), header.X, header.Y)) ScriptError("Ошибка чтения матрицы"_cp1251);
  }
  Session->CadrName = target;
  Session->CurLine = 0;
  if (AuthorMode()) ShowAuthorInfo(1);
  return true;
}

bool TScrnWindow::GotoCmd() {
  int n = Atoi(Transition.c_str());
  if (n > 0) {
    Session->CurLine = n - 1;
  } else {
    DoTransition(false);
  }
  return true;
}

bool TScrnWindow::CalledCmd() {
  SaveFile& s = *Session;
  ArgPos = 7;
  int n = 0;
  if (Statement[6] == '(') n = MaxInt(IntArg(")") - 1, 0);
  int caller = Cadrs[CurCadr].CallerCadr;
  if (caller < 0 || caller >= CadrCount) {
    // No frame to go back to (every frame after a resume): as "return" without a caller.
    s.CurLine = NextLine();
    s.CurLine = NextLine();
    return true;
  }
  DoTransition(true);
  if (AuthorMode()) ShowAuthorInfo(1);
  CurCadr = caller;
  s.CurLine = n;
  s.CadrName = Cadrs[CurCadr].Header.Name.view();
  return true;
}

void TScrnWindow::ReturnCadr() {
  SaveFile& s = *Session;
  CadrStruct& cadr = Cadrs[CurCadr];
  if (cadr.CallerCadr == -1 && cadr.CallerLine == -1) {
    s.CurLine = NextLine();
  } else if (cadr.CallerCadr >= 0 && cadr.CallerCadr < CadrCount) {
    DoTransition(true);
    if (AuthorMode()) ShowAuthorInfo(1);
    int caller = cadr.CallerCadr;
    int caller_line = cadr.CallerLine;
    cadr.CallerCadr = -1;
    cadr.CallerLine = -1;
    CurCadr = caller;
    s.CurLine = caller_line;
    s.CadrName = Cadrs[CurCadr].Header.Name.view();
  }
  s.CurLine = NextLine();
}
