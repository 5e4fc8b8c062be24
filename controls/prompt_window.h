#pragma once
// TPrompt: the one-line hint window of hint regions and panel tooltips, a
// disabled child window with a border showing the text on a dotted ground.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

class TPrompt : public platform::TWindow {
 public:
  // At (x, y) of the parent; the size follows from the text. The caller may
  // move it before it creates the window.
  TPrompt(platform::Window* parent, std::string_view text, int x, int y);
  ~TPrompt() override;

  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  // Draws " text " into the picture and sizes the window to it.
  void RenderText(std::string_view text);

  std::unique_ptr<platform::DeviceContext> TextDC;
  int32_t Width = 0;
  int32_t Height = 0;
};
