// The start-up checks of the main window, in their fixed order, and the
// workplace description of the network messages.
#include <string>

#include "common/course_root.h"
#include "common/drive_table_fault.h"
#include "common/velan_config.h"
#include "common/workplace_folders.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/font/font.h"
#include "platform/system/process_exit.h"
#include "platform/system/standard_error.h"
#include "platform/system/windows_folder.h"
#include "platform/system/windows_version.h"
#include "platform/text/cp1251.h"
#include "platform/widgets/bars.h"
#include "platform/widgets/widgets.h"
#include "platform/window/message_box.h"
#include "platform/window/screen.h"
#include "shell/main_wind.h"
#include "shell/shell_globals.h"
#include "shell/server_version.h"
#include "shell/wrd_ini.h"

using namespace platform::text::literals;
namespace file = platform::file;

namespace {

constexpr int64_t kMinFreeSpace = 16777216;
constexpr int kPopupMenu = 1002;

// What kept velan.cfg from being used: a file that another program holds or
// that is refused is no wrong configuration; a wrong one is named with its
// line and fault.
std::string ConfigFaultText(file::Failure why, const std::string& fault) {
  switch (why) {
    case file::Failure::InUse:
      return "Файл конфигурации velan.cfg занят другой программой.\r\nЗакройте её и запустите Велан снова"_cp1251;
    case file::Failure::Denied: return "Нет доступа к файлу конфигурации velan.cfg\r\n"_cp1251 + fault;
    default: return "Неверная конфигурация Велан"_cp1251 + (fault.empty() ? std::string() : "\r\n" + fault);
  }
}

}  // namespace

bool EnoughDiskSpace(int64_t free_bytes) { return free_bytes < 0 || free_bytes >= kMinFreeSpace; }

bool TMainWind::CheckDiskSpace(std::string_view drive_root) {
  if (EnoughDiskSpace(file::FreeSpace(drive_root))) return true;
  platform::ShowMessageBox(this, "На жестком диске должно быть не менее 16 мегабайт свободной памяти"_cp1251,
                           "Ошибка"_cp1251);
  return false;
}

void TMainWind::ExitAfterBox(std::string_view text, std::string_view title) {
  platform::ShowMessageBox(this, text, title);
  platform::ExitProcess(0);
}

void TMainWind::RefuseAndExit(std::string_view text) {
  platform::system::SayOnStandardError(text);
  ExitAfterBox(text, "Ошибка"_cp1251);
}

void TMainWind::SetupWindow() {
  platform::TWindow::SetupWindow();
  if (!platform::system::GetWindowsVersion())
    ExitAfterBox("Невозможно определить версию Windows"_cp1251, "Ошибка"_cp1251);
  if (platform::GetScreenSize().cx < 800)
    ExitAfterBox("Велан работает при режиме экрана 800 на 600 точек и выше"_cp1251, "Ошибка"_cp1251);
  TextHeight = platform::Font::DefaultScreenFont()->Metrics().height;

  WorkplaceFolder.Clear();
  std::string program = file::CurrentFolder();
  if (program.empty() || program.back() != '\\') program += '\\';
  ProgramFolder = program;
  const std::string drive_root = program.substr(0, 3);

  // A drive table that maps no drive is what every later failure to reach a
  // file comes from: it is said first.
  if (std::optional<std::string> table = DriveTableFaultText())
    platform::ShowMessageBox(this, *table, "Ошибка"_cp1251);

  const std::string windows = platform::system::WindowsFolder();
  const std::string wrd_path = windows.empty() ? std::string() : windows + "\\wrd.ini";
  std::optional<std::string> workplace;
  std::string wrd_text;
  WrdIniFailure wrd_failure = WrdIniFailure::Missing;
  if (!windows.empty()) workplace = ReadWrdIni(wrd_path, &wrd_text, &wrd_failure);
  if (!workplace)
    RefuseAndExit(WrdIniRefusalText(wrd_path, wrd_failure));
  if (!CheckDiskSpace(drive_root)) platform::ExitProcess(0);
  WorkplaceFolder = *workplace;

  // The server probe: vls.ini opened without sharing; its content is not examined.
  bool reached = false;
  file::Failure probe_failure = file::Failure::Missing;
  if (WorkplaceFolderOnDrive(WorkplaceFolder)) {
    auto probe = file::File::Open(std::string(WorkplaceFolder.view()) + "vls.ini", file::Access::ReadWrite,
                                  file::Share::Exclusive, file::Disposition::OpenExisting);
    if (probe) {
      char bytes[4];
      probe->Read(bytes, sizeof bytes);
      reached = true;
    } else {
      probe_failure = file::LastFailure();
    }
  }
  if (!reached) {
    const std::string text = "Нет доступа к серверу. Велан работает в локальном режиме\r\n"_cp1251 + wrd_path +
                             ", строка 1: "_cp1251 +
                             UnreachedWorkplaceReason(wrd_text, WorkplaceFolder.view(), probe_failure);
    platform::system::SayOnStandardError(text);
    platform::ShowMessageBox(this, text, "Сообщение"_cp1251);
    ServerWorkplaceFolder = WorkplaceFolder;
    WorkplaceFolder = ProgramFolder;
    FallbackNoServer = 1;
  }
  std::string place = DescribeWorkplace();
  HoldWorkplace(place);

  CourseRoot = WorkplaceFolder;
  if (!ReadConfig()) RefuseAndExit(place + ConfigFaultText(ConfigFailure, ConfigFault));
  NetworkEdition = 1;  // "LOCALVERSION" has been refused

  if (!FallbackNoServer) {
    switch (ReadJDat()) {
      case JDatRead::Missing:
        if (platform::ShowMessageBox(this, place + "Велан находится в сетевом режиме. Перейти в локальный?"_cp1251,
                                     "Ошибка"_cp1251, platform::MessageBoxButtons::YesNo) !=
            platform::MessageBoxResult::Yes)
          platform::ExitProcess(0);
        FallbackNoJDat = 1;
        break;
      // A j.dat that is there but cannot be read is no missing one: no
      // question of working locally, but the file and why.
      case JDatRead::Invalid:
      case JDatRead::Unreadable:
        RefuseAndExit(place + JDatDamagedText());
      case JDatRead::Read:
        Workplace.status = 1;
        // Every write of the record puts ErrorCount back: it starts as the
        // count the last attestation left there.
        ErrorCount = static_cast<int32_t>(WrongAnswerCount(Workplace));
        break;
    }
    CheckServerVersion(WorkplaceFolder, ProgramFolder, this);
  }

  if (const platform::ResourceModule* res = platform::InstalledResources())
    if (const platform::MenuTemplate* t = res->FindMenu(kPopupMenu)) PopupMenu = platform::Menu(*t).items;

  SettingsLine.data()[8] = '1';  // a session runs
  SetStatusText("Нажмите Enter для запуска курса "_cp1251 + std::string(FieldText(Courses[0].title)));
  WriteConfig();
  SetTimer(54, 1);
}

std::string DescribeWorkplace() {
  std::string text = "Класс "_cp1251;
  const std::string folder(WorkplaceFolder.view());
  const size_t n = folder.size();
  size_t pos = 0;
  while (n > 6 && pos < n - 6) {
    size_t at = folder.find("CLASS", pos);
    if (at == std::string::npos || at >= n - 6) break;
    size_t after = at + 5;
    size_t end = folder.find('\\', after);
    if (end == std::string::npos) end = n;
    text += folder.substr(after, end - after);
    text += " место "_cp1251;
    size_t w = folder.find('W', at);
    size_t d = n;
    if (w == std::string::npos) {
      text = "Невозможен анализ конфигурации"_cp1251;
    } else {
      d = w + 1;
      while (d < n && folder[d] >= '0' && folder[d] <= '9') text += folder[d++];
    }
    text += "\r\n";
    pos = d;
  }
  text += FallbackNoJDat ? " Локальный режим"_cp1251 : "Сетевой режим"_cp1251;
  text += "\r\n";
  return text;
}
