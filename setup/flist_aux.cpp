/*
 * Turns the text of the file list into an FList, line by line, reporting the first line that is
 * out of form. ParseFList moves through three stages, count, folders and records, and never goes
 * back; ParseRecord fills in a record only after all its checks pass. The last section number read
 * is carried into the records after it. On an error the list keeps what was read before it, so the
 * error must be looked at first.
 */
#include "setup/flist_aux.h"

#include "common/kurs_struct.h"
#include "setup/safe_path.h"
#include "setup/setup_text.h"

namespace setup {
namespace {

bool ParseRecord(std::string_view line, int units_count, int32_t section, FListRecord& r) {
  std::string_view fields[3];
  // Three fields end at a comma and the rest is the course: "A.TXT,1200,SUB,2" leaves "2" in line.
  for (auto& field : fields) {
    size_t comma = line.find(',');
    if (comma == std::string_view::npos) return false;
    field = line.substr(0, comma);
    line = line.substr(comma + 1);
  }
  if (fields[0].size() > 14 || !IsSafeName(fields[0])) return false;
  int64_t size = LeadingDecimal(fields[1], INT32_MAX);
  if (size < 0) return false;
  int64_t course = LeadingDecimal(line, INT32_MAX);
  if (course < 0 || course > units_count) return false;
  // A course file lies in its folder both under SETUP and under the target.
  if (course > 0 && (fields[2].size() > 255 || !IsSafeSubPath(fields[2]))) return false;
  r.section = section;
  CopyField(r.name, fields[0]);
  r.size = static_cast<int32_t>(size);
  // With course 0 the folder field is neither checked nor kept.
  if (course > 0) CopyField(r.folder, fields[2]);
  r.course = static_cast<int32_t>(course);
  return true;
}

}  // namespace

FListParse ParseFList(std::string_view text, int units_count, FList& list) {
  list = FList{};
  FListParse parse;
  enum { kCount, kFolders, kRecords } part = kCount;
  int32_t section = 0;
  ForEachLine(text, [&](std::string_view line) {
    switch (part) {
      case kCount: {
        int64_t count = line.size() > kFListCountLineLimit ? -1 : LeadingDecimal(line, kMaxFListRecords + 1);
        if (count < 0 || count > kMaxFListRecords) {
          parse.error = FListError::Corrupt;
          return false;
        }
        list.declared_count = static_cast<int>(count);
        part = kFolders;
        return true;
      }
      case kFolders: {
        // The first line without a backslash, even an empty one, ends the folders; its text is
        // dropped, so a record standing here would be lost.
        if (line.empty() || line[0] != '\\') {
          part = kRecords;  // the separator
          return true;
        }
        std::string_view name = line.substr(1);
        if (list.folder_count == kMaxUnits || line.size() > kFListFolderLineLimit ||
            name.size() > 14 || !IsSafeName(name)) {
          parse.error = FListError::BadCourseFolder;
          // Counted from 0: a bad third folder line gives 2.
          parse.bad_folder_line = list.folder_count;
          parse.bad_folder_name = name.substr(0, 255);
          return false;
        }
        list.course_folder[list.folder_count++] = name;
        return true;
      }
      case kRecords: {
        if (line.size() > kFListRecordLineLimit) {
          parse.error = FListError::Corrupt;
          return false;
        }
        if (!line.empty() && line.back() == '>') {
          // The number starts at the fifth character; a line of four or fewer gives section 0.
          int64_t n = line.size() > 4 ? AtoiLike(line.substr(4), INT32_MAX) : 0;
          section = static_cast<int32_t>(n);
          return true;
        }
        // Records past the declared count are skipped unchecked; fewer than declared is no error.
        if (static_cast<int>(list.records.size()) == list.declared_count) return true;
        FListRecord r;
        if (!ParseRecord(line, units_count, section, r)) {
          parse.error = FListError::Corrupt;
          return false;
        }
        list.records.push_back(r);
        return true;
      }
    }
    return true;
  });
  if (part == kCount && parse.error == FListError::None) parse.error = FListError::Corrupt;
  return parse;
}

}  // namespace setup
