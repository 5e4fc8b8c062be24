#include "engine/screen/scrn_window.h"

// Successive keys of one step build names such as CONTROL+SHIFT+A in "key".
const char* TScrnWindow::KeyComboName(int code, const char* separator) {
  FixedString<128>& key = Session->StrValues[kVarKey];
  if (key == "VOID") key.Clear();
  const KeyNameStruct* found = nullptr;
  for (const auto& row : KeyNames) {
    if (row.Code == code) found = &row;  // the last row with the code names it
  }
  if (found) {
    if (!key.empty()) key.Append(separator);
    key.Append(found->Name.view());
  }
  ResultText = key.view();
  return ResultText.c_str();
}

void TScrnWindow::SetKeyState(int code, int pressed) {
  int index = code == 16 ? 2 : code == 17 ? 1 : code == 18 ? 0 : -1;
  if (index < 0) return;
  KeyState.data()[index] = static_cast<char>('0' + pressed);
}
