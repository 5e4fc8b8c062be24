#include "platform/system/termination.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler stores into it");
std::atomic<int> g_signal{0};
std::atomic<bool> g_caught{false};
// The pipe's write end, for the handler; the read end is polled by waits.
int g_wake[2] = {-1, -1};

// Async-signal-safe: an atomic store and a write(2), errno kept.
void OnTermination(int signal_number) {
  const int saved = errno;
  int none = 0;
  g_signal.compare_exchange_strong(none, signal_number);
  if (g_wake[1] >= 0) {
    const char byte = 1;
    if (write(g_wake[1], &byte, 1) < 0) {
      // A full pipe has woken the wait already.
    }
  }
  errno = saved;
}

}  // namespace

void CatchTerminationSignals() {
  if (g_caught.exchange(true)) return;
  if (pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnTermination;
  sigemptyset(&action.sa_mask);
  // File work interrupted by the signal goes on; the waits see the pipe.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool TerminationSignalsCaught() { return g_caught.load(); }

bool TerminationRequested() { return g_signal.load() != 0; }

int TerminationSignal() { return g_signal.load(); }

const char* TerminationSignalName() { return TerminationSignal() == SIGHUP ? "SIGHUP" : "SIGTERM"; }

bool AwaitTermination(int ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  while (!TerminationRequested()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    if (g_wake[0] < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(left));
      continue;
    }
    pollfd p{g_wake[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) > 0) {
      char bytes[16];
      while (read(g_wake[0], bytes, sizeof bytes) > 0) {
      }
    }
  }
  return TerminationRequested();
}

}  // namespace platform
