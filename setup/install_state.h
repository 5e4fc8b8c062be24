#pragma once
// The installer's state, one instance for the whole program: what the pages
// chose, the folders derived from it and the course table.
#include <array>
#include <string>
#include <vector>

#include "platform/text/cp1251.h"
#include "setup/setup_record.h"
#include "setup/units_aux.h"

namespace setup {

class TDia0;
class TDia1;
class TDia2;
class TProgress;

inline constexpr int kPageAgreement = 0;
inline constexpr int kPageTarget = 1;
inline constexpr int kPageCourses = 2;
inline constexpr int kPageFinal = 3;
inline constexpr int kActionNone = 0;
inline constexpr int kActionOpen = 1;
inline constexpr int kActionQuit = 777;

struct InstallState {
  std::string default_folder;        // DefaultFolder
  std::string group_name;            // GroupName
  std::string program_file;          // ProgramFile
  std::string teacher_program_file;  // TeacherProgramFile

  std::string target_folder;     // TargetFolder, at most 80 characters from the page
  std::string root_folder;       // RootFolder: the SETUP folder less its last component
  std::string setup_folder;      // the SETUP folder itself, where the sources lie
  std::string class_folder;      // ClassFolder
  std::string class_info_folder; // ClassInfoFolder
  std::string workplace_folder;  // WorkplaceFolder
  std::string computer_name;     // ComputerName
  std::string windows_folder;    // the Windows folder, ending in "\"

  int class_no = 1;
  int workplace_no = 1;
  bool courses_mode = false;
  bool target_existed = false;
  SetupRecord setup_record;
  UnitsTable units;
  std::array<std::string, kMaxUnits> course_folder;
  std::array<bool, kMaxUnits> course_folder_existed{};

  int cur_page = kPageAgreement;
  int page_action = kActionNone;
  bool first_paint = true;
  TDia0* agreement_page = nullptr;
  TDia1* target_page = nullptr;
  TDia2* course_page = nullptr;
  double free_bytes = -1;
  int cur_row = 1;
  float x_scale = 1.0f, y_scale = 1.0f;
  bool list_has_keys = false;
  TProgress* progress = nullptr;
  int dde_state = 0;

  // Files that could not be copied or written, for the final report.
  std::vector<std::string> failures;
  // The drives where the disk was full for one of them.
  std::vector<std::string> full_disks;
  // The copy failed and the installation was undone; restored: everything
  // that was there is back (else the next run puts it back).
  bool rolled_back = false;
  bool restored = false;

  InstallState();
};

// The program's one instance.
InstallState& Install();

}  // namespace setup
