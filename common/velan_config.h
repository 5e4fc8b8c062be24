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
  Encoding,       // a UTF-8 byte order mark, or a text in UTF-8 rather than 1251
  NoLineEnd,      // a line (the last one included) without CR LF, or a CR or LF alone
  ShortSettings,  // line 1 shorter than 9 characters, or lines 2 and 3 missing
  BadSettings,    // a settings character 1 to 8 that is neither "0" nor "1"
  LocalVersion,   // line 3 is "LOCALVERSION"
  ShiftedLines,   // line 3 is a course line: the name or the edition line is missing
  NoCourses,      // nothing after line 3
  BadCourseLine,  // a course line without ":" (an empty line included), a field
                  // too long, or a folder or icon name that is not a plain name
};

// Where and why a text is not velan.cfg, for the start-up's box.
struct VelanConfigFault {
  VelanConfigError error = VelanConfigError::None;
  int line = 0;        // 1-based; 0 when the fault is the whole file's
  std::string reason;  // 1251, lower case, without a full stop
};

// A name that stays inside one folder: not empty, no separator, drive prefix,
// wildcard or control character, not "." or "..".
bool PlainFileName(std::string_view name);

// Reads the file's text; course lines after the tenth are ignored. Line 2 is cut
// to its width; a course line whose fields do not fit is refused. Settings
// character 0 is reserved and may be any character.
VelanConfigError ParseVelanConfig(std::string_view text, VelanConfig& config, VelanConfigFault* fault = nullptr);

// The text of a fault for the box: path ", строка N: " reason (path ": " reason
// for the whole file).
std::string VelanConfigFaultText(std::string_view path, const VelanConfigFault& fault);

// The file's text: the three fixed lines, then title ":" folder ["," icon without
// ".ico"] per course.
std::string FormatVelanConfig(std::string_view settings_line, std::string_view user_name,
                              std::string_view edition, std::span<const KursStruct> courses);

// The rewrite of a stored file: line 1 as stored with its characters 2, 3, 4,
// 5 and 8 taken from settings (the whole settings line when the stored one is
// shorter than 9), line 2 the user name, line 3 and the course lines as stored
// (the first ten, those the program reads), each line ending in CR LF and
// nothing after them. The course lines are the stored file's, not those read
// at start-up: what another program (the teacher's) wrote there since stays.
// A stored last line without a line end counts as a line.
std::string RewriteVelanConfig(std::string_view stored, std::string_view settings, std::string_view user_name);
