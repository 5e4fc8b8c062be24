#pragma once
// TSitEdit: the one-line input field that readtext( puts on a frame. A child
// window of the screen with its own caret, selection, clipboard keys and
// mouse selection; it types straight into "text" and hands the key that ends
// the input to the screen, which finishes the element on its timer 601.
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/fixed_string.h"
#include "controls/edit_area_struct.h"
#include "controls/screen_host.h"
#include "platform/font/font.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

class TSitEdit : public platform::TWindow {
 public:
  TSitEdit(platform::Window* parent, ScreenHost& host, const EditAreaStruct& area);
  ~TSitEdit() override;
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "SitEdit"; }
  void SetupWindow() override;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  static const platform::ResponseTable Responses;

  bool IsAllowedKey(int code);
  // Selects the characters first to last (inclusive); -1, -1: none.
  void DrawSpan(int first, int last);
  // x of the boundary after the first i characters.
  int TextWidth(int i) const;
  int CharIndexAt(int x) const;
  void PlaceCaretAt(int x);

  FixedString<5> ModState = "0000";
  uint8_t CaretVisible = 0;
  std::unique_ptr<EditAreaStruct> Area;
  std::shared_ptr<const platform::Font> Font;
  std::unique_ptr<platform::DeviceContext> Background;  // a transparent field's picture beneath
  int32_t Weight = 400;
  int32_t Length = 0;
  int32_t TextY = 0;
  int32_t CharHeight = 0;
  int32_t DragAnchorX = 0;
  int32_t DragX = 0;
  int32_t DragIndex = 0;
  int32_t CaretX = 0;
  int32_t CaretY = 0;
  int32_t CaretIndex = 0;
  int32_t SelFrom = -1;
  int32_t SelTo = -1;
  int32_t ShiftState = 0;
  uint8_t HasFocus = 0;
  uint8_t OverwriteMode = 0;
  uint8_t FixedPitch = 0;
  uint8_t Dragging = 0;
  uint8_t Ending = 0;

 private:
  void EvClose();
  void EvKeyDown(int vk);
  void EvKeyUp(int vk);
  void EvSysKeyDown(int vk);
  void EvSysKeyUp(int vk);
  void EvSetFocus();
  void EvKillFocus();
  void EvLButtonDown(platform::Point p);
  void EvMouseMove(platform::Point p);
  void EvLButtonUp(platform::Point p);
  void EvChar(unsigned char c);
  void EvTimer(int id);

  FixedString<128>& Text() { return host_.FieldText(); }
  bool Transparent() const { return Area->BackColour == kEditNoColour; }
  void End();
  void ReleaseModifier(int vk);
  void CaretKey(int vk);
  void RemoveSelection();
  void Paste();
  void TypeChar(unsigned char c);
  void SetText(std::string_view text);
  void MakeCaret();
  void MoveCaret();
  void Changed();
  int Width() const { return Area->Rect.Width(); }
  int WidthOf(std::string_view text) const;

  ScreenHost& host_;
};
