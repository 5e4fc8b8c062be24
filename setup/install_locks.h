#pragma once
// While an installation changes a folder it holds there the lock that a
// running velan takes (velan.lck) and its own (setup.lck): a velan started
// meanwhile, on this computer or another, is refused at its start-up and can
// say that an installation is at work, and no velan's end rewrites what the
// installation has just put in place.
#include <memory>
#include <string>
#include <vector>

#include "platform/file/file_lock.h"
#include "setup/install_journal.h"

namespace setup {

class InstallLocks {
 public:
  enum class Outcome {
    Held,
    Installing,  // another installation holds the folder
    VelanRuns,   // a velan holds it
  };
  // Takes the installation's lock of folder, then velan's; a lock file that
  // is missing is noted in the journal before it is made, so that the undo
  // of a new folder takes it away. A folder whose file system keeps no locks
  // is not guarded (said on standard error) and counts as held.
  Outcome Hold(const std::string& folder, InstallJournal& journal);
  // Every lock goes; the lock files stay, holding nothing.
  void Release() { held_.clear(); }

 private:
  std::vector<std::unique_ptr<platform::file::FileLock>> held_;
};

}  // namespace setup
