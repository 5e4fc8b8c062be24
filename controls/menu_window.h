#pragma once
// TBitmapMenu: the window of one level of a simulated menu. The screen makes
// ten at its start-up and keeps them for the run; they only show pictures and
// leave all input to the screen.
#include "platform/window/window.h"

class TBitmapMenu : public platform::TWindow {
 public:
  explicit TBitmapMenu(platform::Window* parent);
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "TBitmapMenu"; }
};
