/*
 * Finds a message's handler entry, searching a class's own table before its bases', so a derived
 * entry hides a base one.
 */
#include "platform/window/response_table.h"

namespace platform {

const ResponseEntry* ResponseTable::Find(const Message& m) const {
  for (const ResponseTable* t = this; t; t = t->base_) {
    for (const ResponseEntry& e : t->entries_) {
      if (e.id != m.id) continue;
      if (m.id == MessageId::Command || m.id == MessageId::CommandEnable) {
        // Entries are tried in order, so a -1 entry placed first hides later specific ones.
        if (e.command != -1 && e.command != m.param) continue;
        if (e.notify != -1 && e.notify != m.param2) continue;
      }
      return &e;
    }
  }
  return nullptr;
}

}  // namespace platform
