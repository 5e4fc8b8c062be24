#pragma once
// Page 0: the licence agreement, rendered once into a memory picture and
// scrolled by copying another part of it into the page's text area.
#include <memory>

#include "platform/graphics/device_context.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/window/dialog.h"

namespace setup {

class TInstallWin;

class TDia0 : public platform::TDialog {
 public:
  explicit TDia0(TInstallWin* parent);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;

  platform::TScrollBar* ScrollBar;
  int ViewX = 12, ViewY = 41, ViewW = 395, ViewH = 264;
  int ScrollBarWidth = 0;
  int LineHeight = 0;
  const platform::DeviceContext* Text() const { return TextDC.get(); }

 private:
  void CmNext();
  void CmCancel();
  void ScrollChanged();
  void EvClose();
  void RenderText();

  TInstallWin* Backdrop;
  std::unique_ptr<platform::DeviceContext> TextDC;
};

}  // namespace setup
