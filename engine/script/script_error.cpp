// The one report of every script run-time error: box, end of the run without
// saving, the shell's way out, exit code 1.
#include "engine/script/script_error.h"

#include <string>

#include "engine/screen/scrn_window.h"
#include "platform/system/process_exit.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

using namespace platform::text::literals;

std::function<void()> CloseMainWindowAfterScriptError;
std::function<void()> BeforeScriptErrorBox;

namespace {

std::function<void(std::string_view, std::string_view)>& BoxSeam() {
  static std::function<void(std::string_view, std::string_view)> box;
  return box;
}

}  // namespace

void SetScriptErrorBoxForTests(std::function<void(std::string_view, std::string_view)> box) {
  BoxSeam() = std::move(box);
}

void ShowScriptErrorBox(platform::Window* owner, std::string_view text, std::string_view title,
                        platform::MessageBoxIcon icon) {
  if (BeforeScriptErrorBox) BeforeScriptErrorBox();
  if (BoxSeam()) {
    BoxSeam()(text, title);
    return;
  }
  platform::ShowMessageBox(owner, text, title, platform::MessageBoxButtons::Ok, icon);
}

void ReportNoMemory(platform::Window* owner) {
  ShowScriptErrorBox(owner, "Мало памяти"_cp1251, "Ошибка"_cp1251);
  if (CloseMainWindowAfterScriptError) CloseMainWindowAfterScriptError();
  platform::ExitProcess(1);
}

void TScrnWindow::ScriptError(std::string_view message) {
  // The run ends behind the box: no timer of the screen or its elements may
  // tick under it and report again.
  KillTimers();
  std::string text(message);
  text += "\r\nКадр - "_cp1251;
  text += Session->CadrName.view();
  text += "\r\nстрока - "_cp1251;
  text += std::to_string(Session->CurLine + 1);
  text += "\r\n";
  text += Statement.view();
  ShowScriptErrorBox(this, text, "Ошибка"_cp1251);
  EndRun(false);
  if (CloseMainWindowAfterScriptError) CloseMainWindowAfterScriptError();
  platform::ExitProcess(1);
}
