// coursebuild SOURCE OUTDIR: writes the course files of a text source.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/system/command_line.h"
#include "tools/coursebuild/course_builder.h"

namespace {
constexpr const char* kUsage = "usage: coursebuild SOURCE OUTDIR";
}  // namespace

int main(int argc, char** argv) {
  if (auto code = platform::AnswerHelp(argc, argv, "coursebuild", kUsage, {})) return *code;
  // Wrong usage exits with 2, an unreadable source or a failed build with 1. Warnings alone leave
  // the exit code at 0.
  if (argc != 3) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  // Binary, so the bytes arrive unchanged; the parser drops the \r of Windows line ends itself.
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "coursebuild: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> warnings;
  std::string error = coursebuild::BuildCourse(text.str(), argv[2], coursebuild::FlowCheck::On, &warnings);
  if (!error.empty()) {
    std::fprintf(stderr, "coursebuild: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // "line N: what" becomes "line N: warning: what".
  for (const std::string& w : warnings) {
    const size_t colon = w.find(": ");
    const std::string head = colon == std::string::npos ? "" : w.substr(0, colon + 2);
    std::fprintf(stderr, "coursebuild: %s: %swarning: %s\n", argv[1], head.c_str(), w.substr(head.size()).c_str());
  }
  return 0;
}
