/*
 * Swaps descriptor 2 for /dev/null and back through a duplicate in saved_; -1 there means nothing
 * was swapped, so the destructor leaves it alone.
 */
#include "platform/sdl/stderr_hush.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

StderrHush::StderrHush() {
  // Text still buffered here would otherwise end up in /dev/null.
  std::fflush(stderr);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  saved_ = dup(STDERR_FILENO);
  if (saved_ >= 0 && dup2(null, STDERR_FILENO) < 0) {
    close(saved_);
    saved_ = -1;
  }
  close(null);
}

StderrHush::~StderrHush() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

}  // namespace platform
