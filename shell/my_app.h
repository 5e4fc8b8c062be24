#pragma once
// The application object of velan: builds the decorated frame "Велан" around
// the main window, with its menu, control bar and status bar.
#include <string>

#include "platform/window/application.h"

class TMyApp : public platform::TApplication {
 public:
  explicit TMyApp(std::string_view name) : TApplication(name) {}
  void InitInstance() override;
  void InitMainWindow() override;
};

// The first command-line argument; no later step uses it.
extern std::string StartArg;

// The program: platform start, the application, the way out. The exit code.
int OwlMain(int argc, char** argv);
