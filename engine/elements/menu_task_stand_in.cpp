// The task list window while a menu is open: the window is a popup that would
// lie over the menu levels, so a picture of it, a child of the screen that the
// levels cover, takes its place until the menu ends.
#include "controls/picture_window.h"
#include "controls/task_window.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/scrn_window.h"
#include "platform/window/screen.h"

void TScrnWindow::StandInForTaskWindow() {
  const platform::Rect r = Session->TaskListRect;
  if (r.IsEmpty() || TaskWindow == nullptr || MenuTaskStandIn != nullptr) return;
  auto copy = CreateScreenBitmap(r.Width(), r.Height());
  copy->Blit(0, 0, r.Width(), r.Height(), platform::ScreenSurface(), r.left, r.top);
  MenuTaskStandIn = new TMatrWind(*this, *copy, nullptr, r.left, r.top, r.right, r.bottom, false);
  MenuTaskStandIn->Create();
  TaskWindow->Show(platform::ShowCommand::Hide);
  FreeMemDC(copy);
}

void TScrnWindow::RemoveTaskStandIn() {
  if (MenuTaskStandIn == nullptr) return;
  if (TaskWindow != nullptr) TaskWindow->Show(platform::ShowCommand::ShowNoActivate);
  if (MenuTaskStandIn->IsCreated()) MenuTaskStandIn->CloseWindow();
  delete MenuTaskStandIn;
  MenuTaskStandIn = nullptr;
}
