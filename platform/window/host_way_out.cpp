#include "platform/window/host_way_out.h"

#include <algorithm>
#include <cstdio>

#include "platform/system/process_exit.h"
#include "platform/system/termination.h"
#include "platform/window/application.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

Window* FrontModal() {
  WindowSystem& sys = WindowSystem::Get();
  return !sys.modal.empty() && sys.modal.back()->IsCreated() ? sys.modal.back() : nullptr;
}

Window* MainWindow() {
  WindowSystem& sys = WindowSystem::Get();
  return sys.main_window && sys.main_window->IsCreated() ? sys.main_window : nullptr;
}

}  // namespace

void CloseFrontWindow() {
  if (Window* modal = FrontModal()) modal->PostMessage(MessageId::Close);
  else if (Window* main = MainWindow()) main->PostMessage(MessageId::Close);
  else PostQuitMessage(0);
}

bool HostWayOut::Step(uint64_t now, uint64_t deadline_ms, uint64_t* sleep_until) {
  *sleep_until = now;
  if (leaving_) return false;
  if (closes_ == 0) {
    if (TerminationRequested())
      std::fprintf(stderr, "%s: the session is closed and the program ends\n", TerminationSignalName());
    // Should any of it hang on a host that has failed, the process ends all the same.
    EndWithin(5000, 1, "the program's way out does not end");
  }
  if (settling_) {
    // Measured from the first idle moment after the close: the close's own
    // work (a run's saving, the display given back) may take longer.
    if (!settling_since_) settling_since_ = now;
    const uint64_t end = *settling_since_ + kSettleMs;
    if (now < end) {
      *sleep_until = std::max(now, std::min(deadline_ms, end));
      return true;
    }
    settling_ = false;
    settling_since_.reset();
  }
  // A box or dialog in front (the start-up's, the lesson's, one that the
  // close itself brought up) is closed first; the main window once.
  const bool modal = FrontModal() != nullptr;
  if ((modal && closes_ < kMostCloses) || (!modal && !main_closed_)) {
    if (!modal) main_closed_ = true;
    ++closes_;
    CloseFrontWindow();
    settling_ = true;
    return true;
  }
  leaving_ = true;
  // A main window still in its set-up has opened no session to close (the
  // loop that showed the start-up's box will never come back to it): the
  // process ends as the start-up's own exits do, without writing.
  if (Window* main = MainWindow(); main && !main->InSetup()) main->Destroy();
  ExitProcess(0);
}

}  // namespace platform
