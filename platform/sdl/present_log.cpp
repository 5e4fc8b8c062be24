#include "platform/sdl/present_log.h"

#include <cstdlib>

namespace platform {

PresentLog::PresentLog() {
  const char* path = std::getenv("VELAN_PRESENT_LOG");
  if (path && *path) file_ = std::fopen(path, "ae");
}

PresentLog::~PresentLog() {
  if (file_) std::fclose(file_);
}

// Each line reaches the file at once: the watcher reads it while the program runs.
void PresentLog::Whole() {
  if (!file_) return;
  std::fputs("whole\n", file_);
  std::fflush(file_);
}

void PresentLog::Part(const Rect& area) {
  if (!file_) return;
  std::fprintf(file_, "part %d %d %d %d\n", area.left, area.top, area.right, area.bottom);
  std::fflush(file_);
}

void PresentLog::Unseen() {
  if (!file_) return;
  std::fputs("unseen\n", file_);
  std::fflush(file_);
}

}  // namespace platform
