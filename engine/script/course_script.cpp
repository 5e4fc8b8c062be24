// Loading the course index and script into the frame table, and the fresh
// start at "welcome".
#include <string>

#include "engine/script/course_load_error.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;
namespace pf = platform::file;

namespace {

bool ReadRecord(pf::File& file, int record, uint8_t (&out)[kLineRecordSize]) {
  if (record < 0) return false;
  if (file.Seek(static_cast<int64_t>(record) * kLineRecordSize, pf::Origin::Begin) < 0) return false;
  return file.Read(out, kLineRecordSize) == kLineRecordSize;
}

}  // namespace

bool TScrnWindow::LoadCourseScript() {
  std::string script_name(Session->ScriptName.view());
  std::string index_name = script_name.size() >= 3 ? script_name.substr(0, script_name.size() - 3) + "ips" : "ips";

  auto index = pf::File::Open(std::string(CourseFolder.view()) + index_name, pf::Access::Read, pf::Share::DenyNone,
                              pf::Disposition::OpenExisting);
  if (!index) CourseLoadError(this, "Файл "_cp1251 + index_name + " не найден"_cp1251);

  std::vector<int16_t> header_records;
  uint8_t raw[CadrIndexStruct::kSize];
  while (index->Read(raw, sizeof raw) == static_cast<int64_t>(sizeof raw)) {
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

  auto script = pf::File::Open(std::string(CourseFolder.view()) + script_name, pf::Access::Read,
                               pf::Share::DenyNone, pf::Disposition::OpenExisting);
  if (!script) CourseLoadError(this, "Файл "_cp1251 + script_name + " не найден"_cp1251);

  uint8_t record[kLineRecordSize];
  for (int i = 0; i < CadrCount; ++i) {
    CadrStruct& cadr = Cadrs[i];
    cadr = CadrStruct{};
    if (ReadRecord(*script, header_records[i], record)) DecodeCadrHeader(record, cadr.Header);
    if (cadr.Header.FirstLine < 0) continue;

    int next = cadr.Header.FirstLine;
    while (true) {
      if (cadr.LineCount == kMaxCadrLines) {
        // More than 60 lines, or a chain that comes back on itself.
        CourseLoadError(this, "Файл "_cp1251 + script_name + ": кадр "_cp1251 + std::string(cadr.Header.Name.view()) +
                                  " длиннее 60 строк"_cp1251);
      }
      CadrLineStruct& line = cadr.Lines[cadr.LineCount++];
      if (!ReadRecord(*script, next, record)) {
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
    if (!LoadFrameMatrix(file.c_str(), header.X, header.Y)) ScriptError("Ошибка чтения матрицы"_cp1251);
  }
}
