/*
 * Finds out whether a folder is held by a running velan or by an installation, and words the
 * refusal that the user sees. One function asks about the two locks of a folder, another turns its
 * answer into text, and the exported checks join them for the workplace, the target or both. An
 * empty string means that the folder is free.
 */
#include "setup/velan_in_use.h"

#include "common/velan_lock_file.h"
#include "platform/file/file_lock.h"
#include "platform/text/cp1251.h"
#include "setup/setup_text.h"

namespace setup {

using namespace platform::text::literals;
using Outcome = InstallLocks::Outcome;

namespace {

// Held: nobody else holds the folder.
Outcome HolderOf(const std::string& folder) {
  // The installation's lock is asked about first: an installation holds both locks, so the other
  // order would report it as a running velan.
  if (platform::file::FileLock::HeldElsewhere(InstallLockFile(folder))) return Outcome::Installing;
  if (platform::file::FileLock::HeldElsewhere(VelanLockFile(folder))) return Outcome::VelanRuns;
  return Outcome::Held;
}

}  // namespace

std::string HeldFolderRefusal(bool workplace, const std::string& folder, Outcome why) {
  switch (why) {
    case Outcome::VelanRuns:
      return (workplace ? "Велан работает на рабочем месте\n"_cp1251 : "Велан работает из папки\n"_cp1251) +
             UpperLatin(folder) + "\nЗавершите его работу и повторите установку"_cp1251;
    case Outcome::Installing:
      return (workplace ? "На рабочее место\n"_cp1251 : "В папку\n"_cp1251) + UpperLatin(folder) +
             "\nуже выполняется установка\nДождитесь её окончания и повторите установку"_cp1251;
    case Outcome::Held: break;
  }
  return {};
}

std::string WorkplaceInUseRefusal(const std::string& w) { return HeldFolderRefusal(true, w, HolderOf(w)); }

std::string TargetInUseRefusal(const std::string& t) { return HeldFolderRefusal(false, t, HolderOf(t)); }

std::string VelanInUseRefusal(const InstallState& s) {
  // In courses mode the workplace comes first, and the target is asked about only when the
  // workplace gave no refusal, so the user gets one message at a time.
  std::string refusal = s.courses_mode ? WorkplaceInUseRefusal(s.workplace_folder) : std::string();
  return refusal.empty() ? TargetInUseRefusal(s.target_folder) : refusal;
}

}  // namespace setup
