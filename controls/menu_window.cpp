#include "controls/menu_window.h"

TBitmapMenu::TBitmapMenu(platform::Window* parent) : platform::TWindow(parent, "Velan") {
  attributes.style = platform::style::kChild | platform::style::kDisabled;
  attributes.x = 0;
  attributes.y = 0;
  attributes.width = 1;
  attributes.height = 1;
}

void TBitmapMenu::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.icon = 0;
  wc.background = platform::Background::None;
}
