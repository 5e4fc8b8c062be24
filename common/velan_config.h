#pragma once
// velan.cfg in the workplace folder: the settings line, the last student name,
// the edition line and one line per installed course, each ending in CR LF.
#include <span>
#include <string>
#include <string_view>

#include "common/kurs_struct.h"

inline constexpr int kMaxConfigCourses = 10;
inline constexpr size_t kConfigFileLimit = 1024;  // the whole file is read into this much

struct VelanConfig {
  char settings[10] = {};   // SettingsLine: line 1 cut to 9 characters
  char user_name[80] = {};  // line 2
  char edition[259] = {};   // line 3, kept as it stands ("LOCALVERSION" is refused)
  KursStruct courses[kMaxConfigCourses];
  int course_count = 0;
};

enum class VelanConfigError {
  None,
  TooLarge,       // 1,024 bytes or more
  NoLineEnd,      // a line (the last one included) without CR LF
  ShortSettings,  // line 1 shorter than 9 characters, or lines 2 and 3 missing
  LocalVersion,   // line 3 is "LOCALVERSION"
  NoCourses,      // nothing after line 3
  BadCourseLine,  // a course line without ":" (an empty line included)
};

// Reads the file's text; course lines after the tenth are ignored, fields are cut
// to their widths.
VelanConfigError ParseVelanConfig(std::string_view text, VelanConfig& config);

// The file's text: the three fixed lines, then title ":" folder ["," icon without
// ".ico"] per course.
std::string FormatVelanConfig(std::string_view settings_line, std::string_view user_name,
                              std::string_view edition, std::span<const KursStruct> courses);
