#include <cstring>

#include "engine/screen/scrn_window.h"

// The shortest prefix that equals a keyword decides (the lowest slot among
// keywords of one length); an "=" met before any keyword makes the statement
// an assignment. Only the first longest_prefix + 1 characters are looked at.
int TScrnWindow::ClassifyStatement(const char* text, int longest_prefix, int& pos, bool assignments_allowed) {
  if (text[0] == 0 && assignments_allowed) return 2;
  const size_t reach = longest_prefix < 0 ? 0 : strnlen(text, static_cast<size_t>(longest_prefix) + 1);
  const char* eq = assignments_allowed ? static_cast<const char*>(std::memchr(text, '=', reach)) : nullptr;
  // A keyword counts when it ends at or before the "=".
  const size_t last_end = eq != nullptr ? static_cast<size_t>(eq - text) + 1 : reach;
  int best = -1;
  size_t best_size = 0;
  for (int slot = 0; slot < kKeywordSlots; ++slot) {
    const std::string_view k = Keywords[slot].view();
    if (k.empty() || k.size() > last_end || (best >= 0 && k.size() >= best_size)) continue;
    if (std::memcmp(k.data(), text, k.size()) != 0) continue;
    best = slot;
    best_size = k.size();
  }
  if (best >= 0) {
    const int i = static_cast<int>(best_size) - 1;
    pos += (text[i] == '(' || text[i] == ' ') ? i - 1 : i;
    return best;
  }
  if (eq != nullptr) {
    pos += static_cast<int>(eq - text);
    return FindOrAddVar();
  }
  return kCodeUnknown;
}
