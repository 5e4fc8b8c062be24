#include <cstring>

#include "engine/screen/scrn_window.h"

// The shortest prefix that equals a keyword decides; an "=" met before any
// keyword makes the statement an assignment.
int TScrnWindow::ClassifyStatement(const char* text, int longest_prefix, int& pos, bool assignments_allowed) {
  if (text[0] == 0 && assignments_allowed) return 2;
  for (int i = 0; i <= longest_prefix && text[i] != 0; ++i) {
    std::string_view prefix(text, static_cast<size_t>(i) + 1);
    for (int slot = 0; slot < kKeywordSlots; ++slot) {
      if (!Keywords[slot].empty() && Keywords[slot] == prefix) {
        pos += (text[i] == '(' || text[i] == ' ') ? i - 1 : i;
        return slot;
      }
    }
    if (text[i] == '=' && assignments_allowed) {
      pos += i;
      return FindOrAddVar();
    }
  }
  return kCodeUnknown;
}
