// setup: the installer of the network edition.
//   setup [--headless] [--events FILE]
// --headless runs without a display on a virtual clock; --events plays an
// event file as the user's input (message boxes answered by its "answer" lines).
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/driver/event_script.h"
#include "platform/headless/headless_screen.h"
#include "platform/system/process_exit.h"
#include "platform/widgets/widgets.h"
#include "resources/resources.h"
#include "setup/install_app.h"

int main(int argc, char** argv) {
  bool headless = false;
  std::string events;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      headless = true;
    } else if (std::strcmp(argv[i], "--events") == 0 && i + 1 < argc) {
      events = argv[++i];
    } else {
      std::fprintf(stderr, "usage: setup [--headless] [--events FILE]\n");
      return 2;
    }
  }
  if (headless || !events.empty()) {
    platform::HeadlessScreen& screen = platform::HeadlessScreen::Install();
    if (!events.empty()) {
      std::string error;
      auto actions = platform::LoadEventScript(events, &error);
      if (!actions) {
        std::fprintf(stderr, "setup: %s: %s\n", events.c_str(), error.c_str());
        return 2;
      }
      screen.Queue(std::move(*actions));
    }
  }
  platform::InstallWidgets(resources::Setup());
  setup::TInstallApp app;
  int code = app.Run();
  platform::ExitProcess(code);
}
