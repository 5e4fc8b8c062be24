// Grading an attestation: the score of the right answers against the level of
// lv.ini in the class folder gives the mark; examen.mst in the course folder
// gets one block of results when the settings ask for it.
#include <algorithm>
#include <string>

#include "common/examen_file.h"
#include "common/workplace_folders.h"
#include "common/write_failure.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

using namespace platform::text::literals;
namespace pf = platform::file;

namespace {

// The scores above which each mark from 2 to 5 is given, by level.
constexpr int kThresholds[3][4] = {{45, 65, 80, 94}, {30, 51, 71, 91}, {20, 40, 65, 86}};
// The part of a removed cut block the notice shows: its name line.
constexpr size_t kExamenCutShown = 80;

}  // namespace

int TScrnWindow::AttestationMark(char level, int percent) {
  if (level < '1' || level > '3') return 1;
  int mark = 1;
  for (int m = 0; m < 4; ++m)
    if (percent > kThresholds[level - '1'][m]) mark = m + 2;
  return mark;
}

// The first character of lv.ini, 0 for an empty file. The file is only read,
// shared with every other reader, so that workplaces grading at the same time
// do not shut each other out. A class without lv.ini has no grading level:
// the mark is 1, as for an empty file; a file that is there but refused is
// reported, and the run goes on with the same mark.
char TScrnWindow::ReadGradingLevel() {
  const std::string path = std::string(ClassFolder.view()) + "lv.ini";
  auto file = pf::File::Open(path, pf::Access::Read, pf::Share::ReadOnly, pf::Disposition::OpenExisting);
  char first = 0;
  if (file && file->Read(&first, 1) >= 0) return first;
  if (pf::Exists(path)) {
    platform::ShowMessageBox(this, "Нет доступа к файлу lv.ini"_cp1251, "Ошибка"_cp1251,
                             platform::MessageBoxButtons::Ok, platform::MessageBoxIcon::Warning);
  }
  return 0;
}

void TScrnWindow::GradeAttestation() {
  const SaveFile& s = *Session;
  AttMark = 1;
  const char level = ReadGradingLevel();
  if (level < '1' || level > '3') return;
  int percent = s.QuestionIndex == 0 ? 0 : s.IntValues[kVarNote] * 100 / s.QuestionIndex;
  // note( with a digit above 1, or a script that sets "note" itself, must not
  // give more than all questions right.
  percent = std::clamp(percent, 0, 100);
  AttMark = AttestationMark(level, percent);
  if (Settings[4] == '1') WriteExamen(percent);
}

void TScrnWindow::WriteExamen(int percent) {
  const SaveFile& s = *Session;
  std::string block = std::string(s.UserName.view()) + ",0,0," + std::to_string(percent) + "\r\n";
  for (int q = 0; q < s.QuestionIndex; ++q) block += "0,0\r\n";
  block += "<stop>\r\n";
  // One write at the end: a run cut short leaves at most half a block after
  // the others, which the next append removes, and says so.
  const std::string path = std::string(CourseFolder.view()) + "examen.mst";
  const ExamenAppend append = AppendExamenBlock(path, block);
  if (!append.set_aside.empty()) {
    std::string_view cut = append.set_aside;
    cut = cut.substr(0, std::min(cut.find_first_of("\r\n"), kExamenCutShown));
    platform::ShowMessageBox(this,
                             "В конце файла "_cp1251 + path + " был недописанный результат аттестации:\r\n"_cp1251 +
                                 std::string(cut) + "\r\nОн удалён, остальные результаты сохранены."_cp1251,
                             "Сообщение"_cp1251, platform::MessageBoxButtons::Ok,
                             platform::MessageBoxIcon::Information);
  }
  if (!append.written) ReportWriteFailure(this, path, "Результат аттестации не записан."_cp1251);
}
