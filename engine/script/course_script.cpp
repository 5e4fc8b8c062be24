// Loading the course index and script into the frame table, and the fresh
// start at "welcome".
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/script/course_load_error.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;
namespace pf = platform::file;

namespace {

// One 80-byte record of the script read from memory; false past the end or
// for a record cut short by the end of the file.
bool RecordAt(const std::vector<char>& script, int record, const uint8_t*& out) {
  if (record < 0) return false;
  size_t offset = static_cast<size_t>(record) * kLineRecordSize;
  if (offset + kLineRecordSize > script.size()) return false;
  out = reinterpret_cast<const uint8_t*>(script.data()) + offset;
  return true;
}

}  // namespace

// Both files are read whole, each in one open, and decoded from memory.
bool TScrnWindow::LoadCourseScript() {
  std::string script_name(Session->ScriptName.view());
  std::string index_name = script_name.size() >= 3 ? script_name.substr(0, script_name.size() - 3) + "ips" : "ips";

  auto index = pf::ReadAll(std::string(CourseFolder.view()) + index_name);
  if (!index) CourseLoadError(this, "Файл "_cp1251 + index_name + " не найден"_cp1251);

  std::vector<int16_t> header_records;
  // Records are read until none is left; a short last one is taken as far as
  // it goes, the rest of it zero.
  for (size_t offset = 0; offset < index->size(); offset += CadrIndexStruct::kSize) {
    uint8_t raw[CadrIndexStruct::kSize] = {};
    size_t n = std::min(index->size() - offset, sizeof raw);
    std::memcpy(raw, index->data() + offset, n);
    CadrIndexStruct entry;
    DecodeCadrIndex(raw, entry);
    if (entry.InUse != '0') continue;
    if (header_records.size() == kMaxCadrs) {
      CourseLoadError(this, "Файл "_cp1251 + index_name + ": в курсе больше 512 кадров"_cp1251);
    }
    header_records.push_back(entry.Record);
  }
  index.reset();
  CadrCount = static_cast<int32_t>(header_records.size());
  Cadrs.get_deleter().written = std::max(Cadrs.get_deleter().written, CadrCount);

  auto script = pf::ReadAll(std::string(CourseFolder.view()) + script_name);
  if (!script) CourseLoadError(this, "Файл "_cp1251 + script_name + " не найден"_cp1251);

  const uint8_t* record = nullptr;
  for (int i = 0; i < CadrCount; ++i) {
    CadrStruct& cadr = Cadrs[i];
    cadr = CadrStruct{};
    // A frame whose header lies past the end is a script cut short: the
    // course is refused rather than ending early as if it were done.
    if (!RecordAt(*script, header_records[i], record)) {
      CourseLoadError(this, "Файл "_cp1251 + script_name + " короче, чем указано в "_cp1251 + index_name);
    }
    DecodeCadrHeader(record, cadr.Header);
    if (cadr.Header.FirstLine < 0) continue;

    int next = cadr.Header.FirstLine;
    while (true) {
      if (cadr.LineCount == kMaxCadrLines) {
        // More than 60 lines, or a chain that comes back on itself.
        CourseLoadError(this, "Файл "_cp1251 + script_name + ": кадр "_cp1251 + std::string(cadr.Header.Name.view()) +
                                  " длиннее 60 строк"_cp1251);
      }
      CadrLineStruct& line = cadr.Lines[cadr.LineCount++];
      if (!RecordAt(*script, next, record)) {
        // A damaged script stops here instead of running garbage.
        line = CadrLineStruct{};
        line.Statement = "end";
        break;
      }
      DecodeCadrLine(record, line);
      // An empty statement is a comment on every line, the first one included.
      if (line.Statement.empty()) line.Statement = "rem: ";
      if (line.Next < 0) break;
      next = line.Next;
    }
  }
  return CadrCount > 0;
}

void TScrnWindow::StartWelcome() {
  int found = -1;
  for (ArgPos = 0; ArgPos < CadrCount; ++ArgPos) {
    if (Cadrs[ArgPos].Header.Name == "welcome") {
      found = ArgPos;
      break;
    }
  }
  if (found < 0) ScriptError("отсутствует кадр welcome"_cp1251);
  Session->CadrName = "welcome";
  CurCadr = found;
  Session->CurLine = -1;
  const CadrHeaderStruct& header = Cadrs[found].Header;
  if (!header.Picture.empty()) {
    std::string file = std::string(header.Picture.view()) + std::string(PictureExt.view());
    // No line led here: a picture that cannot be read is reported at the
    // first line of the frame whose picture it is, not at the start line -1
    // that no statement stands on.
    const auto keep = Statement;
    Session->CurLine = 0;
    if (Cadrs[found].LineCount > 0) Statement = Cadrs[found].Lines[0].Statement;
    if (!LoadFrameMatrix(file.c_str(), header.X, header.Y)) ScriptError("Ошибка чтения матрицы"_cp1251);
    Session->CurLine = -1;
    Statement = keep;
  }
}
