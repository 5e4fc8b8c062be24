/*
 * Keeps the armed timers in an unsorted vector and scans it for each question. The caller supplies
 * the clock, so Set and TakeDue must be given times from the same millisecond count. TakeDue hands
 * out one timer per call and re-arms it at least 10 ms past now, so repeated calls with the same
 * now come to an end.
 */
#include "platform/window/timer_queue.h"

#include <algorithm>

namespace platform {

void TimerQueue::Set(Window* w, int id, int period_ms, uint64_t now) {
  const int period = std::max(period_ms, kMinimumPeriodMs);
  for (Entry& e : timers_) {
    if (e.window == w && e.id == id) {
      e.period = period;
      e.due = now + static_cast<uint64_t>(period);
      // A fresh number puts a restarted timer behind those armed earlier when their due times tie.
      e.order = next_order_++;
      return;
    }
  }
  timers_.push_back({w, id, period, now + static_cast<uint64_t>(period), next_order_++});
}

void TimerQueue::Kill(Window* w, int id) {
  std::erase_if(timers_, [&](const Entry& e) { return e.window == w && e.id == id; });
}

void TimerQueue::KillAll(Window* w) {
  std::erase_if(timers_, [&](const Entry& e) { return e.window == w; });
}

bool TimerQueue::IsSet(const Window* w, int id) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Entry& e) { return e.window == w && e.id == id; });
}

uint64_t TimerQueue::NextDue() const {
  uint64_t due = UINT64_MAX;
  for (const Entry& e : timers_) due = std::min(due, e.due);
  return due;
}

std::optional<TimerQueue::Fired> TimerQueue::TakeDue(uint64_t now) {
  Entry* best = nullptr;
  for (Entry& e : timers_) {
    if (e.due > now) continue;
    if (!best || e.due < best->due || (e.due == best->due && e.order < best->order)) best = &e;
  }
  if (!best) return std::nullopt;
  // A late timer is not caught up: one tick, then a full period from now.
  best->due = now + static_cast<uint64_t>(best->period);
  return Fired{best->window, best->id};
}

}  // namespace platform
