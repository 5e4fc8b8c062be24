#include "platform/system/process_exit.h"

#include <cstdlib>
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
  auto restores = std::move(Restores());
  Restores().clear();
  for (auto it = restores.rbegin(); it != restores.rend(); ++it) (*it)();
}

void ExitProcess(int code) {
  RunExitRestores();
  if (TestHandler()) TestHandler()(code);
  std::exit(code);
}

void SetExitHandlerForTests(std::function<void(int)> handler) { TestHandler() = std::move(handler); }

}  // namespace platform
