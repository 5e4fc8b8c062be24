#pragma once
// The installer's main window: a full-screen backdrop with the two-line title,
// over which one page dialog at a time is open. The page state machine
// (CurPage, PageAction) advances in its paint handler.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/graphics/device_context.h"
#include "platform/window/dialog.h"
#include "platform/window/window.h"

namespace platform {
class Font;
}

namespace setup {

class TInstallWin : public platform::TWindow {
 public:
  explicit TInstallWin(std::string_view title);
  ~TInstallWin() override;

  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  const char* GetClassName() const override { return "Install"; }
  void GetWindowClass(platform::WindowClass& wc) const override;

  // The page hand-over: the page's window is closed, the backdrop invalidated,
  // the state set; the page object goes at the next paint, after its handler.
  void HandOver(platform::TDialog* page, int next_page, int action);
  // A page that only wants the program to end.
  void Quit(platform::TDialog* page);

  const platform::DeviceContext* Backdrop() const { return backdrop_.get(); }

 private:
  void EvClose();
  void BuildBackdrop();
  void OpenPage();

  std::unique_ptr<platform::DeviceContext> backdrop_;
  std::shared_ptr<const platform::Font> title_font_;
  std::vector<platform::TDialog*> retired_;
};

// The main window, for the pages.
TInstallWin* InstallWindow();

}  // namespace setup
