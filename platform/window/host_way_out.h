#pragma once
// The program's way out when the host takes the program away: its window
// destroyed by another client, the X server gone, a log-out's SIGTERM or
// SIGHUP. The windows are closed as the window manager's close closes them,
// front first (a run is interrupted with saving, the shell's end of the run
// follows); then the main window goes, its destroy handlers closing the
// session, and the process ends with code 0. Out of a run the main window's
// close is the program's own way out, which ends the loop by itself.
#include <cstdint>
#include <optional>

namespace platform {

// The window manager's close: the window in front (a modal dialog or box,
// else the main window) gets a close request; with no window the loop ends.
void CloseFrontWindow();

class HostWayOut {
 public:
  // One step, from a driver's wait for input. The driver then sleeps (real
  // or virtual time) until *sleep_until, which is never past deadline_ms,
  // and returns true; false when the loop that waits must end (a box that a
  // destroy handler shows has no input). The last step ends the process.
  bool Step(uint64_t now, uint64_t deadline_ms, uint64_t* sleep_until);

 private:
  // What a close sets going runs this long before the next step.
  static constexpr uint64_t kSettleMs = 300;
  // A box that cannot be closed (Yes/No) is asked no more than this.
  static constexpr int kMostCloses = 4;
  int closes_ = 0;
  bool main_closed_ = false;
  // The loop stood idle since then after the last close.
  std::optional<uint64_t> settling_since_;
  bool settling_ = false;
  bool leaving_ = false;
};

}  // namespace platform
