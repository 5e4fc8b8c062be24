// Conditions and predicates as statements: enter the block or follow the
// transition when true, skip otherwise.
#include <string>

#include "engine/screen/scrn_window.h"

bool TScrnWindow::OpensBlock() { return !Statement.empty() && Statement.view().back() == '{'; }

// A block without a closing line ends at the frame's last line; the run then
// goes on past it, which reads as "end".
void TScrnWindow::SkipBlock() {
  SaveFile& s = *Session;
  if (OpensBlock()) {
    int last = CurCadr >= 0 && CurCadr < CadrCount ? Cadrs[CurCadr].LineCount - 1 : 0;
    while (s.CurLine < last) {
      ++s.CurLine;
      std::string_view text = LineAt(s.CurLine)->Statement.view();
      if (!text.empty() && text.back() == '}') break;
    }
  }
  ++s.CurLine;
}

bool TScrnWindow::PredicateStatement(int code) {
  bool value;
  if (code == 9) {
    const char* condition = Statement.size() > 2 ? Statement.c_str() + 2 : "";
    std::string expression = ParseConditions(condition, 0);
    std::string postfix = ToPostfix(expression.c_str());
    value = EvalPostfix(postfix.c_str()) > 0;
  } else {
    switch (code) {
      case 3: ArgPos = 10; break;
      case 21: ArgPos = 3; break;
      case 22: ArgPos = 5; break;
      case 27: ArgPos = 9; break;
      case 43: ArgPos = 5; break;
      case 59: ArgPos = 8; break;
      case 67: ArgPos = 9; break;
    }
    value = TestPredicate(Statement.c_str(), code, ArgPos);
  }
  if (value) {
    if (OpensBlock()) {
      ++Session->CurLine;
    } else {
      Session->CurLine = NextLine();
    }
  } else {
    SkipBlock();
  }
  return true;
}
