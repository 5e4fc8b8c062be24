// A line of bracketed statements: [statement][statement]..., run one after the
// other without waiting; then the line follows its transition.
#include <cstring>
#include <string>

#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

bool TScrnWindow::BracketLine() {
  std::string rest = Statement.c_str() + 1;
  while (true) {
    Statement = rest;
    ArgPos = 0;
    int code = ClassifyStatement(Statement.c_str(), 12, ArgPos, true);
    if (code < 100) {  // a keyword, or none: BracketStatement ignores what it does not run
      ++ArgPos;
      BracketStatement(code);
    } else if (code >= kCodeIntAssign) {
      const char* text = Statement.c_str();
      ErrorText = std::string_view(text, std::strcspn(text, "]"));
      const char* eq = std::strchr(text, '=');
      AssignVariable(code, eq ? eq + 1 : "");
    }
    size_t close = rest.find(']');
    if (close == std::string::npos) break;
    rest.erase(0, close + 1);
    if (!rest.empty() && rest[0] == '[') rest.erase(0, 1);
    if (rest.empty() || rest[0] == '}') break;
  }
  Session->CurLine = NextLine();
  return true;
}

void TScrnWindow::BracketStatement(int code) {
  switch (code) {
    case 0:
      StartMessage();  // the box opens, the line does not wait for it
      break;
    case 60:
      DeclareInt();
      break;
    case 61:
      DeclareString();
      break;
    default:
      break;
  }
}
