#include "platform/system/command_line.h"

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

const CommandOption* FindOption(const char* arg, std::initializer_list<CommandOption> known) {
  for (const CommandOption& o : known)
    if (std::strcmp(arg, o.name) == 0) return &o;
  return nullptr;
}

}  // namespace

std::optional<int> AnswerHelp(int argc, char** argv, const char* program, const char* usage,
                              std::initializer_list<CommandOption> known) {
  // --help wins wherever it stands, so that a wrong line around it still
  // gets the usage and nothing is made.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("%s\n", usage);
      return 0;
    }
    if (const CommandOption* option = FindOption(argv[i], known)) {
      if (option->takes_value) ++i;
      continue;
    }
  }
  for (int i = 1; i < argc; ++i) {
    if (const CommandOption* option = FindOption(argv[i], known)) {
      if (option->takes_value) ++i;
      continue;
    }
    // "-" alone is no option; a negative number is an argument.
    if (argv[i][0] == '-' && argv[i][1] != '\0' && !(argv[i][1] >= '0' && argv[i][1] <= '9')) {
      std::fprintf(stderr, "%s: unknown option %s\n%s\n", program, argv[i], usage);
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace platform
