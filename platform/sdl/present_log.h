#pragma once
// What the real screen did with the frames the loop had for it, one line
// each, in the file that VELAN_PRESENT_LOG names (nothing without it): a test
// that watches the program from outside counts them.
//   whole            the frame drawn whole into the window
//   part L T R B     only that rectangle of the window drawn
//   unseen           a frame was due, but the window could not be seen
#include <cstdio>

#include "platform/graphics/geometry.h"

namespace platform {

class PresentLog {
 public:
  PresentLog();
  ~PresentLog();
  PresentLog(const PresentLog&) = delete;
  PresentLog& operator=(const PresentLog&) = delete;

  void Whole();
  void Part(const Rect& area);
  void Unseen();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace platform
