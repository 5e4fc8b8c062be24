#include <string>

#include "engine/screen/scrn_window.h"

// Parts joined by "+": literals in double quotes and variable names; it ends at
// the end, "}" or "]".
const char* TScrnWindow::StringExpr(const char* text, int& pos) {
  std::string value;
  while (text[pos] != 0 && text[pos] != '}' && text[pos] != ']') {
    if (text[pos] == '"') {
      ++pos;
      value += ReadToken(text, "\"", pos);
      if (text[pos] != 0 && text[pos] != '}') ++pos;
    } else {
      std::string name = ReadToken(text, "+}]", pos);
      int slot = FindVar(name.c_str());
      if (VarKind == 1) {
        value += Session->StrValues[slot].view();
      } else {
        value += std::to_string(Session->IntValues[slot]);
      }
    }
    if (text[pos] == '+') ++pos;
    if (value.size() > 5119) value.resize(5119);
  }
  ResultText = value;
  return ResultText.c_str();
}
