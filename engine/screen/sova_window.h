#pragma once
// TSovaWind: the owl in a corner of the training screen. It shows the keyboard
// layout, asks whether to interrupt the run, and opens the author panel; the
// screen acts on its answer on timer 61, after the owl's own handler returned.
#include <cstdint>
#include <memory>
#include <optional>

#include "common/fixed_string.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

class TScrnWindow;

// Where the owl stands for a placement code of panel(; nothing for '0' and '1',
// which hide and show it where it is.
std::optional<platform::Rect> OwlCornerRect(char code);

class TSovaWind : public platform::TWindow {
 public:
  static constexpr int kWidth = 44;
  static constexpr int kHeight = 38;
  static constexpr int kLayoutTimer = 602;

  // What the screen does on timer 61.
  enum : int32_t { kNothing = -1, kAuthorPanel = 2, kInterrupt = 3, kInterruptAttestation = 5 };

  explicit TSovaWind(TScrnWindow* parent);
  ~TSovaWind() override;

  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  void SetupWindow() override;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  static const platform::ResponseTable Responses;

  void EvTimer(int id);
  void EvLButtonDown();
  void EvRButtonDblClk();
  void ShowLayout(const char* text);
  void AskExit();

  int32_t Answer = kNothing;
  std::unique_ptr<platform::DeviceContext> OwlDC;  // bitmap 10 with the layout text
  FixedString<9> LayoutName;

 private:
  TScrnWindow* Screen;
};
