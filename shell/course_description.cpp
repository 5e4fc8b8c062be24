/*
 * Reads a course's index and script whole and takes from them the description and the frame count.
 * The way to the description leads from the index record "welcome" to a header in the script, on
 * to the first line record and then along each line's Next. A failure up to the ":descript" line
 * gives no result, while a chain that breaks after it keeps the lines gathered so far.
 */
#include "shell/course_description.h"

#include <cstdlib>

#include "common/cadr_struct.h"
#include "platform/file/file_layer.h"

namespace file = platform::file;

namespace {

// The record at number n of a file of 80-byte records, when it is whole.
bool RecordAt(const std::vector<char>& bytes, int n, CadrLineStruct& line) {
  // Must come before the cast, which would turn a negative number into a huge offset.
  if (n < 0) return false;
  const size_t at = static_cast<size_t>(n) * kLineRecordSize;
  if (at + kLineRecordSize > bytes.size()) return false;
  DecodeCadrLine(reinterpret_cast<const uint8_t*>(bytes.data()) + at, line);
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> ReadCourseDescription(std::string_view index_path,
                                                              std::string_view script_path) {
  std::optional<std::vector<char>> index = file::ReadAll(index_path);
  if (!index) return std::nullopt;
  int header = -1;
  for (size_t at = 0; at + CadrIndexStruct::kSize <= index->size(); at += CadrIndexStruct::kSize) {
    CadrIndexStruct r;
    DecodeCadrIndex(reinterpret_cast<const uint8_t*>(index->data()) + at, r);
    if (r.Name == "welcome") {
      header = r.Record;
      break;
    }
  }
  if (header < 0) return std::nullopt;
  std::optional<std::vector<char>> script = file::ReadAll(script_path);
  if (!script) return std::nullopt;
  const size_t header_at = static_cast<size_t>(header) * kLineRecordSize;
  if (header_at + kLineRecordSize > script->size()) return std::nullopt;
  CadrHeaderStruct h;
  DecodeCadrHeader(reinterpret_cast<const uint8_t*>(script->data()) + header_at, h);
  CadrLineStruct line;
  if (!RecordAt(*script, h.FirstLine, line)) return std::nullopt;
  std::string_view first = line.Statement.view();
  if (first.substr(0, 9) != ":descript") return std::nullopt;
  int count = 0;
  // Position 9 is skipped: ":descript 12" gives 1, then 12. Two digits are the most that is read,
  // so even a chain that runs in a circle ends after 99 lines.
  for (size_t i = 10; i < 12 && i < first.size() && first[i] >= '0' && first[i] <= '9'; ++i)
    count = count * 10 + (first[i] - '0');
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    // Next is passed by value, so decoding over line does not change the number being looked up.
    if (!RecordAt(*script, line.Next, line)) break;
    std::string_view text = line.Statement.view();
    lines.emplace_back(text.empty() ? text : text.substr(1));
  }
  return lines;
}

int CountLiveFrames(std::string_view index_path) {
  std::optional<std::vector<char>> index = file::ReadAll(index_path);
  if (!index) return 0;
  int count = 0;
  for (size_t at = 0; at + CadrIndexStruct::kSize <= index->size(); at += CadrIndexStruct::kSize)
    if ((*index)[at + 14] == '0') ++count;
  return count;
}
