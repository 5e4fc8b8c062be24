#include "controls/task_window.h"

TTaskWind::TTaskWind(platform::Window* parent) : platform::TWindow(parent) {
  // Disabled, so that mouse and keys go on to the training screen.
  attributes.style = platform::style::kPopup | platform::style::kDisabled | platform::style::kThickFrame;
}

void TTaskWind::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.background = platform::Background::None;
}
