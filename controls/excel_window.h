#pragma once
// TExcelWind: the cell-range window of a spreadsheet grid. It lies over the
// selected cells and shows the screen under it inverted, the active cell left
// normal; a grey grid adds a black frame and the fill handle, as a
// spreadsheet does. It is a disabled child, so the mouse reaches the screen.
#include <cstdint>
#include <memory>

#include "controls/screen_host.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/geometry.h"
#include "platform/window/window.h"

class TExcelWind : public platform::TWindow {
 public:
  // rect in the coordinates of the host's back buffer, which lies at origin
  // in the parent's client area. Created hidden.
  TExcelWind(platform::Window* parent, ScreenHost& host, const platform::Rect& rect, platform::Point origin,
             bool fill_handle);
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "TExcelWind"; }
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  static const platform::ResponseTable Responses;

  // Moves the window onto rect (back-buffer coordinates) without redrawing and
  // without changing its place among its siblings, and invalidates it.
  void MoveOnto(const platform::Rect& rect);
  // The window's present rectangle in back-buffer coordinates.
  const platform::Rect& Place() const { return Place_; }
  // The window's picture as it paints it.
  void Compose();
  void DrawFillHandle();
  const platform::DeviceContext& WindowPicture() const { return *WindowPicture_; }

  uint8_t FillHandle = 0;
  platform::Rect ActiveCell;  // back-buffer coordinates, with the cell's 2-pixel margins

 private:
  void EvTimer(int) {}
  platform::Rect Place_;
  platform::Point Origin_;
  std::unique_ptr<platform::DeviceContext> ScreenCopy_;
  std::unique_ptr<platform::DeviceContext> WindowPicture_;
  std::unique_ptr<platform::DeviceContext> FillHandlePicture_;
};
