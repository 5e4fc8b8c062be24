/*
 * Turns a host folder into decoded frames. ReadBuiltCourse settles the course name and its Windows
 * path, then follows each index entry in use to a header record and from there along a chain of
 * statement records in the same .tps bytes. ReadDataFile and ReadToolFile build their paths on the
 * windows field, so they need a course that ReadBuiltCourse has filled.
 */
#include "tools/coursecheck/course_frames.h"

#include <filesystem>

#include "common/tool_scramble.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"

namespace coursecheck {
namespace {

namespace fs = std::filesystem;

// The extension the screen gives the pictures: ".bmp", or ".vld" when the
// picture folder holds no ".bmp" file.
std::string PictureExtension(const fs::path& data) {
  std::error_code ec;
  // A folder that is missing or cannot be listed ends the loop through ec, and the answer is then
  // ".vld".
  for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    std::string ext = it->path().extension().string();
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == ".bmp") return ".bmp";
  }
  return ".vld";
}

// Null for a negative number or a record that would pass the end of the bytes; callers test for it
// before decoding. The pointer lies inside records, which must outlive it.
const uint8_t* Record(const std::vector<char>& records, int n) {
  const size_t at = static_cast<size_t>(n) * kLineRecordSize;
  if (n < 0 || at + kLineRecordSize > records.size()) return nullptr;
  return reinterpret_cast<const uint8_t*>(records.data()) + at;
}

}  // namespace

std::optional<BuiltCourse> ReadBuiltCourse(const std::string& host_folder) {
  fs::path folder = fs::absolute(fs::path(host_folder)).lexically_normal();
  // A trailing slash leaves the last part empty: /a/desk/ yields the name desk only after this
  // step.
  if (folder.filename().empty()) folder = folder.parent_path();
  const std::string name = platform::text::Cp1251FromUtf8(folder.filename().string());
  BuiltCourse course;
  course.windows = platform::file::WindowsPathOf(folder.string());
  if (name.empty() || course.windows.empty()) return std::nullopt;
  course.ext = PictureExtension(folder / "data");
  // For a folder lesson1 these are lesson1 and _lesson, the second without the name's last
  // character. A script that lacks either of its files is skipped.
  for (const std::string& script : {name, "_" + name.substr(0, name.size() - 1)}) {
    const std::optional<std::vector<char>> index = platform::file::ReadAll(course.windows + "\\" + script + ".ips");
    const std::optional<std::vector<char>> records = platform::file::ReadAll(course.windows + "\\" + script + ".tps");
    if (!index || !records) continue;
    for (size_t at = 0; at + CadrIndexStruct::kSize <= index->size(); at += CadrIndexStruct::kSize) {
      CadrIndexStruct entry;
      DecodeCadrIndex(reinterpret_cast<const uint8_t*>(index->data()) + at, entry);
      const uint8_t* header = Record(*records, entry.Record);
      if (entry.InUse != '0' || !header) continue;
      BuiltFrame frame;
      DecodeCadrHeader(header, frame.header);
      // The chain of lines, as the screen loads it: at most 60.
      for (int next = frame.header.FirstLine; next >= 0 && frame.statements.size() < static_cast<size_t>(kMaxCadrLines);) {
        const uint8_t* bytes = Record(*records, next);
        // A link outside the file ends the chain; the statements read so far stay.
        if (!bytes) break;
        CadrLineStruct line;
        DecodeCadrLine(bytes, line);
        frame.statements.emplace_back(line.Statement.view());
        next = line.Next;
      }
      course.frames.push_back(std::move(frame));
    }
  }
  return course;
}

std::optional<std::vector<char>> ReadDataFile(const BuiltCourse& course, const std::string& file) {
  return platform::file::ReadAll(course.windows + "\\data\\" + file);
}

std::vector<std::string> ReadToolFile(const BuiltCourse& course, const std::string& file) {
  std::vector<std::string> lines;
  const std::optional<std::vector<char>> bytes = platform::file::ReadAll(course.windows + "\\" + file);
  if (!bytes) return lines;
  std::string line;
  for (size_t i = 0; i < bytes->size(); ++i) {
    const char c = (*bytes)[i];
    // Line ends are looked for in the stored bytes, before the XOR; a CR LF pair counts as one
    // end, and empty lines are kept.
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes->size() && (*bytes)[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      continue;
    }
    line += static_cast<char>(c ^ kToolScramble);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace coursecheck
