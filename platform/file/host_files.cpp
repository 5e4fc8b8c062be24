// The host's own files outside the drive table.
#include "platform/file/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file/atomic_replace.h"
#include "platform/file/write_faults.h"

namespace platform::file::host {
namespace {

// A NUL inside is refused because c_str() would end there: "/a\0b" would reach the file /a
// instead.
bool Absolute(std::string_view path) { return !path.empty() && path[0] == '/' && path.find('\0') == path.npos; }

// A regular file's bytes, opened without waiting so that a FIFO or a device
// under the name holds nothing.
std::optional<std::vector<char>> ReadRegular(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | flags);
  if (fd < 0) return std::nullopt;
  // Set only once the end of the file is reached, so a read error part-way gives nothing rather
  // than a shortened file.
  std::optional<std::vector<char>> bytes;
  struct stat st;
  // Checked on the open descriptor, so the file tested is the very one that is read, even if the
  // name is replaced meanwhile.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    std::vector<char> data;
    char buffer[16 * 1024];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      if (n == 0) {
        bytes = std::move(data);
        break;
      }
      data.insert(data.end(), buffer, buffer + n);
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace

bool Exists(std::string_view path) {
  struct stat st;
  return Absolute(path) && ::lstat(std::string(path).c_str(), &st) == 0;
}

bool IsFolder(std::string_view path) {
  struct stat st;
  return Absolute(path) && ::lstat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::vector<char>> ReadAll(std::string_view path) {
  if (!Absolute(path)) return std::nullopt;
  return ReadRegular(std::string(path), O_NOFOLLOW);
}

std::optional<std::vector<char>> ReadSetting(std::string_view path) {
  if (path.empty() || path.find('\0') != path.npos) return std::nullopt;
  // No O_NOFOLLOW and no need for a leading slash here, unlike ReadAll, but the result must still
  // be a regular file.
  return ReadRegular(std::string(path), 0);
}

bool IsExecutable(std::string_view path) {
  struct stat st;
  return Absolute(path) && ::lstat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & S_IXUSR) != 0;
}

bool WriteAllAtomic(std::string_view path, const void* data, size_t size, bool executable) {
  // back() needs a path that is not empty, which Absolute has already made sure of. A trailing
  // slash names a folder.
  if (!Absolute(path) || path.back() == '/') {
    detail::SetFailure(Failure::Missing);
    return false;
  }
  const std::string host(path);
  struct stat st;
  // Only a folder stops the write; a missing name or a link goes on to ReplaceWhole.
  if (::lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    detail::SetFailure(Failure::Denied);
    return false;
  }
  return detail::ReplaceWhole(host, data, size, executable ? 0755u : 0644u);
}

bool Delete(std::string_view path) {
  struct stat st;
  if (!Absolute(path) || ::lstat(std::string(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  detail::BeforeChange();
  const bool ok = ::unlink(std::string(path).c_str()) == 0;
  // Traced whether or not the unlink worked; the result is kept in ok beforehand.
  detail::TraceState(std::string(path));
  return ok;
}

bool CreateFolder(std::string_view path) {
  if (!Absolute(path)) return false;
  detail::BeforeChange();
  // The umask takes its bits from 0777. mkdir makes one level only and fails when the name is
  // already there.
  return ::mkdir(std::string(path).c_str(), 0777) == 0;
}

bool RemoveFolder(std::string_view path) {
  if (!Absolute(path)) return false;
  detail::BeforeChange();
  return ::rmdir(std::string(path).c_str()) == 0;
}

void RemoveStaleTemporaries(std::string_view path) {
  if (Absolute(path)) detail::RemoveStaleBeside(std::string(path));
}

}  // namespace platform::file::host
