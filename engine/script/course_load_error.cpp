/*
 * Shows the error box, then ends the process through the screen's EndRunAndExit, or directly when
 * screen is null, so the function does not return.
 */
#include "engine/script/course_load_error.h"

#include "engine/screen/scrn_window.h"
#include "engine/script/script_error.h"
#include "platform/system/process_exit.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

void CourseLoadError(TScrnWindow* screen, std::string_view text) {
  ShowScriptErrorBox(screen, text, "Ошибка"_cp1251);
  if (screen) screen->EndRunAndExit(1);
  platform::ExitProcess(1);
}
