// moving(: a picture of the frame dragged with the mouse within its limits and
// axis, drawn as a sprite over a copy of the screen; on release its matrix slot
// moves to the drop place and the press and drop points go to the record.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/display_colors.h"
#include "common/string_helpers.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/scrn_window.h"
#include "platform/input/cursor.h"

namespace {

// The drag may go in any direction: from (120, 40) to (30, 90) gives {30, 40, 120, 90}.
platform::Rect Normalised(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace

// Returns false without moving CurLine, so the script waits on this statement.
bool TScrnWindow::MovingCmd() {
  Moving = std::make_unique<MovingStruct>();
  ArgPos = 7;
  std::string name = StrArg(")");
  // Kept in the record with its ":\n", because StartMoving loads the element again by this label
  // when Moving is empty.
  Session->InputName = name + ":\n";
  LoadMoving(Session->InputName.c_str());
  InputBlocked = 1;
  ArmTimer(64, 1);
  PendingElements |= 0x04;
  return false;
}

bool TScrnWindow::LoadMoving(const char* label) {
  MovingStruct& m = *Moving;
  char key[32] = {};
  std::strncpy(key, label, sizeof key - 1);
  SitPos = FindSitSection("moving", key);
  std::strncpy(LineBuffer, ReadSitLine(ToolText.get(), SitPos), sizeof LineBuffer - 1);
  UnscrambleCurLine();
  auto field = [this](int n) { return std::string(DescField(n, LineBuffer)); };
  auto number = [&](int n) { return Atoi(field(n).c_str()); };
  const std::string ext(PictureExt.view());
  m.Kind = number(0);
  // Kind 1 has a mask file of its own. Kind 2 has none, as StartMoving uses the picture itself as
  // the mask; kind 0 is drawn without one.
  m.Picture = field(1) + ext;
  m.Mask = m.Kind == 1 ? field(2) + ext : "";
  const std::string background = field(3);
  m.Background = background.empty() ? "" : background + ext;
  const int ox = PictureOrigin.x, oy = PictureOrigin.y;
  m.GrabRect = {number(4) + ox, number(5) + oy, number(6) + ox, number(7) + oy};
  m.LimitRect = {number(8) + ox, number(9) + oy, number(10) + ox, number(11) + oy};
  // 1 lets the object move only sideways, 2 only up and down; with other values both directions
  // are free.
  m.Axis = number(13);
  m.KeepInside = number(14) != 0 ? 1 : 0;
  Session->DragRect = {};
  // -1 marks that no drop has been recorded yet.
  Session->DragX = Session->DragY = -1;
  return true;
}

void TScrnWindow::StartMoving() {
  // A resumed run rebuilds the element from its label.
  if (!Moving) {
    Moving = std::make_unique<MovingStruct>();
    LoadMoving(Session->InputName.c_str());
  }
  MovingStruct& m = *Moving;
  const int x1 = m.GrabRect.left, y1 = m.GrabRect.top;
  std::unique_ptr<platform::DeviceContext> background;
  if (!m.Background.empty()) background = LoadMatrixFile(m.Background.view());
  // The backing is what shows under the object. It starts as the current screen, and the
  // background picture then covers the object's starting place, so that dragging it away does not
  // leave a second copy behind.
  Sprite.Backing = CreateScreenBitmap(kScreenWidth, kScreenHeight);
  Sprite.Backing->Blit(0, 0, kScreenWidth, kScreenHeight, *BackBuffer, 0, 0);
  if (background) Sprite.Backing->Blit(x1, y1, background->Width(), background->Height(), *background, 0, 0);
  std::unique_ptr<platform::DeviceContext> object = LoadMatrixFile(m.Picture.view());
  const int w = object->Width(), h = object->Height();
  if (m.Kind == 2) {
    // The object moves into Mask here; its width and height were read before that.
    Sprite.Mask = std::move(object);
    Sprite.Picture = std::make_unique<platform::DeviceContext>(w, h, ColorBlack);
  } else {
    Sprite.Picture = std::move(object);
    if (m.Kind == 1) Sprite.Mask = LoadMatrixFile(m.Mask.view());
  }
  ObjRect = {x1, y1, x1 + w, y1 + h};
  DragSlot = FindMatrixSlot("", x1, y1);
  Sprite.Work = CreateScreenBitmap(w, h);
  Sprite.Work->Blit(0, 0, w, h, *Sprite.Backing, x1, y1);
  Session->InputState = 3;
  InvalidateScreen();
}

bool TScrnWindow::MovingGrab(int x, int y) {
  if (!Moving) return false;
  MovingStruct& m = *Moving;
  if (!m.GrabRect.Contains({x, y})) return false;
  LastDragPoint = {x, y};
  // Example across: object 100 to 140, limit 50 to 300, grabbed at x = 110. The pointer's limit
  // becomes 60 to 270, where the object just touches 50 and 300. LimitRect is changed in place, so
  // this fits one grab per loaded element.
  if (m.KeepInside) {
    // The object, carried at the grab offset, cannot leave the limit.
    m.LimitRect.left += x - ObjRect.left;
    m.LimitRect.top += y - ObjRect.top;
    m.LimitRect.right -= ObjRect.right - x;
    m.LimitRect.bottom -= ObjRect.bottom - y;
  }
  platform::ClipCursor(ClientToScreen(m.LimitRect.Offset(PictureOrigin.x, PictureOrigin.y)));
  return true;
}

void TScrnWindow::MovingDrag(int x, int y) {
  if (!Moving) return;
  // Putting back the last coordinate makes the offset on the locked axis 0.
  if (Moving->Axis == 1) y = LastDragPoint.y;
  else if (Moving->Axis == 2) x = LastDragPoint.x;
  ObjRect = MovingDrag(ObjRect, x, y, Moving->Kind != 0);
}

// Moves a sprite by the pointer's distance from LastDragPoint and returns its new place. MoveStep
// uses it for flights as well, with the object's corner as that point.
platform::Rect TScrnWindow::MovingDrag(const platform::Rect& old, int x, int y, bool masked) {
  RedrawRect(old, true);
  const platform::Rect now = old.Offset(x - LastDragPoint.x, y - LastDragPoint.y);
  platform::Rect strips[2];
  Sprite.Step(*BackBuffer, old, now, masked, strips);
  InvalidateRect(now.Offset(PictureOrigin.x, PictureOrigin.y), false);
  // The strips are the parts of the old place that the object no longer covers; they need
  // repainting too.
  for (const platform::Rect& s : strips)
    if (!s.IsEmpty()) InvalidateRect(s.Offset(PictureOrigin.x, PictureOrigin.y), false);
  // Must come last: the offset above is measured from the previous point.
  LastDragPoint = {x, y};
  return now;
}

platform::Rect TScrnWindow::StripRect(const platform::Rect& old, const platform::Rect& now, bool horizontal) {
  // The leading :: picks the free function; without it the method would call itself.
  return ::StripRect(old, now, horizontal);
}

void TScrnWindow::MovingDrop(int x, int y) {
  SaveFile& s = *Session;
  // With the screen off the student keeps seeing the last drawn picture.
  std::unique_ptr<platform::DeviceContext> shown;
  if (s.ScreenOn == 0) {
    shown = CreateScreenBitmap(kScreenWidth, kScreenHeight);
    shown->Blit(0, 0, kScreenWidth, kScreenHeight, *BackBuffer, 0, 0);
  }
  ComposeMatrices(*BackBuffer);
  // DragSlot has no valid index when the object belongs to no matrix slot; then no slot is moved.
  if (DragSlot >= 0 && DragSlot < kMatrixSlots) {
    CadrArrayStruct& slot = s.Matrices[DragSlot];
    const platform::Rect old = slot.Rect;
    // The slot keeps its picture's size at the object's place.
    slot.Rect = {ObjRect.left, ObjRect.top, ObjRect.left + old.Width(), ObjRect.top + old.Height()};
    // Both places change: the old one loses the picture and the new one gains it.
    RedrawRect(old, s.ScreenOn == 1);
    RedrawRect(slot.Rect, s.ScreenOn == 1);
  }
  if (shown) BackBuffer->Blit(0, 0, kScreenWidth, kScreenHeight, *shown, 0, 0);
  platform::ClipCursor(CursorClip);
  DragSlot = -1;
  Sprite.Free();
  // Without a drag the record keeps the empty rectangle and the -1 values from LoadMoving.
  if (Dragging) {
    s.DragRect = Normalised(ClickPoint.x, ClickPoint.y, x, y);
    s.DragX = x;
    s.DragY = y;
  }
  Dragging = 0;
  s.InputState = 0;
  // From here MovingGrab and MovingDrag do nothing until another element is loaded.
  Moving.reset();
  Invalidate(false);
}
