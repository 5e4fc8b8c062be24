#include "platform/file/share_locks.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform::file::detail {
namespace {

// The marks: one byte each, above 2^62 so no read, write or Windows-side byte-range
// lock of a real file ever touches them.
constexpr off_t kMarkBase = off_t{1} << 62;
enum Mark : int { kReads = 0, kWrites = 1, kDeniesRead = 2, kDeniesWrite = 3 };

struct flock MarkLock(Mark mark, short type) {
  struct flock lk {};
  lk.l_type = type;
  lk.l_whence = SEEK_SET;
  lk.l_start = kMarkBase + mark;
  lk.l_len = 1;
  return lk;
}

// A mark held by another description; errors count as none.
bool OthersHold(int fd, Mark mark) {
  struct flock lk = MarkLock(mark, F_WRLCK);
  if (::fcntl(fd, F_OFD_GETLK, &lk) != 0) return false;
  return lk.l_type != F_UNLCK;
}

}  // namespace

ShareResult TakeShareMarks(int fd, const ShareRequest& r) {
  bool mine[4] = {r.read, r.write, !r.others_read, !r.others_write};
  // Two opens racing each mark first and look second, so at least one of them sees
  // the other; both may fail in a tight race, hence the few retries.
  for (int attempt = 0; attempt < 4; ++attempt) {
    for (int m = 0; m < 4; ++m) {
      if (!mine[m]) continue;
      struct flock lk = MarkLock(static_cast<Mark>(m), F_RDLCK);
      if (::fcntl(fd, F_OFD_SETLK, &lk) != 0) {
        if (errno == EINVAL || errno == ENOLCK || errno == EOPNOTSUPP) return ShareResult::Unsupported;
        return ShareResult::Conflict;
      }
    }
    bool conflict = (r.read && OthersHold(fd, kDeniesRead)) || (r.write && OthersHold(fd, kDeniesWrite)) ||
                    (!r.others_read && OthersHold(fd, kReads)) || (!r.others_write && OthersHold(fd, kWrites));
    if (!conflict) return ShareResult::Taken;
    for (int m = 0; m < 4; ++m) {
      struct flock lk = MarkLock(static_cast<Mark>(m), F_UNLCK);
      ::fcntl(fd, F_OFD_SETLK, &lk);
    }
    struct timespec pause {0, 1000000L * (1 + attempt) + 137000L * (::getpid() % 7)};
    ::nanosleep(&pause, nullptr);
  }
  return ShareResult::Conflict;
}

}  // namespace platform::file::detail
