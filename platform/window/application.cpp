/*
 * Keeps the current application and takes it from building its main window to the quit code. Run
 * calls InitInstance, which creates and shows the window, then enters the loop of the shared
 * WindowSystem. PostQuitMessage records there the code that RunMessageLoop returns.
 */
#include "platform/window/application.h"

#include "platform/window/window_system.h"

namespace platform {

namespace {
TApplication* g_current = nullptr;
}

TApplication::TApplication(std::string_view name) : name_(name) { g_current = this; }

TApplication::~TApplication() {
  delete main_window_;
  if (g_current == this) g_current = nullptr;
}

TApplication* TApplication::Current() { return g_current; }

void TApplication::InitMainWindow() {}

void TApplication::InitInstance() {
  InitMainWindow();
  if (main_window_ && !main_window_->IsCreated()) {
    // Created hidden, so that show_command alone decides how the window first appears.
    main_window_->attributes.style &= ~style::kVisible;
    if (!main_window_->Create()) return;
  }
  if (main_window_ && main_window_->IsCreated()) main_window_->Show(show_command);
}

int TApplication::Run() {
  InitInstance();
  WindowSystem& sys = WindowSystem::Get();
  if (!main_window_ || !main_window_->IsCreated()) {
    // A quit posted during the set-up still goes through the loop, so that its code is returned
    // instead of 0.
    if (!sys.quit_posted) return 0;
  }
  return RunMessageLoop();
}

void TApplication::SetMainWindow(Window* w) {
  main_window_ = w;
  WindowSystem::Get().main_window = w;
}

void PostQuitMessage(int code) {
  WindowSystem& sys = WindowSystem::Get();
  // The first quit wins; a later code is ignored.
  if (sys.quit_posted) return;
  sys.quit_posted = true;
  sys.quit_code = code;
}

int RunMessageLoop() {
  WindowSystem& sys = WindowSystem::Get();
  sys.RunUntil([] { return false; });
  return sys.quit_posted ? sys.quit_code : 0;
}

void ProcessPendingMessages() {
  WindowSystem& sys = WindowSystem::Get();
  while (sys.ProcessOne()) {
  }
}

}  // namespace platform
