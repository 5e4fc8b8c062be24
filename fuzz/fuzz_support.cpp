#include "fuzz/fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/graphics/pixel_buffers.h"
#include "platform/system/process_exit.h"

namespace fuzz {

namespace {

// Memory when the host has a file system in it: every input writes and
// removes course files, which on a disk costs the kernel more than the run.
std::filesystem::path TempRoot() {
  const std::filesystem::path shm = "/dev/shm";
  const char* tmpdir = std::getenv("TMPDIR");
  if ((tmpdir == nullptr || *tmpdir == '\0') && ::access(shm.c_str(), W_OK | X_OK) == 0) return shm;
  return std::filesystem::temp_directory_path();
}

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
}

}  // namespace

const std::filesystem::path& Folder() {
  // Never destroyed: the folder goes at exit, after the statics.
  static const std::filesystem::path* folder = [] {
    auto* p = new std::filesystem::path(TempRoot() / ("velan-fuzz-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*p);
    std::atexit(RemoveFolder);
    platform::SetExitHandlerForTests([](int code) { throw Exit{code}; });
    // What a file holds is all a target looks at; the disk need not have it.
    platform::file::SetDurableWritesForTests(false);
    // Each input builds the same screen; its large surfaces need not be mapped anew.
    platform::SetPixelBufferReuse(true);
    TScrnWindow::KeepTablesForReuse(true);
    return p;
  }();
  return *folder;
}

std::string WindowsFolder() { return platform::file::WindowsPathOf(Folder().string()) + "\\"; }

// Plain calls: a stream's construction costs more than the few bytes written.
void WriteFile(const std::string& name, std::span<const uint8_t> bytes) {
  const std::string path = (Folder() / name).string();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n <= 0) break;
    at += static_cast<size_t>(n);
  }
  ::close(fd);
}

void RemoveRunFiles(const std::filesystem::path& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int fd = ::dirfd(dir);
  while (dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (e->d_type != DT_REG && e->d_type != DT_UNKNOWN) continue;
    if (name.size() >= 4 && name.substr(name.size() - 4) == ".sit") continue;
    struct stat st;
    if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) ::unlinkat(fd, e->d_name, 0);
  }
  ::closedir(dir);
}

void DefaultFlags(int* argc, char*** argv, std::initializer_list<const char*> flags) {
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + (args.empty() ? 0 : 1), flags.size(), nullptr);
  size_t at = args.size() == flags.size() ? 0 : 1;
  for (const char* f : flags) args[at++] = const_cast<char*>(f);
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size() - 1);
  *argv = args.data();
}

}  // namespace fuzz
