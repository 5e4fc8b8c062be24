#pragma once
// TIEButton: the window of one browser-style panel. It lies over the panel,
// takes the mouse while it is over the buttons and shows their looks: flat at
// rest, raised under the mouse, sunken while pressed, latched buttons sunken
// on a checkered ground. A release answers the pressed button in "menu".
#include <array>
#include <cstdint>
#include <memory>

#include "common/fixed_string.h"
#include "controls/ie_panel_struct.h"
#include "controls/screen_host.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

class TPrompt;

class TIEButton : public platform::TWindow {
 public:
  TIEButton(platform::Window* parent, ScreenHost& host);
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "TIEButton"; }
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  static const platform::ResponseTable Responses;

  bool BuildCheckedLook(int button);
  void MoveTooltip(int button);
  bool KeepMessageOnTop(const platform::Rect& rect);
  void PressButton(platform::Point p);
  void TrackMouse(platform::Point p);
  void ReleaseButton(platform::Point p);
  // The button under a panel point, -1 none.
  int ButtonAt(platform::Point p) const;
  // Drops the pictures of a freed panel (a fresh empty picture in each).
  void DropPictures();
  // Closes the tooltip window when one shows; false when none did. The
  // tooltip is the screen's child: a screen torn down deletes it itself.
  bool CloseTooltip();

  std::unique_ptr<platform::DeviceContext> ShownPicture;
  std::unique_ptr<platform::DeviceContext> PressedPicture;
  std::unique_ptr<platform::DeviceContext> RaisedPicture;
  std::unique_ptr<platform::DeviceContext> RestPicture;
  std::unique_ptr<platform::DeviceContext> CheckedPicture;
  int32_t PressedButton = -1;
  uint8_t Captured = 0;
  std::array<uint8_t, TIEPanelStruct::kMaxButtons> CheckedBuilt{};
  FixedString<30>* PanelStates = nullptr;
  TIEPanelStruct* Panel = nullptr;
  platform::Rect PanelRect;
  int32_t HoverButton = -1;
  TPrompt* Tooltip = nullptr;  // a child object of the training screen while it shows
  uint8_t TooltipShown = 0;

 private:
  void EvTimer(int id);
  void EvLButtonDown(platform::Point p);
  void EvMouseMove(platform::Point p);
  void EvLButtonUp(platform::Point p);
  void BuildLooks();
  void OpenTooltip();
  // Where a tooltip opens: 20 pixels below the cursor, in the screen's client area.
  platform::Point TooltipPoint() const;
  char StateOf(int button) const;
  const platform::Rect& ButtonRect(int button) const { return Panel->ButtonRects[static_cast<size_t>(button)]; }
  // Copies the button's rectangle from a picture into ShownPicture and invalidates it.
  void ShowLook(int button, const platform::DeviceContext& from);
  // The panel point of a client point.
  platform::Point PanelPoint(platform::Point client) const;

  ScreenHost& host_;
};
