#include "setup/install_app.h"

#include "platform/system/process_exit.h"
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
  InstallState& s = Install();
  std::optional<StartupError> error = ReadStartup(s);
  // An installation that a kill or a power cut cut short is put right first,
  // whatever this start goes on to do; one at work in another setup is said
  // at once, before any page.
  if (RecoverInstallation(JournalPath(s)) == Recovery::InUse && !error)
    error = StartupError{"Установка уже выполняется на этом компьютере"_cp1251, "Ошибка"_cp1251};
  if (error) {
    platform::ShowMessageBox(nullptr, error->text, error->title, platform::MessageBoxButtons::Ok,
                             platform::MessageBoxIcon::Warning);
    platform::ExitProcess(0);
  }
  SetMainWindow(new TInstallWin("Установка сетевой версии "_cp1251 + s.group_name));
}

}  // namespace setup
