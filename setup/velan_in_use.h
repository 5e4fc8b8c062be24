#pragma once
// A velan that runs on the workplace or from the target folder holds a lock in
// that folder; installing over it would change the files of a running session.
// An installation at work there holds that lock and one of its own.
#include <string>

#include "setup/install_locks.h"
#include "setup/install_state.h"

namespace setup {

// The refusal (title "Ошибка") when a velan or another installation holds the
// workplace folder (courses mode) or the target folder; empty when neither is
// in use.
std::string WorkplaceInUseRefusal(const std::string& workplace_folder);
std::string TargetInUseRefusal(const std::string& target_folder);
// Both checks for the folders of the state, as the installation's start makes them.
std::string VelanInUseRefusal(const InstallState& state);
// The refusal for a folder that InstallLocks::Hold found held (not Held).
std::string HeldFolderRefusal(bool workplace, const std::string& folder, InstallLocks::Outcome why);

}  // namespace setup
