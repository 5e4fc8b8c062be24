#pragma once
// The commands a README shows, for the tests that run them as written.
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_markdown {

// The indented lines of the first code block after the line that starts with
// heading in the Markdown file, without their indentation.
inline std::string CodeBlockAfter(const std::filesystem::path& markdown, const std::string& heading) {
  std::ifstream in(markdown);
  std::string line, block;
  bool found = false, inside = false;
  while (std::getline(in, line)) {
    if (!found) {
      found = line.rfind(heading, 0) == 0;
      continue;
    }
    if (line.rfind("    ", 0) == 0) {
      inside = true;
      block += line.substr(4) + "\n";
    } else if (inside && !line.empty()) {
      break;
    } else if (inside) {
      block += "\n";
    }
  }
  return block;
}

}  // namespace testing_markdown
