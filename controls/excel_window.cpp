/*
 * Paints a selection by inverting a snapshot of the host's back buffer. The constructor takes the
 * snapshot once; MoveOnto changes the place and asks for a repaint, and each Paint rebuilds the
 * window's picture from the snapshot before copying the part asked for. Rectangles are kept in
 * back-buffer coordinates, and Origin_ is added where the parent's coordinates are needed.
 */
#include "controls/excel_window.h"

#include <algorithm>
#include <array>

#include "common/display_colors.h"

namespace {

constexpr int kFillHandleBitmap = 405;
constexpr int kFillHandleSize = 6;

}  // namespace

const platform::ResponseTable TExcelWind::Responses{
    &platform::TWindow::Responses,
    {
        platform::On<&TExcelWind::EvTimer>(platform::MessageId::Timer),
    }};

TExcelWind::TExcelWind(platform::Window* parent, ScreenHost& host, const platform::Rect& rect,
                       platform::Point origin, bool fill_handle)
    : platform::TWindow(parent, "Velan"), Place_(rect), Origin_(origin) {
  attributes.style = platform::style::kChild | platform::style::kDisabled;
  attributes.x = rect.left + origin.x;
  attributes.y = rect.top + origin.y;
  attributes.width = rect.Width();
  attributes.height = rect.Height();
  FillHandle = fill_handle ? 1 : 0;
  ActiveCell = rect;
  const platform::DeviceContext& back = host.BackBufferDC();
  ScreenCopy_ = std::make_unique<platform::DeviceContext>(back.Width(), back.Height());
  ScreenCopy_->Blit(0, 0, back.Width(), back.Height(), back, 0, 0);
  // An empty rect still gets a 1 x 1 picture, so WindowPicture_ is never null; Compose leaves such
  // a place alone.
  WindowPicture_ = std::make_unique<platform::DeviceContext>(std::max(rect.Width(), 1), std::max(rect.Height(), 1));
  WindowPicture_->Blit(0, 0, rect.Width(), rect.Height(), *ScreenCopy_, rect.left, rect.top);
  if (FillHandle) FillHandlePicture_ = host.ResourceBitmap(kFillHandleBitmap);
}

void TExcelWind::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.icon = 0;
  wc.background = platform::Background::None;
}

void TExcelWind::MoveOnto(const platform::Rect& rect) {
  Place_ = rect;
  SetWindowPos(platform::ZOrder::NoChange, rect.Offset(Origin_.x, Origin_.y), platform::position::kNoRedraw);
  Invalidate(false);
}

void TExcelWind::Compose() {
  const int w = Place_.Width();
  const int h = Place_.Height();
  if (w <= 0 || h <= 0) return;
  // MoveOnto may have changed the size, and the picture must match it before anything is drawn.
  if (WindowPicture_->Width() != w || WindowPicture_->Height() != h)
    WindowPicture_ = std::make_unique<platform::DeviceContext>(w, h);
  platform::DeviceContext& pic = *WindowPicture_;
  pic.Blit(0, 0, w, h, *ScreenCopy_, Place_.left, Place_.top);
  // ActiveCell is turned from back-buffer into window coordinates: a cell at 120 in a window at
  // 100 is inverted from 120 + 3 - 100 = 23.
  if (FillHandle) {
    // Inverted twice with the whole window below, the active cell shows normal.
    pic.InvertRect(platform::Rect{ActiveCell.left + 3, ActiveCell.top + 3, ActiveCell.right - 4, ActiveCell.bottom - 4}
                       .Offset(-Place_.left, -Place_.top));
    const std::array<platform::Point, 5> frame{
        platform::Point{3, 3}, {w - 5, 3}, {w - 5, h - 5}, {3, h - 5}, {3, 3}};
    pic.SetPen(ColorBlack, 1);
    pic.Polyline(frame);
  }
  pic.InvertRect({0, 0, w - 1, h - 1});
}

void TExcelWind::DrawFillHandle() {
  if (!FillHandlePicture_) return;
  WindowPicture_->Blit(Place_.Width() - kFillHandleSize, Place_.Height() - kFillHandleSize, kFillHandleSize,
                       kFillHandleSize, *FillHandlePicture_, 0, 0);
}

void TExcelWind::Paint(platform::DeviceContext& dc, bool /*erase*/, const platform::Rect& rect) {
  Compose();
  // Comes after Compose, whose closing inversion would otherwise turn the handle's colours too.
  if (FillHandle) DrawFillHandle();
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *WindowPicture_, rect.left, rect.top);
}
