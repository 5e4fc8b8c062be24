#pragma once
// TMatrWind: a disabled child window of the training screen that shows its own
// copy of a picture. Stand-in with the plain picture only, until the picture
// windows are built with their masks.
#include <memory>

#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

class TMatrWind : public platform::TWindow {
 public:
  // The picture's top-left part of the window's size is copied; the caller
  // creates the window afterwards.
  TMatrWind(platform::Window* parent, const platform::DeviceContext& picture, int x1, int y1, int x2, int y2);
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "TMatrWind"; }

  std::unique_ptr<platform::DeviceContext> PictureDC;
};
