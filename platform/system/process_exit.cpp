/*
 * Keeps a list of restores that ExitProcess runs before the process ends or the test handler takes
 * over; EndWithin's detached thread runs none of them.
 */
#include "platform/system/process_exit.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

std::vector<std::function<void()>>& Restores() {
  static std::vector<std::function<void()>> restores;
  return restores;
}

std::function<void(int)>& TestHandler() {
  static std::function<void(int)> handler;
  return handler;
}

}  // namespace

void AddExitRestore(std::function<void()> restore) { Restores().push_back(std::move(restore)); }

void RunExitRestores() {
  // Emptied before the calls, so a restore that itself ends in ExitProcess does not run the list
  // again.
  auto restores = std::move(Restores());
  Restores().clear();
  for (auto it = restores.rbegin(); it != restores.rend(); ++it) (*it)();
}

void ExitProcess(int code) {
  RunExitRestores();
  if (TestHandler()) TestHandler()(code);
  std::exit(code);
}

// Only the pointer why is kept, so its text must last until the wait is over.
void EndWithin(int ms, int code, const char* why) {
  static std::atomic<bool> armed{false};
  if (TestHandler() || armed.exchange(true)) return;
  std::thread([ms, code, why] {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    if (write(STDERR_FILENO, why, std::strlen(why)) < 0 || write(STDERR_FILENO, "\n", 1) < 0) {
    }
    // Skips atexit handlers and static destructors, which could hang in their turn.
    _exit(code);
  }).detach();
}

void SetExitHandlerForTests(std::function<void(int)> handler) { TestHandler() = std::move(handler); }

}  // namespace platform
