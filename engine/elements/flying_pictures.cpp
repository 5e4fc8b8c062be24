// move( and cursor(: a picture, or the mouse pointer, flown in a straight line
// over the screen on timer 605 with the drag drawing, input blocked until it
// arrives; setcursor( hides the real pointer for such demonstrations.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/string_helpers.h"
#include "engine/elements/description_limits.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/screen_resources.h"
#include "controls/picture_window.h"
#include "engine/screen/scrn_window.h"
#include "engine/screen/sova_window.h"
#include "platform/input/cursor.h"
#include "platform/window/screen.h"

namespace {

constexpr int kFlightTimer = 605;
constexpr int kPointerWidth = 11, kPointerHeight = 19;

}  // namespace

bool TScrnWindow::MoveCmd() {
  ArgPos = 5;
  std::string name = StrArg(")");
  StartMove(name.c_str());
  MoveFirstTick = 1;
  InputBlocked = 1;
  return false;
}

bool TScrnWindow::CursorCmd() {
  ArgPos = 7;
  std::string what = StrArg(",");
  if (what != "move") {
    // Nothing would ever end such a wait: the line passes on instead.
    Session->CurLine = NextLine();
    return true;
  }
  // As a move( description's ends, kept to one screen beyond either way.
  const int x1 = description_limits::ScreenX(IntArg(",")), y1 = description_limits::ScreenY(IntArg(","));
  const int x2 = description_limits::ScreenX(IntArg(",")), y2 = description_limits::ScreenY(IntArg(","));
  const int step = IntArg(")");
  StartCursorMove(x1, y1, x2, y2, step);
  InputBlocked = 1;
  return false;
}

// Panels hidden, input blocked, hover states ended by a move to (0, 0).
void TScrnWindow::BeginFlight() {
  ShowSimWindows(false);
  InputBlocked = 1;
  if (IsCreated()) {
    platform::Message m(platform::MessageId::MouseMove);
    m.point = PictureOrigin;
    SendMessage(m);
  }
}

void TScrnWindow::StartMove(const char* name) {
  BeginFlight();
  char key[32] = {};
  std::strncpy(key, (std::string(name) + ":\n").c_str(), sizeof key - 1);
  SitPos = FindSitSection("run", key);
  std::strncpy(LineBuffer, ReadSitLine(ToolText.get(), SitPos), sizeof LineBuffer - 1);
  UnscrambleCurLine();
  auto field = [this](int n) { return std::string(DescField(n, LineBuffer)); };
  auto number = [&](int n) { return Atoi(field(n).c_str()); };
  const std::string ext(PictureExt.view());
  Move = std::make_unique<MoveStruct>();
  MoveStruct& m = *Move;
  m.Masked = number(0) != 0 ? 1 : 0;
  m.PictureFile = field(1) + ext;
  if (m.Masked) m.MaskFile = field(2) + ext;
  const std::string background = field(3);
  m.BackgroundFile = background.empty() ? "" : background + ext;
  // Ends beyond one screen either way fly as from and to its limits, and a
  // step longer than the screen arrives at once as it does: the flight's
  // arithmetic stays inside the int range.
  m.X1 = description_limits::ScreenX(number(4));
  m.Y1 = description_limits::ScreenY(number(5));
  m.X2 = description_limits::ScreenX(number(6));
  m.Y2 = description_limits::ScreenY(number(7));
  m.Step = std::max(description_limits::ScreenWidth(number(8)), 1);
  m.Period = number(9);
  ArmTimer(kFlightTimer, m.Period);
}

// The screen as the student sees it now, into the sprite's backing picture.
void TScrnWindow::CopyShownScreen() {
  Sprite.Backing = CreateScreenBitmap(kScreenWidth, kScreenHeight);
  Sprite.Backing->Blit(0, 0, kScreenWidth, kScreenHeight, *BackBuffer, 0, 0);
}

void TScrnWindow::PrepareMove() {
  MoveStruct& m = *Move;
  Sprite.Picture = LoadMatrixFile(m.PictureFile.view());
  const int w = Sprite.Picture->Width(), h = Sprite.Picture->Height();
  LastDragPoint = {m.X1, m.Y1};
  ObjRect = {m.X1, m.Y1, m.X1 + w, m.Y1 + h};
  UpdateWindow();
  CopyShownScreen();
  if (!m.BackgroundFile.empty()) {
    std::unique_ptr<platform::DeviceContext> background = LoadMatrixFile(m.BackgroundFile.view());
    Sprite.Backing->Blit(m.X1, m.Y1, background->Width(), background->Height(), *background, 0, 0);
    WorkPoint = {m.X1, m.Y1};
  }
  if (m.Masked) Sprite.Mask = LoadMatrixFile(m.MaskFile.view());
  Sprite.Work = CreateScreenBitmap(w, h);
  Sprite.Work->Blit(0, 0, w, h, *Sprite.Backing, m.X1, m.Y1);
  DragSlot = FindMatrixSlot("", m.X1, m.Y1);
  Flight = FlightPath::Make(m.X1, m.Y1, m.X2, m.Y2, m.Step);
  MoveFirstTick = 0;
  InvalidateScreen();
}

void TScrnWindow::StartCursorMove(int x1, int y1, int x2, int y2, int step) {
  BeginFlight();
  Move = std::make_unique<MoveStruct>();
  MoveStruct& m = *Move;
  m.Masked = 1;
  m.X1 = x1;
  m.Y1 = y1;
  m.X2 = x2;
  m.Y2 = y2;
  m.Step = (step & 0xFF) == 0 ? 1 : step & 0xFF;
  std::unique_ptr<platform::DeviceContext> pointer = ResourceBitmap(3);
  Sprite.Picture = CreateScreenBitmap(kPointerWidth, kPointerHeight);
  Sprite.Mask = CreateScreenBitmap(kPointerWidth, kPointerHeight);
  if (pointer) {
    Sprite.Picture->Blit(0, 0, kPointerWidth, kPointerHeight, *pointer, 0, 0);
    Sprite.Mask->Blit(0, 0, kPointerWidth, kPointerHeight, *pointer, 0, kPointerHeight);
  }
  LastDragPoint = {x1, y1};
  ObjRect = {x1, y1, x1 + kPointerWidth, y1 + kPointerHeight};
  ArmTimer(kFlightTimer, 1);
  Flight = FlightPath::Make(x1, y1, x2, y2, m.Step);
  InvalidateScreen();
  UpdateWindow();
  CopyShownScreen();
  Sprite.Work = CreateScreenBitmap(kPointerWidth, kPointerHeight);
  Sprite.Work->Blit(0, 0, kPointerWidth, kPointerHeight, *Sprite.Backing, x1, y1);
  InvalidateScreen();
}

void TScrnWindow::MoveStep() {
  if (!Move) {
    KillTimer(kFlightTimer);
    return;
  }
  MoveStruct& m = *Move;
  LastDragPoint = {ObjRect.left, ObjRect.top};
  platform::Point next = LastDragPoint;
  if (Flight.Advance(next, m.X2, m.Y2)) {
    m.X1 = m.X2;
    m.Y1 = m.Y2;
  }
  if (!Flight.Still) ObjRect = MovingDrag(ObjRect, next.x, next.y, m.Masked != 0);
  if (m.X1 != m.X2 || m.Y1 != m.Y2) return;
  // Arrived: the picture vanishes and the matrices show again.
  SaveFile& s = *Session;
  RedrawRect(ObjRect, s.ScreenOn == 1);
  if (!m.BackgroundFile.empty())
    RedrawRect({WorkPoint.x, WorkPoint.y, WorkPoint.x + ObjRect.Width(), WorkPoint.y + ObjRect.Height()},
               s.ScreenOn == 1);
  ShowSimWindows(true);
  DragSlot = -1;
  KillTimer(kFlightTimer);
  Sprite.Free();
  Move.reset();
  s.InputName.Clear();
  RunScript();
}

void TScrnWindow::InvalidateScreen() {
  Invalidate(false);
  if (MessageShown && MessageWindow) ValidateRect(MessageWindow->GetWindowRect());
  if (!Session->TaskListRect.IsEmpty()) ValidateRect(Session->TaskListRect);
}

void TScrnWindow::SetCursorMode(bool on) {
  CursorShown = on ? 1 : 0;
  if (on) {
    platform::ClipCursor(CursorClip);
    const platform::Size display = platform::GetScreenSize();
    platform::SetCursorPos({display.cx / 2, display.cy / 2});
    if (Sova) {
      Sova->Show(platform::ShowCommand::ShowNoActivate);
      Sova->Invalidate(false);
    }
    UpdateRegionCursor(MousePoint.x, MousePoint.y, InputBlocked != 0);
  } else {
    ShowProgramCursor(13);
    if (Sova) Sova->Show(platform::ShowCommand::Hide);
  }
}
