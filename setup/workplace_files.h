#pragma once
// The files through which the installed programs find their place: velan.cfg,
// j.dat's status, wrd.ini and vls.ini for a student workplace; vnet.ini for the
// teacher's program.
#include <string>
#include <vector>

#include "setup/install_state.h"

namespace setup {

// velan.cfg as the installer writes it: the settings line, "Неизвестный",
// "NETVERSION" and one line per chosen course in units.aux order.
std::string BuildInstallerVelanCfg(const InstallState& state);

// Each returns the paths it could not write; a missing j.dat is not one of them.
std::vector<std::string> WriteCoursesModeFiles(const InstallState& state);
std::vector<std::string> WriteTeacherModeFiles(const InstallState& state);

}  // namespace setup
