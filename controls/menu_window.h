#pragma once
// TBitmapMenu: the window of one level of a simulated menu. The screen makes
// ten at its start-up and keeps them for the run; they only show pictures and
// leave all input to the screen, which does the hit testing.
#include <cstdint>
#include <memory>

#include "controls/menu_struct.h"
#include "controls/screen_host.h"
#include "platform/font/font.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

class TBitmapMenu : public platform::TWindow {
 public:
  TBitmapMenu(platform::Window* parent, ScreenHost& host);
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "TBitmapMenu"; }
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  static const platform::ResponseTable Responses;

  // Builds the level of Node (the caller sets Node, LevelX, LevelY, IsBar and,
  // for a submenu, ParentItem and ParentRect), places the window on it and
  // shows it. level is the menu depth being built; strip is the icon strip of
  // a style-1 menu (null otherwise). Always true: the pictures cannot fail.
  bool BuildMenu(const MenuBitmapStruct& menu, int level, const platform::DeviceContext* strip);
  // Closing the level: hidden, its pictures dropped.
  void DropLevel();

  std::unique_ptr<platform::DeviceContext> ShownDC;
  std::unique_ptr<platform::DeviceContext> HighlightedDC;
  std::unique_ptr<platform::DeviceContext> PlainDC;
  int32_t SelectedItem = -1;
  int32_t LevelIndex = 0;
  int32_t ParentItem = -1;
  int32_t ItemHeight = 0;
  SubMenuBitmapStruct* Node = nullptr;
  uint8_t IsBar = 0;
  int32_t LevelX = 0;
  int32_t LevelY = 0;
  int32_t PadSpaces = 7;
  int32_t Width = 0;
  int32_t Height = 0;
  // The window of the level above (screen coordinates), where a drop-down that
  // does not fit on the screen goes instead.
  platform::Rect ParentRect;

 private:
  void MakeFont();
  void LayoutDropDown();
  void PlaceDropDown();
  void DrawDropDownHighlight();
  void DrawHotKeys();
  void LayoutBar();
  void DrawBarHighlight();
  void DrawItemIcon(platform::DeviceContext& target, int cell, int y, bool highlighted);
  void EvTimer(int id);
  // Text top of item i with k separators before it.
  int ItemTop(int i, int k) const { return ItemHeight * i - (ItemHeight * k) / 2; }
  int TextY(int i, int k) const { return ItemTop(i, k) + (ItemHeight - TextCell) / 2 + 3; }
  void PlaceWindow(const platform::Rect& r);

  ScreenHost& host_;
  const MenuBitmapStruct* menu_ = nullptr;
  const platform::DeviceContext* strip_ = nullptr;
  std::shared_ptr<const platform::Font> font_;
  int32_t TextCell = 0;  // the font's text height
};

// The screen colour of a description colour (red in the low byte).
uint32_t MenuColour(uint32_t bgr);
