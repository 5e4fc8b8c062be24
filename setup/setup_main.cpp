// setup: the installer of the network edition.
//   setup [--headless] [--events FILE]
#include "platform/driver/program_start.h"
#include "platform/system/command_line.h"
#include "platform/system/process_exit.h"
#include "platform/widgets/widgets.h"
#include "resources/resources.h"
#include "setup/install_app.h"

// A code from AnswerHelp ends the program before the platform is started, and a failed start gives
// 2. The widgets are installed before the application object is made, and what Run returns becomes
// the exit code.
int main(int argc, char** argv) {
  if (auto code = platform::AnswerHelp(argc, argv, "setup", "usage: setup [--headless] [--events FILE]",
                                       {{"--headless", false}, {"--events", true}}))
    return *code;
  if (!platform::StartPlatform(argc, argv)) return 2;
  platform::InstallWidgets(resources::Setup());
  setup::TInstallApp app;
  platform::ExitProcess(app.Run());
}
