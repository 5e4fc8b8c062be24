// Failure reasons, the fault hook of the tests and the write trace.
#include "platform/file/write_faults.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <vector>

namespace platform::file {
namespace {

// Kept per thread, so a failing call on one thread can't change what another thread reads from
// LastFailure.
thread_local Failure last_failure = Failure::None;
bool durable_writes = true;
std::function<int(std::string_view)>& Hook() {
  static std::function<int(std::string_view)> hook;
  return hook;
}

// write may take fewer bytes than it was given, so the loop goes on from where the last one
// stopped. An interrupted call is repeated; a return of 0 counts as failure, or the loop could
// spin for ever.
bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

Failure LastFailure() { return last_failure; }

void SetWriteFaultForTests(std::function<int(std::string_view path)> hook) { Hook() = std::move(hook); }

void SetDurableWritesForTests(bool durable) { durable_writes = durable; }

namespace detail {

void SetFailure(Failure failure) { last_failure = failure; }

// An error of 0 clears the last failure. ELOOP is also what an open with O_NOFOLLOW gives for a
// symbolic link, so a link counts as Denied.
void SetFailure(int error) {
  switch (error) {
    case 0: last_failure = Failure::None; break;
    case ENOENT:
    case ENOTDIR: last_failure = Failure::Missing; break;
    case ENOSPC:
    case EDQUOT: last_failure = Failure::DiskFull; break;
    case EFBIG: last_failure = Failure::TooLarge; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP:
    case EISDIR:
    case ENXIO: last_failure = Failure::Denied; break;
    case EAGAIN:
    case EBUSY:
    case ETXTBSY: last_failure = Failure::InUse; break;
    default: last_failure = Failure::Other; break;
  }
}

int Sync(int fd) { return durable_writes ? ::fsync(fd) : 0; }

// An empty std::function throws when called, so it is tested first.
int InjectedWriteError(std::string_view path) {
  const auto& hook = Hook();
  return hook ? hook(path) : 0;
}

bool Tracing() {
  const char* v = std::getenv("VELAN_WRITE_TRACE");
  return v && *v;
}

void TraceState(const std::string& host) {
  if (!Tracing()) return;
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  std::vector<char> bytes;
  long long size = -1;
  int in = ::open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  if (in >= 0 && ::fstat(in, &st) == 0 && S_ISREG(st.st_mode)) {
    // The file may shrink between fstat and the reads: reading then ends early, and the recorded
    // size is the count of bytes actually read.
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      ssize_t n = ::pread(in, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    size = static_cast<long long>(got);
  }
  if (in >= 0) ::close(in);
  int out = ::open(std::getenv("VELAN_WRITE_TRACE"), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (out < 0) return;
  // Head and bytes go out as one buffer to a file opened for appending. A file holding "abc" gives
  // its path, a tab, 3, a line end and abc; an empty file gives 0, not -1.
  std::string head = host + "\t" + std::to_string(size) + "\n";
  std::string record = head + std::string(bytes.begin(), bytes.end());
  WriteAll(out, record.data(), record.size());
  ::close(out);
}

void BeforeChange() {
  // Read once, on the first call. Unset, empty or non-numeric text gives 0, which turns the kill
  // off.
  static const long long kill_at = [] {
    const char* v = std::getenv("VELAN_KILL_AT_CHANGE");
    return v && *v ? std::atoll(v) : 0LL;
  }();
  if (kill_at <= 0) return;
  static std::atomic<long long> changes{0};
  // With N = 3 two changes go ahead and the third call kills. SIGKILL can't be caught, so no
  // destructor or buffer flush tidies up first.
  if (++changes == kill_at) ::kill(::getpid(), SIGKILL);
}

}  // namespace detail
}  // namespace platform::file
