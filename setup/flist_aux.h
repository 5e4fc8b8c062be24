#pragma once
// flist.aux: the record count, the course folder lines ("\" + folder name, in
// units.aux order), a separator line, then section lines ("...N>") and file
// records name "," size "," folder "," course.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "setup/units_aux.h"

namespace setup {

inline constexpr int kMaxFListRecords = 20000;
inline constexpr size_t kFListCountLineLimit = 98;
inline constexpr size_t kFListFolderLineLimit = 254;
inline constexpr size_t kFListRecordLineLimit = 98;

struct FListRecord {
  int32_t section = 0;
  char name[15] = {};
  int32_t size = 0;
  char folder[256] = {};
  int32_t course = 0;  // 0: a file of the program, copied into the target itself
};

struct FList {
  int declared_count = 0;  // line 1
  std::array<std::string, kMaxUnits> course_folder;  // at most 14 characters each
  int folder_count = 0;
  std::vector<FListRecord> records;  // at most declared_count
};

enum class FListError {
  None,
  Corrupt,            // the count, a record or a section line is out of the format
  BadCourseFolder,    // folder line bad_folder_line is not a plain folder name
};

struct FListParse {
  FListError error = FListError::None;
  int bad_folder_line = -1;
  std::string bad_folder_name;  // as written in the line, for the message
};

// Checks the whole file before anything is created or deleted: counts bounded,
// names plain, folders relative sub-paths, course numbers within units_count.
FListParse ParseFList(std::string_view text, int units_count, FList& list);

}  // namespace setup
