// velan_artwork <folder>: draws the programs' pictures, cursors, icons, the
// search clip and the sounds into the folder.
#include <cstdio>

#include "platform/system/command_line.h"
#include "tools/artwork/artwork.h"

namespace {
constexpr const char* kUsage = "usage: velan_artwork FOLDER";
}  // namespace

int main(int argc, char** argv) {
  if (auto code = platform::AnswerHelp(argc, argv, "velan_artwork", kUsage, {})) return *code;
  if (argc != 2) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  return artwork::WriteAll(argv[1]) ? 0 : 1;
}
