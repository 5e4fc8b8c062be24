#pragma once
// TTaskWind: the task list window beside the simulated screen. Made hidden by
// the screen's start-up and kept for the run; the task statements fill it.
#include "platform/window/window.h"

class TTaskWind : public platform::TWindow {
 public:
  explicit TTaskWind(platform::Window* parent);
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "TTaskWind"; }
};
