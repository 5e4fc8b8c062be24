#pragma once
// The files of an acceptance run against the expected ones committed under
// tests/acceptance/RUN. With VELAN_ACCEPTANCE_UPDATE=1 in the environment the
// run's files are written there as the expected ones instead (after a change
// that is meant to alter them; the diff then shows what changed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace acceptance {

inline std::filesystem::path ExpectedFolder(const std::string& run) {
  return std::filesystem::path(VELAN_SOURCE_DIR) / "tests" / "acceptance" / run;
}

inline bool Updating() { return std::getenv("VELAN_ACCEPTANCE_UPDATE") != nullptr; }

inline std::string ReadExpected(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Checks bytes against the expected file name of the run (or writes them).
inline void ExpectFile(const std::string& run, const std::string& name, const std::string& bytes) {
  const std::filesystem::path expected = ExpectedFolder(run) / name;
  if (Updating()) {
    std::filesystem::create_directories(expected.parent_path());
    std::ofstream(expected, std::ios::binary) << bytes;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(expected)) << expected;
  EXPECT_EQ(bytes, ReadExpected(expected)) << name;
}

}  // namespace acceptance
