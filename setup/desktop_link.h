#pragma once
// The desktop shortcut of the installed program: a .desktop file in the user's
// desktop folder.
#include <string>

#include "setup/desktop_entry.h"
#include "setup/install_state.h"

namespace setup {

// The desktop folder (host path): the user's, as the desktops find it, else,
// for an account without a home folder, the Windows folder's "Рабочий стол".
std::string DesktopFolder(const InstallState& state);

// The shortcut's host path; empty when it could not be made. It carries the
// program's icon when that is beside the program.
std::string CreateDesktopLink(const InstallState& state, const HostWriter& write = WriteHostFile);

}  // namespace setup
