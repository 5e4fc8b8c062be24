#pragma once
// The part of every program's command line that is the same everywhere:
// --help prints the usage and ends well, an option the program does not know
// is refused with the usage, before the program makes anything.
#include <initializer_list>
#include <optional>

namespace platform {

struct CommandOption {
  const char* name;  // "--seed"
  bool takes_value;  // the next argument is the option's value
};

// Empty when the program goes on with its arguments; else the exit code:
// 0 after --help (or -h) printed the usage to standard output, 2 after an
// unknown option was refused with the usage on standard error. A value of a
// known option is never taken for an option. usage ends without a newline.
std::optional<int> AnswerHelp(int argc, char** argv, const char* program, const char* usage,
                              std::initializer_list<CommandOption> known);

}  // namespace platform
