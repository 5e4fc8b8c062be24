/*
 * Gives the installer's one shared state its starting names and folders, and creates it on the
 * first call of Install().
 */
#include "setup/install_state.h"

namespace setup {

using namespace platform::text::literals;

InstallState::InstallState()
    : default_folder("C:\\Велан"_cp1251),
      group_name("Велан"_cp1251),
      program_file("velan.exe"),
      teacher_program_file("net.exe"),
      windows_folder("C:\\WINDOWS\\") {}

InstallState& Install() {
  static InstallState state;
  return state;
}

}  // namespace setup
