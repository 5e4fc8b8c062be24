#include "setup/install_locks.h"

#include "common/velan_lock_file.h"
#include "platform/file/file_layer.h"

namespace setup {

namespace file = platform::file;

InstallLocks::Outcome InstallLocks::Hold(const std::string& folder, InstallJournal& journal) {
  // The installation's own first: a velan that meets velan's lock held looks
  // at it to say what holds the folder.
  for (const std::string& path : {InstallLockFile(folder), VelanLockFile(folder)}) {
    bool covered = false;
    for (const auto& held : held_) covered = covered || held->Covers(path);
    if (covered) continue;
    // A lock file that cannot be noted is not made: the folder goes unguarded.
    if (!file::Exists(path) && !journal.WillCreate(path)) continue;
    file::FileLock::Outcome outcome = file::FileLock::Outcome::Unguarded;
    if (auto lock = file::FileLock::Take(path, &outcome)) {
      held_.push_back(std::move(lock));
    } else if (outcome == file::FileLock::Outcome::HeldElsewhere) {
      return path == VelanLockFile(folder) ? Outcome::VelanRuns : Outcome::Installing;
    }
  }
  return Outcome::Held;
}

}  // namespace setup
