/*
 * Owns a uniquely named directory from construction to destruction and gives tests paths into it,
 * with helpers that write and read whole files by relative name.
 */
#pragma once
// A fresh host folder for one test, removed with everything in it at the end.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace velan_test {

class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/velan-test-XXXXXX";
    // mkdtemp writes the final name over the X's, so templ must be a modifiable string. On failure
    // path_ stays empty and the destructor removes nothing.
    char* made = ::mkdtemp(templ.data());
    if (made) path_ = std::filesystem::weakly_canonical(made).string();
  }
  ~TempFolder() {
    // The error code keeps remove_all from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

  // Writes a file (UTF-8 relative name), making its folders.
  void Put(const std::string& rel, const std::string& bytes) const {
    std::filesystem::path p = path_ + "/" + rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& rel) const {
    std::ifstream in(path_ + "/" + rel, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void MakeFolder(const std::string& rel) const { std::filesystem::create_directories(path_ + "/" + rel); }

 private:
  std::string path_;
};

}  // namespace velan_test
