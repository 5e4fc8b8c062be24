// Grading an attestation: the score of the right answers against the level of
// lv.ini in the class folder gives the mark; examen.mst in the course folder
// gets one block of results when the settings ask for it.
#include <algorithm>
#include <string>

#include "common/examen_file.h"
#include "common/open_failure.h"
#include "common/workplace_folders.h"
#include "common/write_failure.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/system/standard_error.h"
#include "platform/text/cp1251.h"
#include "platform/text/utf8_check.h"
#include "platform/window/message_box.h"

using namespace platform::text::literals;
namespace pf = platform::file;

namespace {

// The scores above which each mark from 2 to 5 is given, by level.
constexpr int kThresholds[3][4] = {{45, 65, 80, 94}, {30, 51, 71, 91}, {20, 40, 65, 86}};
// The part of a removed cut block the notice shows: its name line.
constexpr size_t kExamenCutShown = 80;
// As much of lv.ini as is looked at for its level: far more than a level and
// what an editor puts before it.
constexpr size_t kLevelFileLimit = 4096;
// As much of a line that is no level as its message shows.
constexpr size_t kLevelLineShown = 40;

}  // namespace

int TScrnWindow::AttestationMark(char level, int percent) {
  if (level < '1' || level > '3') return 1;
  int mark = 1;
  for (int m = 0; m < 4; ++m)
    if (percent > kThresholds[level - '1'][m]) mark = m + 2;
  return mark;
}

// The first significant character of lv.ini: after a UTF-8 byte order mark
// and blanks or line ends that an editor left; 0 when there is none. The file
// is only read, shared with every other reader, so that workplaces grading at
// the same time do not shut each other out. A class without lv.ini has no
// grading level: the mark is 1, as for an empty file, and standard error
// says why; a file that is there but refused is reported with a box too, and
// the run goes on with the same mark.
char TScrnWindow::ReadGradingLevel() {
  const std::string path = std::string(ClassFolder.view()) + "lv.ini";
  const std::string_view consequence = ": уровень оценки аттестации не задан, оценка 1"_cp1251;
  auto file = pf::File::Open(path, pf::Access::Read, pf::Share::ReadOnly, pf::Disposition::OpenExisting);
  const pf::Failure failure = file ? pf::Failure::None : pf::LastFailure();
  std::string text;
  bool read = file != nullptr;
  while (read && text.size() < kLevelFileLimit) {
    char chunk[512];
    const int64_t n = file->Read(chunk, sizeof chunk);
    if (n < 0) read = false;
    if (n <= 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  if (!read) {
    if (pf::Exists(path)) {
      const std::string box = "Нет доступа к файлу lv.ini\r\n"_cp1251 + path + ": " +
                              (file ? "файл не прочитан"_cp1251 : OpenFailureReason(path, pf::Access::Read, failure)) +
                              "\r\nУровень оценки аттестации не задан, оценка 1"_cp1251;
      platform::system::SayOnStandardError(box);
      platform::ShowMessageBox(this, box, "Ошибка"_cp1251, platform::MessageBoxButtons::Ok,
                               platform::MessageBoxIcon::Warning);
    } else {
      platform::system::SayOnStandardError("Нет файла "_cp1251 + path + std::string(consequence));
    }
    return 0;
  }
  // What an editor saves as "Unicode" is UTF-16: its level is no byte of 1251.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    platform::system::SayOnStandardError(
        "Файл "_cp1251 + path +
        " в кодировке UTF-16; сохраните в нём одну цифру 1, 2 или 3 в кодировке Windows-1251"_cp1251 +
        std::string(consequence));
    return 0;
  }
  std::string_view rest = text;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  const size_t at = rest.find_first_not_of(" \t\r\n");
  const char first = at == std::string_view::npos ? 0 : rest[at];
  if (first < '1' || first > '3') {
    const unsigned char c = static_cast<unsigned char>(first);
    // The line as the administrator wrote it, in UTF-8 or in 1251.
    std::string line(rest.substr(at == std::string_view::npos ? rest.size() : at));
    line = line.substr(0, line.find_first_of("\r\n"));
    // Cut once it is 1251, a byte a character: a cut through a UTF-8
    // character would leave it unreadable as UTF-8.
    if (platform::text::IsUtf8(line)) line = platform::text::Cp1251FromUtf8(line);
    line.resize(std::min(line.size(), kLevelLineShown));
    const std::string shown = c == 0 ? std::string()
                              : c < 0x20 ? "знак с кодом "_cp1251 + std::to_string(c)
                                         : "«"_cp1251 + line + "»"_cp1251;
    platform::system::SayOnStandardError(
        (c == 0 ? "В файле "_cp1251 + path + " нет уровня оценки (1, 2 или 3)"_cp1251
                : "В файле "_cp1251 + path + " уровень оценки "_cp1251 + shown + ", а не 1, 2 или 3"_cp1251) +
        std::string(consequence));
  }
  return first;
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
