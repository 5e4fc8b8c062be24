// One velan a workplace: the locks of the workplace folder and of the program
// folder (the course folders with the answer logs and saved runs) are held for
// the whole session, so that a second copy, on this computer or another, ends
// at its start-up and every file stays as the first copy has it.
#include <string>

#include "common/velan_lock_file.h"
#include "common/workplace_folders.h"
#include "platform/file/file_lock.h"
#include "platform/system/standard_error.h"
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

void TMainWind::HoldWorkplace(const std::string& place) {
  const std::string folders[] = {std::string(WorkplaceFolder.view()), std::string(ProgramFolder.view())};
  auto refuse = [&](const std::string& folder) {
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
