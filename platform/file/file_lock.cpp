// Every holder takes a read lock on the lock file's first byte and then looks for
// a lock of another open there. A read lock needs no more than read access, so
// the holders of every user see one another, whoever made the file.
#include "platform/file/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file/path_mapping.h"

namespace platform::file {
namespace {

struct flock FirstByte(short type) {
  struct flock lk {};
  lk.l_type = type;
  lk.l_whence = SEEK_SET;
  lk.l_start = 0;
  lk.l_len = 1;
  return lk;
}

// errno of a name that holds something else than a regular file.
constexpr int kNotRegular = -1;

const char* Reason(int error) {
  return error == kNotRegular || error == ELOOP ? "not a regular file" : std::strerror(error);
}

bool KeepsNoLocks(int error) { return error == EINVAL || error == ENOLCK || error == EOPNOTSUPP; }

// 1 when another open holds a lock on the first byte, 0 when none does, -1 on error.
int OthersHold(int fd) {
  struct flock lk = FirstByte(F_WRLCK);
  if (::fcntl(fd, F_OFD_GETLK, &lk) != 0) return -1;
  return lk.l_type != F_UNLCK;
}

// The lock file for reading, a regular file only (a link or a FIFO planted
// under its name is not taken); made when missing and asked for. It stays
// empty and is never written.
int OpenLockFile(const std::string& host, bool make) {
  const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(host.c_str(), flags);
  if (fd < 0 && errno == ENOENT && make) {
    fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    // Readable for the programs of every user, whatever the creator's umask.
    if (fd >= 0) ::fchmod(fd, 0644);
    else if (errno == EEXIST) fd = ::open(host.c_str(), flags);
  }
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = kNotRegular;
    return -1;
  }
  return fd;
}

}  // namespace

std::unique_ptr<FileLock> FileLock::Take(std::string_view path, Outcome* outcome) {
  auto mapped = detail::Map(path);
  auto unguarded = [&](const char* why) {
    std::fprintf(stderr, "velan: lock file %s: %s; the folder is not guarded against a second program\n",
                 mapped ? mapped->host.c_str() : std::string(path).c_str(), why);
    *outcome = Outcome::Unguarded;
    return nullptr;
  };
  if (!mapped) return unguarded("not on a drive of the drive table");
  const int fd = OpenLockFile(mapped->host, true);
  if (fd < 0) return unguarded(Reason(errno));
  // Two holders that come at the same moment may each see the other and step
  // back; a few tries at staggered moments let one of them through.
  for (int attempt = 0; attempt < 4; ++attempt) {
    struct flock lk = FirstByte(F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lk) != 0) {
      const int error = errno;
      ::close(fd);
      if (KeepsNoLocks(error)) return unguarded("the file system keeps no locks");
      *outcome = Outcome::HeldElsewhere;  // a write lock of another program
      return nullptr;
    }
    const int others = OthersHold(fd);
    if (others == 0) {
      *outcome = Outcome::Taken;
      return std::unique_ptr<FileLock>(new FileLock(fd));
    }
    if (others < 0) {
      const int error = errno;
      ::close(fd);
      return unguarded(KeepsNoLocks(error) ? "the file system keeps no locks" : std::strerror(error));
    }
    struct flock off = FirstByte(F_UNLCK);
    ::fcntl(fd, F_OFD_SETLK, &off);
    struct timespec pause {0, 1000000L * (1 + attempt) + 137000L * (::getpid() % 7)};
    ::nanosleep(&pause, nullptr);
  }
  ::close(fd);
  *outcome = Outcome::HeldElsewhere;
  return nullptr;
}

bool FileLock::HeldElsewhere(std::string_view path) {
  auto mapped = detail::Map(path);
  if (!mapped) return false;
  const int fd = OpenLockFile(mapped->host, false);
  if (fd < 0) return false;
  const bool held = OthersHold(fd) > 0;
  ::close(fd);
  return held;
}

FileLock::~FileLock() { ::close(fd_); }

bool FileLock::Covers(std::string_view path) const {
  auto mapped = detail::Map(path);
  struct stat mine, other;
  return mapped && ::fstat(fd_, &mine) == 0 && ::lstat(mapped->host.c_str(), &other) == 0 &&
         mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

}  // namespace platform::file
