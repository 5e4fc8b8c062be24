#pragma once
// answers.txt as the results chart reads it: 128-byte blocks, one answer each,
// whose "time=" and "count=" values are gathered into task groups. A task goes
// on while the hint count rises; a count that stays or drops starts the next.
#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int kMaxAnswerGroups = 340;
inline constexpr size_t kAnswerBlockSize = 128;

struct AnswerGroup {
  int32_t time = 0;   // seconds of the task's answers
  int32_t count = 0;  // hints the task took
};

struct AnswerGroups {
  int32_t total_time = 0;  // every "time=" of the log that was read
  int32_t n = 0;           // groups found; reading stops when it reaches kMaxAnswerGroups
  std::array<AnswerGroup, kMaxAnswerGroups + 1> groups{};
};

// Reads the blocks of log in order. A block is read only within its own bytes
// (a cut last block too); one without "time=" or without the comma after the
// time is not an answer and is skipped.
AnswerGroups ReadAnswerGroups(std::string_view log);
