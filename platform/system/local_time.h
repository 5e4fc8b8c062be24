#pragma once
// The local time as the programs read it: calendar fields with the weekday and
// milliseconds. The headless back end replaces the source with its virtual clock.
#include <cstdint>
#include <ctime>
#include <functional>

namespace platform::system {

struct LocalTime {
  uint16_t year = 0;
  uint16_t month = 0;        // 1..12
  uint16_t day_of_week = 0;  // 0 = Sunday
  uint16_t day = 0;          // 1..31
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t milliseconds = 0;
};

LocalTime GetLocalTime();

// The local calendar time of a moment (seconds since 1970, UTC) in the host's zone.
LocalTime LocalTimeOf(std::time_t seconds, int milliseconds = 0);

// Null restores the host clock.
void SetLocalTimeSource(std::function<LocalTime()> source);

}  // namespace platform::system
