#include "controls/matr_window.h"

TMatrWind::TMatrWind(platform::Window* parent, const platform::DeviceContext& picture, int x1, int y1, int x2,
                     int y2)
    : platform::TWindow(parent) {
  attributes.style = platform::style::kChild | platform::style::kVisible | platform::style::kDisabled;
  attributes.x = x1;
  attributes.y = y1;
  attributes.width = x2 - x1;
  attributes.height = y2 - y1;
  PictureDC = std::make_unique<platform::DeviceContext>(x2 - x1 > 0 ? x2 - x1 : 1, y2 - y1 > 0 ? y2 - y1 : 1);
  PictureDC->Blit(0, 0, x2 - x1, y2 - y1, picture, 0, 0);
}

void TMatrWind::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.background = platform::Background::None;
}

void TMatrWind::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *PictureDC, rect.left, rect.top);
}
