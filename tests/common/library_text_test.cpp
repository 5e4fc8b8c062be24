// Text inside the libraries is 1251: every string literal with letters beyond
// ASCII carries the _cp1251 suffix, so that no UTF-8 text reaches a box, a
// dialog or the screen, where it would show as «Р РµР¶РёРј».
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The literals of one line that hold bytes beyond ASCII and lack the suffix;
// a "//" outside a literal ends the line's code.
std::vector<std::string> UnconvertedLiterals(const std::string& line) {
  std::vector<std::string> found;
  const std::string suffix = "_cp1251";
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
    if (line[i] == '\'') {
      for (++i; i < line.size() && line[i] != '\''; ++i)
        if (line[i] == '\\') ++i;
      continue;
    }
    if (line[i] != '"') continue;
    const size_t start = i;
    bool wide = false;
    for (++i; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\') ++i;
      else if (static_cast<unsigned char>(line[i]) >= 0x80) wide = true;
    }
    if (wide && line.compare(i + 1, suffix.size(), suffix) != 0) found.push_back(line.substr(start, i + 1 - start));
  }
  return found;
}

TEST(LibraryText, FindsTheLiteralsWithoutTheSuffix) {
  struct Case {
    const char* name;
    std::string line;
    std::vector<std::string> found;
  } cases[] = {
      {"converted", "f(\"Режим\"_cp1251);", {}},
      {"not converted", "f(\"Режим: screen(on)\");", {"\"Режим: screen(on)\""}},
      {"ASCII only", "f(\"screen(on)\");", {}},
      {"in a comment", "x = 1;  // the \"Режим\" line", {}},
      {"an escaped quote inside", "f(\"Курс \\\"\"_cp1251 + t + \"\\\" не\");", {"\"\\\" не\""}},
      {"a quote character", "c = '\"'; f(\"Да\");", {"\"Да\""}},
  };
  for (const Case& c : cases) EXPECT_EQ(UnconvertedLiterals(c.line), c.found) << c.name;
}

TEST(LibraryText, EveryCyrillicLiteralIsConverted) {
  std::vector<std::string> faults;
  for (const char* library : {"platform", "common", "controls", "engine", "shell", "setup"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELAN_SOURCE_DIR) / library)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string line;
      for (int n = 1; std::getline(in, line); ++n)
        for (const std::string& literal : UnconvertedLiterals(line))
          faults.push_back(fs::relative(entry.path(), VELAN_SOURCE_DIR).string() + ":" + std::to_string(n) + ": " +
                           literal);
    }
  }
  std::ostringstream list;
  for (const std::string& f : faults) list << f << "\n";
  EXPECT_TRUE(faults.empty()) << list.str();
}

}  // namespace
