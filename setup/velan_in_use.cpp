#include "setup/velan_in_use.h"

#include "common/velan_lock_file.h"
#include "platform/file/file_lock.h"
#include "platform/text/cp1251.h"
#include "setup/setup_text.h"

namespace setup {

using namespace platform::text::literals;

namespace {

bool InUse(const std::string& folder) { return platform::file::FileLock::HeldElsewhere(VelanLockFile(folder)); }

}  // namespace

std::string WorkplaceInUseRefusal(const std::string& w) {
  if (!InUse(w)) return {};
  return "Велан работает на рабочем месте\n"_cp1251 + UpperLatin(w) +
         "\nЗавершите его работу и повторите установку"_cp1251;
}

std::string TargetInUseRefusal(const std::string& t) {
  if (!InUse(t)) return {};
  return "Велан работает из папки\n"_cp1251 + UpperLatin(t) + "\nЗавершите его работу и повторите установку"_cp1251;
}

std::string VelanInUseRefusal(const InstallState& s) {
  std::string refusal = s.courses_mode ? WorkplaceInUseRefusal(s.workplace_folder) : std::string();
  return refusal.empty() ? TargetInUseRefusal(s.target_folder) : refusal;
}

}  // namespace setup
