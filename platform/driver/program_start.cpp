/*
 * Separates the platform's options from the program's own arguments, then loads the events and
 * installs the screen. The order matters: a bad option or an unreadable script fails before a
 * screen is opened.
 */
#include "platform/driver/program_start.h"

#include <cstdio>
#include <cstring>

#include "platform/driver/event_script.h"
#include "platform/headless/headless_screen.h"
#include "platform/sdl/sdl_screen.h"

namespace platform {

bool ParseProgramOptions(int argc, char** argv, ProgramOptions* options, std::string* error) {
  *options = ProgramOptions{};
  for (int i = 0; i < argc; ++i) {
    const char* a = argv[i];
    // Index 0 is never taken as an option, so the program name stays first in rest.
    if (i > 0 && std::strcmp(a, "--headless") == 0) {
      options->headless = true;
    } else if (i > 0 && std::strcmp(a, "--events") == 0) {
      if (i + 1 >= argc) {
        *error = "--events needs a file";
        return false;
      }
      // Takes the next argument whatever it looks like: "--events --headless" names a file
      // "--headless". A repeated option overrides the earlier one.
      options->events = argv[++i];
    } else {
      options->rest.emplace_back(a);
    }
  }
  return true;
}

bool StartPlatform(int argc, char** argv, ProgramOptions* out) {
  ProgramOptions options;
  std::string error;
  if (!ParseProgramOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  std::vector<EventAction> actions;
  if (!options.events.empty()) {
    auto loaded = LoadEventScript(options.events, &error);
    if (!loaded) {
      std::fprintf(stderr, "events: %s\n", error.c_str());
      return false;
    }
    actions = std::move(*loaded);
  }
  if (options.headless) {
    HeadlessScreen& screen = HeadlessScreen::Install();
    screen.Queue(std::move(actions));
  } else {
    auto screen = SdlScreen::Open(&error);
    if (!screen) {
      std::fprintf(stderr, "cannot open the screen: %s\n", error.c_str());
      return false;
    }
    // Queued before the install, which moves the screen away and leaves this pointer null.
    screen->Queue(std::move(actions));
    InstallDriver(std::move(screen));
  }
  if (out) *out = std::move(options);
  return true;
}

}  // namespace platform
