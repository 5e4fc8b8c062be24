/*
 * Turns a failed write into a message for the student and shows it once for each path. The paths
 * already reported are kept in one set for the whole process until it is cleared.
 */
#include "common/write_failure.h"

#include <set>

#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

using namespace platform::text::literals;
namespace file = platform::file;

namespace {

// Built on first use, so it does not depend on the order in which globals are initialized.
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

std::string ReasonText(file::Failure why) {
  switch (why) {
    case file::Failure::DiskFull: return "На диске нет свободного места."_cp1251;
    case file::Failure::TooLarge: return "Файл превысил допустимый размер."_cp1251;
    case file::Failure::Denied: return "Нет доступа к файлу."_cp1251;
    case file::Failure::InUse: return "Файл занят другой программой."_cp1251;
    case file::Failure::Missing: return "Файл или его папка не найдены."_cp1251;
    // Without a specific cause, the general sentence below is used.
    case file::Failure::None:
    case file::Failure::Other: break;
  }
  return "Ошибка записи на диск."_cp1251;
}

}  // namespace

std::string WriteFailureText(std::string_view path, file::Failure why, std::string_view consequence) {
  std::string text = "Не удалось записать файл "_cp1251 + std::string(path) + "\r\n" + ReasonText(why);
  if (!consequence.empty()) text += "\r\n" + std::string(consequence);
  return text;
}

void ReportWriteFailure(platform::Window* owner, std::string_view path, std::string_view consequence) {
  // Taken first, before later work here could replace the stored failure.
  const file::Failure why = file::LastFailure();
  // The path is recorded before the box opens, and a later failure of it stays silent even for
  // another reason. Paths are compared as exact text.
  if (!Reported().insert(std::string(path)).second) return;
  platform::ShowMessageBox(owner, WriteFailureText(path, why, consequence), "Ошибка"_cp1251,
                           platform::MessageBoxButtons::Ok, platform::MessageBoxIcon::Warning);
}

void ForgetReportedWriteFailures() { Reported().clear(); }
