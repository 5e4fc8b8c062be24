#pragma once
// The installed program's icon on the desktop: the student program's icon as
// a PNG beside the program, named after it, which the shortcut and the menu
// items name by its path (a path every desktop shows, and one file that goes
// with the program folder).
#include <string>
#include <string_view>

#include "setup/desktop_entry.h"
#include "setup/install_state.h"

namespace setup {

// The PNG bytes of the icon; empty when it does not decode.
std::string ProgramIconPng();

// The icon's host path for a program's host path: "/t/velan.png" for
// "/t/velan.exe".
std::string IconPathFor(std::string_view program_host_path);

// The Icon of an entry that runs the program: the icon beside it when it is
// there, else none.
std::string IconOfProgram(std::string_view program_host_path);

// The icon for the mode's program (T + "\" + the program file); its host path,
// empty when it is not written.
std::string WriteProgramIcon(const InstallState& state, const HostWriter& write = WriteHostFile);

}  // namespace setup
