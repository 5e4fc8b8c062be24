// coursebuild SOURCE OUTDIR: writes the course files of a text source.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/coursebuild/course_builder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: coursebuild SOURCE OUTDIR\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "coursebuild: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error = coursebuild::BuildCourse(text.str(), argv[2]);
  if (!error.empty()) {
    std::fprintf(stderr, "coursebuild: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
