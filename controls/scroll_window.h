#pragma once
// TScrollWind: the vertical scroll bar of a list with a window of its own,
// drawn in the look of a 3-D scroll bar. It scrolls nothing itself: presses
// and drags become an action name ("vup", "vdown", "vpgup", "vpgdn",
// "vscroll") and a call of the host's ScrollList; holding an arrow or the
// track repeats it on the screen's timer 57 (an arrow scrolls a line as it is
// pressed and repeats only once held for a key's repeat delay). TBegWind is
// its thumb.
#include <memory>

#include "common/fixed_string.h"
#include "controls/picture_window.h"
#include "controls/screen_host.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

class TBegWind : public platform::TWindow {
 public:
  TBegWind(platform::Window* parent, const platform::Rect& r);
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "TBegWind"; }
};

class TScrollWind : public platform::TWindow {
 public:
  static constexpr int kWidth = 16;
  static constexpr int kRepeatTimer = 57;

  // The bar at (left, top, right, bottom) of the parent; body_height is the
  // full height of the list it scrolls, which sets the thumb's length.
  TScrollWind(platform::Window* parent, ScreenHost& host, int left, int top, int right, int bottom,
              int body_height);
  ~TScrollWind() override;
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "TScrollWind"; }
  void SetupWindow() override;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  static const platform::ResponseTable Responses;

  void MousePress(platform::Point p);
  void EvMouseMove(platform::Point p);
  void EvLButtonUp(platform::Point p);
  void MoveThumb(int delta);
  // Asked before each repeat of the held action: false once a held page has
  // brought the thumb to the pointer (or past it), which then stops the repeat.
  bool RepeatGoesOn();

  // Thumb length for a bar of height h over a body of body_height pixels:
  // at least 8, never longer than the track (nor below 0 on a bar too short
  // for its arrows); a body of no height counts as one bar high.
  static int ThumbLength(int h, int body_height);

  platform::Rect ThumbRect() const { return {0, ThumbTop, kWidth, ThumbTop + ThumbLen}; }
  platform::Rect TrackRect() const { return {0, kWidth, kWidth, Height - kWidth}; }

  FixedString<8> Action;
  uint8_t ArrowPressed = 0;  // 0 none, 1 up, 2 down
  uint8_t RepeatStarted = 0;  // the held arrow's delay is over: timer 57 runs at its pace
  uint8_t Dragging = 0;
  float GrabOffset = 0;
  platform::Point LastPoint;
  int Height = 0;
  int BodyHeight = 0;
  int ThumbTop = kWidth;
  int ThumbLen = 8;
  std::unique_ptr<platform::DeviceContext> BarPicture;
  TMatrWind* UpArrow = nullptr;
  TMatrWind* DownArrow = nullptr;
  TBegWind* Thumb = nullptr;

 private:
  void BuildArrows(const platform::DeviceContext* faces);
  void PressArrow(int which, bool pressed);
  void PressPage(bool down);
  void PaintPressedTrack(bool down);
  void ReleasePage();
  void ClipToScreenRect(const platform::Rect& client);
  void InvalidateTrackOutsideThumb();

  ScreenHost& Host;
};
