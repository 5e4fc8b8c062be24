#pragma once
// The checks of the target page's "Далее >": the target folder against the
// drives, the server's class and workplace folders, and the class record.
#include <string>

#include "setup/install_state.h"

namespace setup {

struct TargetChoice {
  std::string folder;       // the edit's text
  int class_index = -1;     // selected entries of the two lists, -1 for none
  int workplace_index = -1;
  bool courses = false;     // the courses radio button is checked
};

struct TargetCheck {
  bool passed = false;
  std::string message;       // the error box's text (title "Ошибка")
  bool focus_folder = false; // the focus goes to the folder edit
  bool switch_to_teacher = false;
};

// Commits the choice into state and runs the checks in their order; creates the
// class folders and class.ini (teacher mode) on the way.
TargetCheck CheckTargetPage(InstallState& state, const TargetChoice& choice);

// Teacher mode: makes or takes over class.ini, and the class's common.dat and
// users.cfg; the message of a failure, empty on success.
std::string SetUpClassRecord(const InstallState& state);

}  // namespace setup
