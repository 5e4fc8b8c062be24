// The one report of every script run-time error: box, end of the run without
// saving, the shell's way out, exit code 1.
#include "engine/script_error.h"

#include <string>

#include "engine/scrn_window.h"
#include "platform/system/process_exit.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

using namespace platform::text::literals;

std::function<void()> CloseMainWindowAfterScriptError;

void ShowScriptErrorBox(std::string_view text, std::string_view title) {
  platform::ShowMessageBox(nullptr, text, title, platform::MessageBoxButtons::Ok);
}

void TScrnWindow::ScriptError(std::string_view message) {
  std::string text(message);
  text += "\r\nКадр - "_cp1251;
  text += Session->CadrName.view();
  text += "\r\nстрока - "_cp1251;
  text += std::to_string(Session->CurLine + 1);
  text += "\r\n";
  text += Statement.view();
  ShowScriptErrorBox(text, "Ошибка"_cp1251);
  EndRun(false);
  if (CloseMainWindowAfterScriptError) CloseMainWindowAfterScriptError();
  platform::ExitProcess(1);
}
