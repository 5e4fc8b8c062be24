#pragma once
// TMatrWind: a disabled child window of the training screen that shows its own
// copy of a picture, plainly or through a mask (white in the mask is
// transparent, the picture is black there), so that the screen's picture shows
// through. Being disabled, it leaves every mouse message to the screen.
#include <cstdint>
#include <memory>

#include "controls/screen_host.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

class TMatrWind : public platform::TWindow {
 public:
  // The window over (x1, y1)-(x2, y2) of the screen; the picture (and the mask
  // when masked) is copied from the top-left of the given contexts now, so the
  // caller may free them. The caller creates the window.
  TMatrWind(ScreenHost& screen, const platform::DeviceContext& picture, const platform::DeviceContext* mask,
            int x1, int y1, int x2, int y2, bool masked);
  // The same with the contexts handed over: the window keeps them as they are
  // when they have its size, else copies them as above.
  TMatrWind(ScreenHost& screen, std::unique_ptr<platform::DeviceContext> picture,
            std::unique_ptr<platform::DeviceContext> mask, int x1, int y1, int x2, int y2, bool masked);
  // A plain picture in any window: (x1, y1)-(x2, y2) of the parent's client.
  TMatrWind(platform::Window* parent, const platform::DeviceContext& picture, int x1, int y1, int x2, int y2);
  ~TMatrWind() override;

  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "TMatrWind"; }

  std::unique_ptr<platform::DeviceContext> PictureDC;
  std::unique_ptr<platform::DeviceContext> MaskDC;  // only when Masked
  uint8_t Masked = 0;

 private:
  void Place(int x1, int y1, int x2, int y2);
  ScreenHost* screen_ = nullptr;  // masked pictures show the screen through
};
