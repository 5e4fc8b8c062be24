#include "shell/my_app.h"

#include "engine/script/script_error.h"
#include "platform/driver/program_start.h"
#include "platform/system/command_line.h"
#include "platform/system/process_exit.h"
#include "platform/system/termination.h"
#include "platform/text/cp1251.h"
#include "platform/widgets/bars.h"
#include "platform/widgets/resource_pictures.h"
#include "platform/widgets/widgets.h"
#include "platform/window/frame_window.h"
#include "platform/window/message_box.h"
#include "resources/resources.h"
#include "shell/main_wind.h"
#include "shell/shell_globals.h"

using namespace platform::text::literals;

std::string StartArg;

namespace {

constexpr int kMainMenu = 1001;
constexpr const char* kUsage =
    "usage: velan [--headless] [--events FILE] [ARGUMENT]\n"
    "  ARGUMENT  accepted and not used: a shortcut or script that passes one still starts velan";

}  // namespace

void TMyApp::InitInstance() {
  show_command = platform::ShowCommand::Normal;
  TApplication::InitInstance();
  if (!GetMainWindow() || !GetMainWindow()->IsCreated()) {
    platform::ShowMessageBox(nullptr, "Ошибка при создании строки состояния"_cp1251, "Ошибка"_cp1251,
                             platform::MessageBoxButtons::Ok, platform::MessageBoxIcon::Warning);
    platform::ExitProcess(0);
  }
}

void TMyApp::InitMainWindow() {
  const platform::ResourceModule& res = resources::Velan();
  auto* main = new TMainWind(nullptr, "Велан"_cp1251);
  auto* frame = new platform::TDecoratedFrame(nullptr, "Велан"_cp1251, main);
  auto* status = new platform::TStatusBar(frame, platform::TStatusBar::Border::Recessed);
  status->AddTextGadget({0, 50, true, false, ""});
  StatusGadget = status;
  auto* control = new platform::TControlBar(frame);
  const int glyphs[4][2] = {{6, 101}, {7, 102}, {8, 103}, {9, 100}};
  for (int i = 0; i < 4; ++i) {
    if (i == 3) control->AddSeparator();
    if (auto glyph = platform::LoadBitmapResource(res, glyphs[i][0])) control->AddButton(*glyph, glyphs[i][1]);
  }
  control->AddSeparator();
  main->ControlBar = control;
  platform::TMenuBar* menu = nullptr;
  if (const platform::MenuTemplate* t = res.FindMenu(kMainMenu)) menu = new platform::TMenuBar(frame, *t);
  platform::DecorateFrame(*frame, menu, control, status, &res);
  frame->attributes.x = 100;
  frame->attributes.y = 100;
  frame->attributes.width = 525;
  frame->attributes.height = 360;
  SetMainWindow(frame);
}

int OwlMain(int argc, char** argv) {
  if (auto code = platform::AnswerHelp(argc, argv, "velan", kUsage, {{"--headless", false}, {"--events", true}}))
    return *code;
  // A log-out or shutdown closes the session as the window manager's close
  // does, the run saved, instead of killing it open.
  platform::CatchTerminationSignals();
  platform::ProgramOptions options;
  if (!platform::StartPlatform(argc, argv, &options)) return 2;
  if (options.rest.size() > 1) StartArg = options.rest[1];
  platform::InstallWidgets(resources::Velan());
  int code;
  {
    TMyApp app("Велан"_cp1251);
    // A script error ends the process after its report: the main window goes
    // first, so the session is marked ended and the saved runs are deleted.
    CloseMainWindowAfterScriptError = [&app] {
      if (TMainWind* main = MainWindow()) {
        if (app.GetMainWindow()) app.GetMainWindow()->Destroy();
        main->DeleteSavedRuns();
      }
    };
    code = app.Run();
    // The end of the event input leaves the way every exit does.
    if (app.GetMainWindow() && app.GetMainWindow()->IsCreated()) app.GetMainWindow()->Destroy();
    // A session that the server, away at the end, kept open is no clean end.
    if (TMainWind* main = MainWindow(); main && main->SessionLeftOpen) code = 1;
    CloseMainWindowAfterScriptError = nullptr;
  }
  StatusGadget = nullptr;
  return code;
}
