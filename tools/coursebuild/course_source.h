#pragma once
// The script part of a course source as the parser reads it: frames and their
// lines in source order, texts already in code page 1251, each with the source
// line it came from so that the builder's checks can name it.
#include <string>
#include <vector>

namespace coursebuild {

struct SourceLine {
  std::string statement, transition;
  bool drop = false;
  int source_line = 0;
};

struct SourceFrame {
  std::string name, picture;
  int x = 0, y = 0;
  bool unused = false;
  int source_line = 0;
  std::vector<SourceLine> lines;
};

}  // namespace coursebuild
