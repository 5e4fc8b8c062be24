#pragma once
// The checks of the target page's "Далее >": the target folder against the
// drives, the server's class and workplace folders, and the class record.
#include <cstdint>
#include <string>
#include <vector>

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

// Teacher mode: what class.ini becomes, read and checked now and written by
// the installation (with common.dat and users.cfg for a new class), so that
// nothing is written before the installation's journal.
struct ClassFiles {
  std::string refusal;              // the page's message; empty when the class can be set up
  std::vector<uint8_t> class_ini;   // the bytes class.ini gets; empty when it stays as it is
  bool is_new = false;              // class.ini is made, and the two class files with it
};
ClassFiles PlanClassFiles(const InstallState& state);

}  // namespace setup
