#pragma once
// TMatrWind: a disabled child window that shows its own copy of a picture.
// Being disabled, it leaves every mouse message to its parent.
#include <memory>

#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

class TMatrWind : public platform::TWindow {
 public:
  // Copies the picture (and the mask when masked) from the top-left of the
  // given contexts, the size of (x1, y1, x2, y2); the caller creates the window.
  TMatrWind(platform::Window* parent, const platform::DeviceContext& picture, const platform::DeviceContext* mask,
            int x1, int y1, int x2, int y2, bool masked);
  // The plain picture, no mask.
  TMatrWind(platform::Window* parent, const platform::DeviceContext& picture, int x1, int y1, int x2, int y2)
      : TMatrWind(parent, picture, nullptr, x1, y1, x2, y2, false) {}
  ~TMatrWind() override;
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "TMatrWind"; }

  std::unique_ptr<platform::DeviceContext> PictureDC;
  std::unique_ptr<platform::DeviceContext> MaskDC;
  uint8_t Masked = 0;
};
