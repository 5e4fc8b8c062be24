#pragma once
// Running the built tools from the tests: their paths, a shell command's exit
// code and a file's bytes.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tool_runs {

inline std::string Tool(const std::string& name) {
  return std::string(VELAN_BINARY_DIR) + "/tools/" + name + "/" + name;
}

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tool_runs
