/*
 * Keeps the process's one driver in a function-local static, so the slot is ready whenever first
 * asked for.
 */
#include "platform/driver/driver.h"

#include "platform/headless/headless_screen.h"

namespace platform {

namespace {
std::unique_ptr<Driver>& Slot() {
  static std::unique_ptr<Driver> driver;
  return driver;
}
}  // namespace

Driver& CurrentDriver() {
  auto& d = Slot();
  if (!d) d = std::make_unique<HeadlessScreen>();
  return *d;
}

void InstallDriver(std::unique_ptr<Driver> driver) { Slot() = std::move(driver); }

// Reads the slot itself, since CurrentDriver would fill it.
bool DriverInstalled() { return Slot() != nullptr; }

uint64_t NowMs() { return CurrentDriver().NowMs(); }

}  // namespace platform
