// demoart FOLDER: draws the demo course's pictures and sounds into FOLDER.
#include <cstdio>
#include <string>

#include "platform/system/command_line.h"
#include "tools/demoart/demo_pictures.h"

namespace {
constexpr const char* kUsage = "usage: demoart FOLDER";
}  // namespace

int main(int argc, char** argv) {
  if (auto code = platform::AnswerHelp(argc, argv, "demoart", kUsage, {})) return *code;
  if (argc != 2) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  std::string error;
  if (!demoart::WriteDemoArt(argv[1], &error)) {
    std::fprintf(stderr, "demoart: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
