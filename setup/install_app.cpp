#include "setup/install_app.h"

#include "common/drive_table_fault.h"
#include "platform/system/process_exit.h"
#include "platform/system/standard_error.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "setup/install_engine.h"
#include "setup/install_journal.h"
#include "setup/install_state.h"
#include "setup/install_win.h"
#include "setup/startup.h"

namespace setup {

using namespace platform::text::literals;

void TInstallApp::InitMainWindow() {
  // With a drive table that maps no drive nothing can be installed: the
  // installer says where the table is at fault and ends.
  if (std::optional<std::string> table = DriveTableFaultText()) {
    platform::ShowMessageBox(nullptr, *table, "Ошибка"_cp1251, platform::MessageBoxButtons::Ok,
                             platform::MessageBoxIcon::Warning);
    platform::ExitProcess(0);
  }
  InstallState& s = Install();
  std::optional<StartupError> error = ReadStartup(s);
  // An installation that a kill or a power cut cut short is put right first,
  // whatever this start goes on to do; one at work in another setup is said
  // at once, before any page.
  if (RecoverInstallation(JournalPath(s)) == Recovery::InUse && !error)
    error = StartupError{"Установка уже выполняется на этом компьютере"_cp1251, "Ошибка"_cp1251};
  if (error) {
    platform::system::SayOnStandardError(error->text);
    platform::ShowMessageBox(nullptr, error->text, error->title, platform::MessageBoxButtons::Ok,
                             platform::MessageBoxIcon::Warning);
    platform::ExitProcess(0);
  }
  SetMainWindow(new TInstallWin("Установка сетевой версии "_cp1251 + s.group_name));
}

}  // namespace setup
