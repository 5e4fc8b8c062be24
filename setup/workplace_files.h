#pragma once
// The files through which the installed programs find their place: velan.cfg,
// j.dat's status, wrd.ini and vls.ini for a student workplace; vnet.ini for the
// teacher's program.
#include <functional>
#include <string>
#include <vector>

#include "platform/file/file_layer.h"
#include "setup/install_state.h"

namespace setup {

// velan.cfg as the installer writes it: the settings line, "Неизвестный",
// "NETVERSION" and one line per chosen course in units.aux order.
std::string BuildInstallerVelanCfg(const InstallState& state);

// Called with each path before it is written; false leaves that file as it is
// and counts it as not written.
using BeforeWrite = std::function<bool(const std::string& path)>;

// A file that could not be written, and why.
struct FailedWrite {
  std::string path;
  platform::file::Failure why = platform::file::Failure::Other;
};

// Each returns the files it could not write; a missing j.dat is not one of them.
std::vector<FailedWrite> WriteCoursesModeFiles(const InstallState& state, const BeforeWrite& before);
// The class record (class.ini, and common.dat and users.cfg of a new class)
// as the target page planned it, then vnet.ini.
std::vector<FailedWrite> WriteTeacherModeFiles(const InstallState& state, const BeforeWrite& before);

}  // namespace setup
