// Rewrites of the files that must never be left half written, and the removal
// of the temporaries that a writer killed before its rename left behind.
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/file/atomic_replace.h"
#include "platform/file/file_layer.h"
#include "platform/file/path_mapping.h"
#include "platform/file/write_faults.h"

namespace platform::file {
namespace {

constexpr size_t kSuffixDigits = 12;
// Where no lock can be taken, a temporary this old has no writer any more.
constexpr std::time_t kUnlockedStaleSeconds = 600;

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

// The writer of a temporary holds a lock on it for as long as it works; the
// lock goes with the writer, also when it is killed.
struct flock WholeFileLock() {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  return l;
}

enum class LockResult { Taken, Held, Unsupported };

LockResult LockTemporary(int fd) {
  struct flock l = WholeFileLock();
  if (::fcntl(fd, F_OFD_SETLK, &l) == 0) return LockResult::Taken;
  return errno == EAGAIN || errno == EACCES ? LockResult::Held : LockResult::Unsupported;
}

bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  const std::string head = "." + name + ".";
  const std::string tail = ".tmp";
  if (entry.size() != head.size() + kSuffixDigits + tail.size()) return false;
  if (entry.compare(0, head.size(), head) != 0) return false;
  if (entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0) return false;
  for (size_t i = head.size(); i < head.size() + kSuffixDigits; ++i) {
    const char c = entry[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

void SplitHost(const std::string& host, std::string& folder, std::string& name) {
  auto slash = host.rfind('/');
  folder = slash == 0 ? "/" : host.substr(0, slash);
  name = host.substr(slash + 1);
}

void RemoveStaleIn(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (struct dirent* e = ::readdir(dir)) {
    const std::string entry = e->d_name;
    if (!IsTemporaryOf(entry, name)) continue;
    const std::string path = folder + "/" + entry;
    int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      const LockResult lock = LockTemporary(fd);
      const bool stale = lock == LockResult::Taken ||
                         (lock == LockResult::Unsupported && std::time(nullptr) - st.st_mtime > kUnlockedStaleSeconds);
      // Still the file looked at: its name has not been taken by a new writer meanwhile.
      struct stat now;
      if (stale && ::lstat(path.c_str(), &now) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev) {
        detail::BeforeChange();
        ::unlink(path.c_str());
      }
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// Makes the temporary beside the target anew (O_EXCL, never through a link
// someone planted under its name, so the rename stays on one file system) and
// holds its lock; -1 when none can be made.
int MakeTemporary(const std::string& folder, const std::string& name, std::string& temp) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    unsigned char r[kSuffixDigits / 2];
    if (::getrandom(r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) return -1;
    char suffix[kSuffixDigits + 1];
    std::snprintf(suffix, sizeof suffix, "%02x%02x%02x%02x%02x%02x", r[0], r[1], r[2], r[3], r[4], r[5]);
    temp = folder + "/." + name + "." + suffix + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      detail::SetFailure(errno);
      return -1;
    }
    if (LockTemporary(fd) == LockResult::Held) {
      ::close(fd);
      continue;
    }
    // A cleaner that came between the creation and the lock has taken the
    // name away: another name.
    struct stat mine, there;
    if (::fstat(fd, &mine) == 0 && ::lstat(temp.c_str(), &there) == 0 && mine.st_ino == there.st_ino &&
        mine.st_dev == there.st_dev)
      return fd;
    ::close(fd);
  }
  detail::SetFailure(Failure::Other);
  return -1;
}

}  // namespace

namespace detail {

void RemoveStaleBeside(const std::string& host) {
  std::string folder, name;
  SplitHost(host, folder, name);
  RemoveStaleIn(folder, name);
}

bool ReplaceWhole(const std::string& host, const void* data, size_t size, std::optional<unsigned> mode) {
  std::string folder, name;
  SplitHost(host, folder, name);
  RemoveStaleIn(folder, name);

  std::string temp;
  detail::BeforeChange();
  int fd = MakeTemporary(folder, name, temp);
  if (fd < 0) return false;
  detail::BeforeChange();
  bool ok = WriteFully(fd, data, size) && (!mode || ::fchmod(fd, static_cast<mode_t>(*mode)) == 0) &&
            detail::Sync(fd) == 0;
  if (!ok) detail::SetFailure(errno);
  // The lock goes with the descriptor, after the rename: until then the
  // temporary is at work.
  if (ok) detail::BeforeChange();
  if (ok && ::rename(temp.c_str(), host.c_str()) != 0) {
    detail::SetFailure(errno);
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  ::close(fd);
  if (!ok) return false;
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    detail::Sync(dir);
    ::close(dir);
  }
  detail::TraceState(host);
  return true;
}

}  // namespace detail

void RemoveStaleTemporaries(std::string_view path) {
  auto m = detail::Map(path);
  if (!m) return;
  detail::RemoveStaleBeside(m->host);
}

// Replaces the file at path by a temporary file made beside it and renamed
// over it.
bool WriteAllAtomic(std::string_view path, const void* data, size_t size) {
  auto m = detail::Map(path);
  if (!m) {
    detail::SetFailure(Failure::Missing);
    return false;
  }
  if (int error = detail::InjectedWriteError(path)) {
    detail::SetFailure(error);
    return false;
  }
  const std::string& host = m->host;
  std::optional<unsigned> mode;
  struct stat st;
  // A link under the name is replaced itself, never written through.
  if (::lstat(host.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      detail::SetFailure(Failure::Denied);
      return false;
    }
    // Another handle that denies writing keeps the file as it is, as on Windows.
    if (!File::Open(path, Access::Write, Share::DenyNone, Disposition::OpenExisting)) return false;
    mode = st.st_mode & 07777;
  }
  return detail::ReplaceWhole(host, data, size, mode);
}

}  // namespace platform::file
