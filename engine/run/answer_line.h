#pragma once
// One line of answers.txt: the step that has just been answered, in a fixed
// 128-byte cell so that the results chart can seek to any step.
#include <array>
#include <cstdint>
#include <string_view>

inline constexpr size_t kAnswerLineSize = 128;
using AnswerLine = std::array<char, kAnswerLineSize>;

struct AnswerStep {
  std::string_view cadr;
  int32_t line = 0;
  int32_t clicks = 0;
  int32_t x = -1;
  int32_t y = -1;
  std::string_view key;
  std::string_view keys;
  std::string_view menu;
  int32_t rnd = 0;
  int32_t seconds = 0;
  int32_t count = 0;
};

// The text, then zero bytes; a text longer than the cell is cut at 128 bytes
// (it then has no line end and may lack its last fields).
AnswerLine FormatAnswerLine(const AnswerStep& step);
