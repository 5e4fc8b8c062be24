#pragma once
// Window timers keyed by (window, id). A timer repeats until killed; re-arming
// an id restarts it. Due timers fire in due-time order, then arming order.
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class Window;

class TimerQueue {
 public:
  // Periods below this run at it, as on the Windows NT family.
  static constexpr int kMinimumPeriodMs = 10;

  void Set(Window* w, int id, int period_ms, uint64_t now);
  void Kill(Window* w, int id);
  void KillAll(Window* w);
  bool IsSet(const Window* w, int id) const;
  // The earliest due time, or UINT64_MAX.
  uint64_t NextDue() const;
  struct Fired {
    Window* window;
    int id;
  };
  // The timer that fires now, if any; it is re-armed one period from now.
  std::optional<Fired> TakeDue(uint64_t now);
  void Clear() { timers_.clear(); }

 private:
  struct Entry {
    Window* window;
    int id;
    int period;
    uint64_t due;
    uint64_t order;
  };
  std::vector<Entry> timers_;
  uint64_t next_order_ = 0;
};

}  // namespace platform
