/*
 * Reads the time either from a replaceable source or from the host's real-time clock, which
 * LocalTimeOf breaks into calendar fields. One mutex guards the source both when it is read and
 * when it is replaced.
 */
#include "platform/system/local_time.h"

#include <mutex>
#include <utility>

namespace platform::system {
namespace {

std::mutex& SourceMutex() {
  static std::mutex m;
  return m;
}

std::function<LocalTime()>& Source() {
  static std::function<LocalTime()> source;
  return source;
}

}  // namespace

LocalTime LocalTimeOf(std::time_t seconds, int milliseconds) {
  std::tm tm{};
  ::localtime_r(&seconds, &tm);
  LocalTime t;
  // tm counts years from 1900 and months from 0: 124 and 0 are January 2024.
  t.year = static_cast<uint16_t>(tm.tm_year + 1900);
  t.month = static_cast<uint16_t>(tm.tm_mon + 1);
  t.day_of_week = static_cast<uint16_t>(tm.tm_wday);
  t.day = static_cast<uint16_t>(tm.tm_mday);
  t.hour = static_cast<uint16_t>(tm.tm_hour);
  t.minute = static_cast<uint16_t>(tm.tm_min);
  t.second = static_cast<uint16_t>(tm.tm_sec > 59 ? 59 : tm.tm_sec);  // no leap second
  t.milliseconds = static_cast<uint16_t>(milliseconds);
  return t;
}

LocalTime GetLocalTime() {
  {
    std::lock_guard lock(SourceMutex());
    // Runs with the mutex held, so a source must not call GetLocalTime or SetLocalTimeSource.
    if (Source()) return Source()();
  }
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return LocalTimeOf(now.tv_sec, static_cast<int>(now.tv_nsec / 1000000));
}

void SetLocalTimeSource(std::function<LocalTime()> source) {
  std::lock_guard lock(SourceMutex());
  Source() = std::move(source);
}

}  // namespace platform::system
