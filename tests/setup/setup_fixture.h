#pragma once
// A temporary computer for installer tests: drive C: (fixed) with the Windows
// folder, drive S: (the server, remote) with the distribution in S:\NET, and the
// desktop's XDG folders, all under one unique temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file/file_layer.h"
#include "setup/install_state.h"
#include "tools/mkdist/distribution.h"

namespace setup::testing {

namespace fs = std::filesystem;

inline std::string ReadHost(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteHost(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every folder ("name/") and file ("name=bytes") under root, relative to it, sorted.
inline std::vector<std::string> TreeOf(const fs::path& root) {
  std::vector<std::string> entries;
  for (auto& e : fs::recursive_directory_iterator(root))
    entries.push_back(fs::relative(e.path(), root).string() + (e.is_directory() ? "/" : "=" + ReadHost(e.path())));
  std::sort(entries.begin(), entries.end());
  return entries;
}

class SetupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "velan-setup-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    c_ = root_ / "c";
    s_ = root_ / "s";
    fs::create_directories(c_ / "WINDOWS");
    fs::create_directories(s_);
    fs::create_directories(root_ / "desktop");
    platform::file::SetDriveTable({{"C:", c_.string(), platform::file::DriveType::Fixed},
                                   {"S:", s_.string(), platform::file::DriveType::Remote},
                                   {"R:", (root_ / "stick").string(), platform::file::DriveType::Removable}});
    fs::create_directories(root_ / "stick");
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DESKTOP_DIR", (root_ / "desktop").c_str(), 1);
    if (const char* home = std::getenv("HOME")) home_ = home;
    dist_ = mkdist::StandardDistribution();
  }

  void TearDown() override {
    // A test may move the home folder; the next one starts from the real one.
    if (home_) setenv("HOME", home_->c_str(), 1);
    else unsetenv("HOME");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void WriteDist() { ASSERT_TRUE(mkdist::WriteDistribution((s_ / "NET").string(), dist_)); }

  // The state the start-up and the target page leave for a courses install of
  // class 1, workplace 2 into C:\Velan.
  void PrepareState(InstallState& st, bool courses) {
    st.setup_folder = "S:\\NET\\SETUP";
    st.root_folder = "S:\\NET";
    st.windows_folder = "C:\\WINDOWS\\";
    st.computer_name = "TEACHER1";
    st.target_folder = "C:\\Velan";
    st.class_no = 1;
    st.workplace_no = 2;
    st.courses_mode = courses;
    st.class_folder = "S:\\NET\\CLASS1";
    st.class_info_folder = "S:\\NET\\CLASS1\\INFO";
    st.workplace_folder = "S:\\NET\\CLASS1\\W2";
    std::string units = ReadHost(s_ / "NET" / "SETUP" / "units.aux");
    ParseUnitsAux(units, st.units);
    st.setup_record.class_count = dist_.class_count;
    for (size_t i = 0; i < dist_.workplace_counts.size(); ++i)
      st.setup_record.workplace_count[i] = dist_.workplace_counts[i];
  }

  fs::path root_;
  fs::path c_;  // drive C:
  fs::path s_;  // drive S:, the server
  mkdist::Distribution dist_;
  std::optional<std::string> home_;  // HOME before the test
};

}  // namespace setup::testing
