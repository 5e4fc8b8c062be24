// The ten tool files: loaded once into ToolText, sections found by their
// scrambled label, lines read and unscrambled, fields taken by number.
#include <cstring>
#include <string>

#include "common/tool_scramble.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;
namespace pf = platform::file;

char SitLine[256];

namespace {

constexpr const char* kToolFileNames[kToolFileCount + 1] = {
    "message.sit", "task.sit", "textarea.sit", "moving.sit", "rubber.sit", "menu.sit",
    "list.sit",    "run.sit",  "region.sit",   "text.sit",   "sit",
};

}  // namespace

bool TScrnWindow::LoadToolFiles() {
  for (int i = 0; i <= kToolFileCount; ++i) {
    ToolFiles[i].Name = kToolFileNames[i];
    ToolFiles[i].Loaded = 0;
  }
  ToolFiles[0].Start = 0;
  uint32_t last_size = 0;
  for (int i = 0; i < kToolFileCount; ++i) {
    ToolFileEntry& entry = ToolFiles[i];
    auto file = pf::File::Open(std::string(CourseFolder.view()) + std::string(entry.Name.view()), pf::Access::Read,
                               pf::Share::DenyNone, pf::Disposition::OpenExisting);
    int64_t size = file ? file->Size() : 0;
    // A file that is not read takes no room: its entry keeps the previous start.
    const uint32_t previous = i > 0 ? ToolFiles[i - 1].Start : 0;
    entry.Start = previous;
    if (size <= 0 || size >= kToolTextSize) continue;
    const uint32_t start = previous + last_size;
    if (start + size > kToolTextSize) {
      ScriptError("Файлы инструментов слишком велики"_cp1251);
    }
    if (file->Read(ToolText.get() + start, static_cast<size_t>(size)) != size) continue;
    entry.Start = start;
    entry.Loaded = 1;
    last_size = static_cast<uint32_t>(size);
  }
  ToolFiles[kToolFileCount].Start = ToolFiles[kToolFileCount - 1].Start + last_size;
  return true;
}

const char* TScrnWindow::UnscrambleLine(char* line) {
  for (char* p = line; *p && *p != '\n'; ++p) *p = static_cast<char>(*p ^ kToolScramble);
  ResultText = line;
  return ResultText.c_str();
}

void TScrnWindow::UnscrambleCurLine() {
  for (char* p = LineBuffer; *p && *p != '\n'; ++p) *p = static_cast<char>(*p ^ kToolScramble);
}

int TScrnWindow::FindSitSection(const char* kind, char* label) {
  int entry = -1;
  for (int i = 0; i < kToolFileCount; ++i) {  // the ten files only, never the end entry
    std::string_view name = ToolFiles[i].Name.view();
    if (name.substr(0, name.size() - 4) == kind) entry = i;
  }
  if (entry < 0 || !ToolFiles[entry].Loaded) {
    ScriptError("Не найден файл "_cp1251 + std::string(kind) + ".sit");
  }
  UnscrambleLine(label);
  std::string wanted = label;
  uint32_t start = ToolFiles[entry].Start;
  uint32_t end = ToolFiles[kToolFileCount].Start;
  for (int i = entry + 1; i <= kToolFileCount; ++i) {
    if (ToolFiles[i].Start > start) {
      end = ToolFiles[i].Start;
      break;
    }
  }
  SitEnd = static_cast<int32_t>(end);
  int pos = static_cast<int>(start);
  while (pos < SitEnd) {
    if (wanted == ReadSitLine(ToolText.get(), pos)) return pos;
  }
  ScriptError("Идентификатор не найден"_cp1251);
}

// At the end of the file the reader gives "<stop>" and stays there, so that a
// section without its "<stop>" line ends at the file's end.
const char* TScrnWindow::ReadSitLine(const char* text, int& pos) {
  char line[256];
  size_t n = 0;
  int end = SitEnd > 0 ? SitEnd : kToolTextSize;
  if (pos >= end) {
    std::strcpy(line, "<stop>");
    for (char* p = line; *p; ++p) *p = static_cast<char>(*p ^ kToolScramble);
    std::strcat(line, "\n");
    std::strcpy(SitLine, line);
    return SitLine;
  }
  // A line ends at a CR, or one character before an LF.
  while (pos < end && text[pos] != '\r' && !(pos + 1 < end && text[pos + 1] == '\n')) {
    if (n < 254) line[n++] = text[pos];  // a longer line is cut to the buffer
    ++pos;
  }
  line[n++] = '\n';
  line[n] = 0;
  pos = pos + 2 <= end ? pos + 2 : end;
  std::memcpy(SitLine, line, n + 1);
  return SitLine;
}

const char* TScrnWindow::DescField(int n, const char* line) {
  ResultText.Clear();
  MoreFields = 1;
  const char* p = line;
  for (int i = 0; i < n; ++i) {
    while (*p && *p != ',' && *p != '\n') ++p;
    if (*p != ',') return ResultText.c_str();
    ++p;
  }
  const char* start = p;
  while (*p && *p != ',' && *p != '\n') ++p;
  if (*p != ',') MoreFields = 0;
  ResultText = std::string_view(start, static_cast<size_t>(p - start));
  return ResultText.c_str();
}
