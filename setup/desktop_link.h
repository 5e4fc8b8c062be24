#pragma once
// The desktop shortcut of the installed program: a .desktop file in the user's
// desktop folder.
#include <string>

#include "setup/desktop_entry.h"
#include "setup/install_state.h"

namespace setup {

// The desktop folder (host path): the XDG one, else the Windows folder's
// "Рабочий стол".
std::string DesktopFolder(const InstallState& state);

// The shortcut's host path; empty when it could not be made.
std::string CreateDesktopLink(const InstallState& state, const HostWriter& write = WriteHostFile);

}  // namespace setup
