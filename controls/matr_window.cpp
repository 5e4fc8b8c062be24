/*
 * Keeps a private copy of a picture, and of its mask when one applies, and paints from these
 * copies whichever part of the window is asked for. Both are taken in the constructor, so later
 * painting does not touch the caller's contexts.
 */
#include "controls/matr_window.h"

TMatrWind::TMatrWind(platform::Window* parent, const platform::DeviceContext& picture,
                     const platform::DeviceContext* mask, int x1, int y1, int x2, int y2, bool masked)
    : platform::TWindow(parent, "") {
  attributes.style = platform::style::kChild | platform::style::kVisible | platform::style::kDisabled;
  attributes.x = x1;
  attributes.y = y1;
  attributes.width = x2 - x1;
  attributes.height = y2 - y1;
  // The pictures are at least 1 x 1, while the window keeps the size given.
  const int w = x2 - x1 > 0 ? x2 - x1 : 1;
  const int h = y2 - y1 > 0 ? y2 - y1 : 1;
  // Without a mask the plain drawing is used, so Paint can rely on MaskDC whenever Masked is 1.
  Masked = masked && mask != nullptr ? 1 : 0;
  if (Masked) {
    MaskDC = std::make_unique<platform::DeviceContext>(w, h);
    MaskDC->Blit(0, 0, w, h, *mask, 0, 0);
  }
  PictureDC = std::make_unique<platform::DeviceContext>(w, h);
  PictureDC->Blit(0, 0, w, h, picture, 0, 0);
}

TMatrWind::~TMatrWind() = default;

void TMatrWind::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.background = platform::Background::None;
}

void TMatrWind::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  if (!Masked) {
    dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *PictureDC, rect.left, rect.top);
    return;
  }
  // What lies under the window is not known here: the transparent parts stay
  // as the window's picture left them.
  dc.MaskedBlit(rect.left, rect.top, rect.Width(), rect.Height(), *MaskDC, rect.left, rect.top, *PictureDC,
                rect.left, rect.top);
}
