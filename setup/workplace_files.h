#pragma once
// The files through which the installed programs find their place: velan.cfg,
// j.dat's status, wrd.ini and vls.ini for a student workplace; vnet.ini for the
// teacher's program.
#include <functional>
#include <string>
#include <vector>

#include "setup/install_state.h"

namespace setup {

// velan.cfg as the installer writes it: the settings line, "Неизвестный",
// "NETVERSION" and one line per chosen course in units.aux order.
std::string BuildInstallerVelanCfg(const InstallState& state);

// Called with each path before it is written; false leaves that file as it is
// and counts it as not written.
using BeforeWrite = std::function<bool(const std::string& path)>;

// Each returns the paths it could not write; a missing j.dat is not one of them.
std::vector<std::string> WriteCoursesModeFiles(const InstallState& state, const BeforeWrite& before);
std::vector<std::string> WriteTeacherModeFiles(const InstallState& state, const BeforeWrite& before);

}  // namespace setup
