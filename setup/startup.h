#pragma once
// The installer's start: the SETUP folder rule, setup.ini, this computer's
// name, and the course list of units.aux with its icons.
#include <optional>
#include <string>

#include "setup/install_state.h"

namespace setup {

struct StartupError {
  std::string text;
  std::string title;
};

// The folders from the current one, setup.ini, the computer name, the Windows
// folder, and whether units.aux is there.
std::optional<StartupError> ReadStartup(InstallState& state);

// Reads units.aux into the course table and makes each course's row pictures.
std::optional<StartupError> LoadCourseList(InstallState& state);

// The two 16 x 16 row pictures of a course: its icon drawn at 32 x 32 on white
// (on navy) and shrunk; plain background when there is no icon.
void MakeRowPictures(Units& units, std::string_view icon_file_bytes);

}  // namespace setup
