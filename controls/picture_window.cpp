/*
 * Shows a picture in a child window, either as it is or blended through a mask over the hosting
 * screen's picture. The constructors settle the geometry first and then take copies cut to that
 * size, or adopt contexts that already fit. Painting only reads those stored contexts, and a
 * masked window also reads the screen's back buffer afresh each time, so what shows through
 * follows the buffer at the moment of painting.
 */
#include "controls/picture_window.h"

#include <utility>

#include "common/draw_helpers.h"

namespace {

std::unique_ptr<platform::DeviceContext> CopyOf(const platform::DeviceContext& from, int width, int height) {
  auto dc = std::make_unique<platform::DeviceContext>(width > 0 ? width : 0, height > 0 ? height : 0);
  dc->Blit(0, 0, width, height, from, 0, 0);
  return dc;
}

// An equal size hands the same context back without copying pixels; otherwise the cut copy
// replaces it and the context passed in is freed on return.
std::unique_ptr<platform::DeviceContext> Fitted(std::unique_ptr<platform::DeviceContext> dc, int width, int height) {
  if (dc->Width() == width && dc->Height() == height) return dc;
  return CopyOf(*dc, width, height);
}

}  // namespace

TMatrWind::TMatrWind(ScreenHost& screen, const platform::DeviceContext& picture, const platform::DeviceContext* mask,
                     int x1, int y1, int x2, int y2, bool masked)
    : platform::TWindow(screen.ScreenWindow()), Masked(masked && mask != nullptr ? 1 : 0), screen_(&screen) {
  // Place comes before the copies because they take their size from attributes.
  Place(x1, y1, x2, y2);
  if (Masked) MaskDC = CopyOf(*mask, attributes.width, attributes.height);
  PictureDC = CopyOf(picture, attributes.width, attributes.height);
}

TMatrWind::TMatrWind(ScreenHost& screen, std::unique_ptr<platform::DeviceContext> picture,
                     std::unique_ptr<platform::DeviceContext> mask, int x1, int y1, int x2, int y2, bool masked)
    : platform::TWindow(screen.ScreenWindow()), Masked(masked && mask != nullptr ? 1 : 0), screen_(&screen) {
  Place(x1, y1, x2, y2);
  if (Masked) MaskDC = Fitted(std::move(mask), attributes.width, attributes.height);
  PictureDC = Fitted(std::move(picture), attributes.width, attributes.height);
}

// Masked stays 0 and screen_ null here, so Paint takes its plain branch, which never touches
// screen_.
TMatrWind::TMatrWind(platform::Window* parent, const platform::DeviceContext& picture, int x1, int y1, int x2,
                     int y2)
    : platform::TWindow(parent) {
  Place(x1, y1, x2, y2);
  PictureDC = CopyOf(picture, attributes.width, attributes.height);
}

void TMatrWind::Place(int x1, int y1, int x2, int y2) {
  attributes.style = platform::style::kChild | platform::style::kVisible | platform::style::kDisabled;
  attributes.x = x1;
  attributes.y = y1;
  attributes.width = x2 - x1;
  attributes.height = y2 - y1;
}

TMatrWind::~TMatrWind() {
  FreeMemDC(PictureDC);
  FreeMemDC(MaskDC);
}

void TMatrWind::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.background = platform::Background::None;  // the window paints all of itself
}

void TMatrWind::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  if (!Masked) {
    dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *PictureDC, rect.left, rect.top);
    return;
  }
  // The screen's picture under the window, then the mask and the picture over it.
  const platform::Rect place = GetWindowRect();
  // The back buffer is addressed from the screen's client corner, while place is in screen
  // coordinates. With that corner at (300, 200), a window at (340, 250) reads from (40, 50).
  const platform::Point origin = screen_->ScreenWindow()->ClientToScreen(platform::Point{0, 0});
  // Blending off the screen means the bare ground never appears for a moment before the picture is
  // laid over it.
  platform::DeviceContext work(place.Width(), place.Height());
  work.Blit(0, 0, place.Width(), place.Height(), screen_->BackBufferDC(), place.left - origin.x,
            place.top - origin.y);
  work.MaskedBlit(rect.left, rect.top, rect.Width(), rect.Height(), *MaskDC, rect.left, rect.top, *PictureDC,
                  rect.left, rect.top);
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), work, rect.left, rect.top);
}
