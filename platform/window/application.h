#pragma once
// The application object: builds the main window and runs the message loop.
#include <string>
#include <string_view>

#include "platform/window/window.h"

namespace platform {

class TApplication {
 public:
  explicit TApplication(std::string_view name = {});
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Builds the main window (SetMainWindow); the base does nothing.
  virtual void InitMainWindow();
  // Calls InitMainWindow, then creates and shows the main window.
  virtual void InitInstance();

  // InitInstance, then the message loop until the quit; the quit's code.
  int Run();

  void SetMainWindow(Window* w);
  Window* GetMainWindow() const { return main_window_; }
  const std::string& GetName() const { return name_; }
  // How InitInstance shows the main window.
  ShowCommand show_command = ShowCommand::Show;

  static TApplication* Current();

 private:
  std::string name_;
  Window* main_window_ = nullptr;
};

// Ends the message loop once the posted messages before it are handled;
// pending paints and timers are dropped.
void PostQuitMessage(int code);

// Runs the loop of the window system until the quit or the end of input,
// without an application object (tools and tests). Returns the quit's code.
int RunMessageLoop();

// Handles everything pending now (messages, paints, due timers) without
// waiting or advancing the clock.
void ProcessPendingMessages();

}  // namespace platform
