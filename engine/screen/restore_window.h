#pragma once
// TVMes: the small restore window that stands in for the training screen while
// the screen has given the display up to another program.
#include <cstdint>
#include <memory>

#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

class TScrnWindow;

class TVMes : public platform::TWindow {
 public:
  static constexpr int kWidth = 130;
  static constexpr int kHeight = 150;
  static constexpr int kStripTimer = 54;

  explicit TVMes(TScrnWindow* parent);
  ~TVMes() override;

  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "VMes"; }
  void SetupWindow() override;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  static const platform::ResponseTable Responses;

  void EvClick();
  void EvClose();
  void EvTimer(int id);
  // One tick of the strip: two columns further to the left.
  void StripStep();

  std::unique_ptr<platform::DeviceContext> Picture;  // 130 x 150, what the window shows
  std::unique_ptr<platform::DeviceContext> Logo;     // bitmap 2
  std::unique_ptr<platform::DeviceContext> Strip;    // bitmap 5, 500 x 17
  int32_t StripPos = 0;

 private:
  TScrnWindow* Screen;
};
