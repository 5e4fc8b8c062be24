#pragma once
// The chooser's owl: a disabled child window with the owl picture, over which
// a bulge sweeps from left to right now and then.
#include <cstdint>
#include <memory>

#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

class TSovaWel : public platform::TWindow {
 public:
  explicit TSovaWel(platform::Window* parent);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;

  // An integer in [lo, hi] from the C run-time generator.
  static int Random(int lo, int hi);
  // The idle timer stops while a run is up; the rest cycle starts again after it.
  void Stop() { KillTimer(115); }
  void Restart() { SetTimer(54, 1); }

  std::unique_ptr<platform::DeviceContext> FramePicture;
  std::unique_ptr<platform::DeviceContext> ShownPicture;
  int32_t W = 0, H = 0;
  int32_t Position = 0;
  float Speed = 1.0f;
  int32_t ProfileTotal = 0;
  int32_t Factor = 1;
  int32_t Profile[33] = {};
  uint8_t Animating = 0;

 private:
  void EvTimer(int id);
  void BuildProfile();
  void Step();
};
