// Rewrites and appends of the files that must never be left half written.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/file/file_layer.h"
#include "platform/file/path_mapping.h"

namespace platform::file {
namespace {

bool WriteFully(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The rest of the file from, in pieces.
bool CopyAll(int from, int to) {
  std::vector<char> piece(1 << 16);
  while (true) {
    ssize_t n = ::read(from, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteFully(to, piece.data(), static_cast<size_t>(n))) return false;
  }
}

// Replaces the file at path by a temporary file made beside it and renamed
// over it: the old file's bytes first when appending, then data.
bool ReplaceThroughTemporary(std::string_view path, const void* data, size_t size, bool append) {
  auto m = detail::Map(path);
  if (!m) return false;
  const std::string& host = m->host;
  auto slash = host.rfind('/');
  std::string folder = slash == 0 ? "/" : host.substr(0, slash);
  std::string name = host.substr(slash + 1);

  mode_t mode = 0;
  bool keep_mode = false;
  int old_fd = -1;
  struct stat st;
  // A link under the name is replaced itself, never written through; what it
  // points at is never copied into the new file either.
  if (::lstat(host.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) return false;
    // Another handle that denies writing keeps the file as it is, as on Windows.
    if (!File::Open(path, Access::Write, Share::DenyNone, Disposition::OpenExisting)) return false;
    mode = st.st_mode & 07777;
    keep_mode = true;
    if (append) {
      if (!S_ISREG(st.st_mode)) return false;
      old_fd = ::open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      if (old_fd < 0) return false;
    }
  }

  // The temporary file is made anew beside the target (O_EXCL, never through a
  // link someone planted under its name), so the rename stays on one file system.
  int fd = -1;
  std::string temp;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    unsigned char r[6];
    if (::getrandom(r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) break;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%02x%02x%02x%02x%02x%02x", r[0], r[1], r[2], r[3], r[4], r[5]);
    temp = folder + "/." + name + "." + suffix + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    if (old_fd >= 0) ::close(old_fd);
    return false;
  }
  bool ok = old_fd < 0 || CopyAll(old_fd, fd);
  if (old_fd >= 0) ::close(old_fd);
  ok = ok && WriteFully(fd, data, size) && (!keep_mode || ::fchmod(fd, mode) == 0) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), host.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

bool WriteAllAtomic(std::string_view path, const void* data, size_t size) {
  return ReplaceThroughTemporary(path, data, size, false);
}

bool AppendAtomic(std::string_view path, const void* data, size_t size) {
  return ReplaceThroughTemporary(path, data, size, true);
}

}  // namespace platform::file
