// One velan a workplace: the locks of the workplace folder and of the program
// folder (the course folders with the answer logs and saved runs) are held for
// the whole session, so that a second copy, on this computer or another, ends
// at its start-up and every file stays as the first copy has it. setup holds
// the same locks while it installs there, and one of its own besides, so a
// copy started then ends too, saying why.
#include <string>

#include "common/install_journal_file.h"
#include "common/velan_lock_file.h"
#include "common/workplace_folders.h"
#include "platform/file/file_layer.h"
#include "platform/file/file_lock.h"
#include "platform/system/standard_error.h"
#include "platform/system/windows_folder.h"
#include "platform/text/cp1251.h"
#include "shell/main_wind.h"

using namespace platform::text::literals;
namespace file = platform::file;

namespace {

std::string WithoutFinalSeparator(std::string folder) {
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

}  // namespace

void TMainWind::RefuseDuringInstallation(const std::string& place) {
  const std::string folders[] = {std::string(WorkplaceFolder.view()), std::string(ProgramFolder.view())};
  for (const std::string& folder : folders) {
    if (!file::FileLock::HeldElsewhere(InstallLockFile(folder))) continue;
    const std::string where = &folder == &folders[0]
                                  ? "Идёт установка Велан на это рабочее место."_cp1251
                                  : "Идёт установка Велан в папку "_cp1251 + WithoutFinalSeparator(folder) + ".";
    const std::string text = place + where + "\r\nДождитесь её окончания и запустите Велан снова"_cp1251;
    platform::system::SayOnStandardError(text);
    ExitAfterBox(text, "Сообщение"_cp1251);
  }
  // A journal that no setup holds open is what a killed installation left:
  // its files are half in place until the next setup puts them right.
  const std::string windows = platform::system::WindowsFolder();
  if (!windows.empty() && file::File::Open(InstallJournalFile(windows), file::Access::Read, file::Share::ReadOnly,
                                           file::Disposition::OpenExisting))
    RefuseAndExit(place +
                  "Установка Велан на этом компьютере была прервана и не завершена.\r\n"_cp1251
                  "Запустите программу установки снова или обратитесь за помощью к администратору"_cp1251);
}

void TMainWind::HoldWorkplace(const std::string& place) {
  RefuseDuringInstallation(place);
  const std::string folders[] = {std::string(WorkplaceFolder.view()), std::string(ProgramFolder.view())};
  auto refuse = [&](const std::string& folder) {
    // A setup that took the folder a moment ago says so rather than a velan.
    RefuseDuringInstallation(place);
    const std::string where = &folder == &folders[0]
                                  ? "Велан уже запущен на этом рабочем месте."_cp1251
                                  : "Велан уже запущен из папки "_cp1251 + WithoutFinalSeparator(folder) + ".";
    const std::string text =
        place + where + "\r\nРаботайте в уже запущенной программе или обратитесь за помощью к администратору"_cp1251;
    platform::system::SayOnStandardError(text);
    ExitAfterBox(text, "Сообщение"_cp1251);
  };
  // Looked at first, so that a refused copy makes no lock file either.
  for (const std::string& folder : folders)
    if (file::FileLock::HeldElsewhere(VelanLockFile(folder))) refuse(folder);
  for (const std::string& folder : folders) {
    const std::string path = VelanLockFile(folder);
    bool covered = false;
    for (const auto& held : WorkplaceLocks) covered = covered || held->Covers(path);
    if (covered) continue;  // the local fallback works in the program folder
    file::FileLock::Outcome outcome = file::FileLock::Outcome::Unguarded;
    if (auto lock = file::FileLock::Take(path, &outcome)) WorkplaceLocks.push_back(std::move(lock));
    else if (outcome == file::FileLock::Outcome::HeldElsewhere) refuse(folder);
    // Unguarded: said on standard error; the session goes on without the lock.
  }
}
