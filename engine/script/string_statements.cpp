// lower(, upper(, delspace(, substr( and strlen( on string variables.
#include <string>

#include "common/string_helpers.h"
#include "engine/screen/scrn_window.h"

void TScrnWindow::CaseCmd(bool upper) {
  // Both "lower(" and "upper(" are six characters long, so one offset serves the two statements.
  ArgPos = 6;
  std::string name = StrArg(")");
  int slot = FindVar(name.c_str());
  // An integer variable has no letters to change and is left as it is.
  if (VarKind != 1) return;
  FixedString<128>& value = Session->StrValues[slot];
  if (upper) {
    value = UpperText(value.c_str());
  } else if (!value.empty()) {
    value = LowerText(value.c_str());
  }
}

void TScrnWindow::DelSpaceCmd() {
  ArgPos = 9;
  std::string name = StrArg(")");
  if (name[0] == '"') return;  // a literal has no variable to change
  int slot = FindVar(name.c_str());
  if (VarKind != 1) return;
  StripSpaces(Session->StrValues[slot].data());
}

// Cuts the variable down to part of itself, counting from 0. For "abcdef" with 4 and 5, only two
// characters remain after position 4, so the result is "ef".
void TScrnWindow::SubStrCmd() {
  ArgPos = 7;
  std::string name = StrArg(",");
  int from = IntArg(",");
  int len = IntArg(")");
  int slot = FindVar(name.c_str());
  if (VarKind != 1 || len <= 0) return;
  FixedString<128>& value = Session->StrValues[slot];
  int length = static_cast<int>(value.size());
  // A negative start becomes 0, and one past the end becomes the length, which leaves an empty
  // string.
  from = MaxInt(MinInt(from, length), 0);
  len = MinInt(len, length - from);
  // Copied out first, because the source lies inside the value being replaced.
  std::string part(value.c_str() + from, static_cast<size_t>(len));
  value = part;
}

void TScrnWindow::StrLenCmd() {
  ArgPos = 7;
  std::string name = StrArg(")");
  int slot = FindVar(name.c_str());
  // An integer variable gives 0, not its number of digits.
  Session->IntValues[kVarLength] = VarKind == 1 ? static_cast<int32_t>(Session->StrValues[slot].size()) : 0;
}
