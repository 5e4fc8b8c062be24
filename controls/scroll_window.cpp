/*
 * Runs a vertical scroll bar made of a checkered track, two arrow pictures and a thumb, all child
 * windows disabled so that the bar itself gets the mouse. A press is sorted by position into a
 * drag, an arrow or a page movement, recorded in Action, and passed to the host through ScrollList
 * or the repeat timer. The mouse handlers do not move the thumb; MoveThumb does that when called.
 * Each press confines the pointer, and the release restores the host's clip, clears Action and
 * ends the repeat.
 */
#include "controls/scroll_window.h"

#include <algorithm>

#include "common/display_colors.h"
#include "controls/checkered_fill.h"
#include "platform/graphics/region.h"
#include "platform/input/cursor.h"
#include "platform/input/keyboard.h"

namespace {

constexpr int kArrow = TScrollWind::kWidth;

// Swaps the upper (normal) and lower (pressed) face of an arrow's picture.
void SwapFaces(platform::DeviceContext& dc) {
  // The upper face is saved first because the next copy overwrites it. A second call restores the
  // picture, so PressArrow needs one release for each press.
  platform::DeviceContext keep(kArrow, kArrow);
  keep.Blit(0, 0, kArrow, kArrow, dc, 0, 0);
  dc.Blit(0, 0, kArrow, kArrow, dc, 0, kArrow);
  dc.Blit(0, kArrow, kArrow, kArrow, keep, 0, 0);
}

}  // namespace

TBegWind::TBegWind(platform::Window* parent, const platform::Rect& r) : platform::TWindow(parent, "") {
  // Disabled, so that the bar gets the mouse; the frame draws the raised block.
  attributes.style = platform::style::kChild | platform::style::kVisible | platform::style::kDisabled |
                     platform::style::kThickFrame;
  attributes.x = r.left;
  attributes.y = r.top;
  attributes.width = r.Width();
  attributes.height = r.Height();
}

void TBegWind::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.background = platform::Background::LightGrey;
}

const platform::ResponseTable TScrollWind::Responses{
    &platform::TWindow::Responses,
    {
        platform::On<&TScrollWind::MousePress>(platform::MessageId::LButtonDown),
        platform::On<&TScrollWind::MousePress>(platform::MessageId::LButtonDblClk),
        platform::On<&TScrollWind::EvMouseMove>(platform::MessageId::MouseMove),
        platform::On<&TScrollWind::EvLButtonUp>(platform::MessageId::LButtonUp),
    }};

TScrollWind::TScrollWind(platform::Window* parent, ScreenHost& host, int left, int top, int right, int bottom,
                         int body_height)
    : platform::TWindow(parent, ""), Host(host) {
  attributes.style = platform::style::kChild | platform::style::kVisible;
  attributes.x = left;
  attributes.y = top;
  attributes.width = right - left;
  attributes.height = bottom - top;
  Height = std::max(bottom - top, 0);
  BodyHeight = body_height;
  BarPicture = std::make_unique<platform::DeviceContext>(std::max(right - left, 0), Height, ColorLtGray);
}

TScrollWind::~TScrollWind() = default;

void TScrollWind::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.background = platform::Background::None;
}

// The thumb takes the share of the track that h is of the body, at least 8 pixels but never more
// than the track. With 16-pixel arrows, h = 232 leaves a track of 200: a body of 464 gives 100,
// and a body of 10000 gives 4, raised to 8. An unset body height counts as h, so the thumb fills
// the track.
int TScrollWind::ThumbLength(int h, int body_height) {
  const int track = std::max(h - 2 * kArrow, 0);
  const int body = body_height > 0 ? body_height : std::max(h, 1);
  const int length = std::max(static_cast<int>(static_cast<float>(track) * static_cast<float>(h) /
                                               static_cast<float>(body)),
                              8);
  return std::min(length, track);
}

void TScrollWind::SetupWindow() {
  platform::TWindow::SetupWindow();
  for (int y = 0; y < BarPicture->Height(); ++y)
    for (int x = y % 2; x < BarPicture->Width(); x += 2) BarPicture->SetPixel(x, y, ColorWhite);
  std::unique_ptr<platform::DeviceContext> faces = Host.ResourceBitmap(11);
  BuildArrows(faces.get());
  ArrowPressed = 0;
  Dragging = 0;
}

// Without the resource bitmap the arrows are still built, as plain grey faces with the pressed
// frame, so the bar keeps working.
void TScrollWind::BuildArrows(const platform::DeviceContext* faces) {
  for (int which = 0; which < 2; ++which) {
    platform::DeviceContext face(kArrow, 2 * kArrow, ColorLtGray);
    if (faces != nullptr) {
      face.Blit(0, 0, kArrow, kArrow, *faces, which * kArrow, kArrow);
      // Only the arrow sign is copied to the pressed face, one pixel further right and down than
      // on the normal face, which makes it look pushed in.
      face.Blit(5, 23, 7, 4, *faces, 4 + which * kArrow, 22);
    }
    face.SetPen(ColorGray, 1);
    const platform::Point frame[] = {{0, 16}, {15, 16}, {15, 31}, {0, 31}, {0, 16}};
    face.Polyline(frame);
    const int top = which == 0 ? 0 : Height - kArrow;
    // The window starts at double height so that TMatrWind copies both faces. Shrinking it
    // afterwards leaves PictureDC whole, and only the upper face shows.
    auto* arrow = new TMatrWind(this, face, 0, top, kArrow, top + 2 * kArrow);
    arrow->Create();
    arrow->SetWindowPos(platform::ZOrder::NoChange, {0, top, kArrow, top + kArrow},
                        platform::position::kNoMove | platform::position::kNoActivate);
    (which == 0 ? UpArrow : DownArrow) = arrow;
  }
  ThumbLen = ThumbLength(Height, BodyHeight);
  ThumbTop = kArrow;
  Thumb = new TBegWind(this, ThumbRect());
  Thumb->Create();
}

void TScrollWind::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *BarPicture, rect.left, rect.top);
}

void TScrollWind::ClipToScreenRect(const platform::Rect& client) { platform::ClipCursor(ClientToScreen(client)); }

// Brings the normal checkered track back after PaintPressedTrack; the thumb is left out because
// its own window covers that part.
void TScrollWind::InvalidateTrackOutsideThumb() {
  InvalidateRegion(platform::Region(TrackRect()).Subtract(platform::Region(ThumbRect())), false);
}

void TScrollWind::MousePress(platform::Point p) {
  LastPoint = p;
  if (ThumbRect().Contains(p)) {
    Dragging = 1;
    // GrabOffset turns a pointer height into the thumb's distance from the track's top. With
    // 16-pixel arrows and ThumbTop 50, a press at y = 60 stores 60 - 34 = 26, and a move to y = 70
    // then asks for 44, ten pixels further down.
    GrabOffset = static_cast<float>(p.y - (ThumbTop - kArrow));
    const int g = static_cast<int>(GrabOffset);
    // The thumb reaches both ends of the track and no further.
    ClipToScreenRect({0, g, kWidth, Height - ThumbLen - 2 * kArrow + 1 + g});
    Action = "vscroll";
    return;
  }
  if (p.x < 0 || p.x >= kWidth) return;
  if (p.y >= 0 && p.y < kArrow) {
    PressArrow(1, true);
  } else if (p.y >= Height - kArrow && p.y < Height) {
    PressArrow(2, true);
  } else if (p.y >= kArrow && p.y < ThumbTop) {
    PressPage(false);
  } else if (p.y >= ThumbTop + ThumbLen && p.y < Height - kArrow) {
    PressPage(true);
  }
}

void TScrollWind::PressArrow(int which, bool pressed) {
  TMatrWind* arrow = which == 1 ? UpArrow : DownArrow;
  if (pressed) {
    // Action is set before ScrollList because the host scrolls by the bar's current action.
    ClipToScreenRect(which == 1 ? platform::Rect{0, 0, kWidth, kArrow}
                                : platform::Rect{0, Height - kArrow, kWidth, Height});
    Action = which == 1 ? "vup" : "vdown";
    // One line for the press itself; the repeat only for an arrow still held
    // after a held key's delay, so that a click is one line however long it takes.
    Host.ScrollList(0);
    RepeatStarted = 0;
    Host.ArmScreenTimer(kRepeatTimer, platform::kKeyRepeatDelayMs);
  } else {
    platform::ClipCursor(Host.ScreenCursorClip());
    Host.KillScreenTimer(kRepeatTimer);
    Action.Clear();
  }
  if (arrow != nullptr) {
    SwapFaces(*arrow->PictureDC);
    arrow->Invalidate(false);
  }
  ArrowPressed = pressed ? static_cast<uint8_t>(which) : 0;
}

// Draws straight on the window and leaves BarPicture alone, so invalidating the area is enough to
// undo the pressed look. The part is empty when the thumb already rests against that end.
void TScrollWind::PaintPressedTrack(bool down) {
  const platform::Rect part = down ? platform::Rect{0, ThumbTop + ThumbLen, kWidth, Height - kArrow}
                                   : platform::Rect{0, kArrow, kWidth, ThumbTop};
  if (part.IsEmpty()) return;
  std::unique_ptr<platform::DeviceContext> dc = platform::ClientDeviceContext(*this);
  FillCheckered(*dc, part, ColorBlack, ColorGray);
  SurfaceChanged();
}

// Nothing is scrolled here: the first page waits for the timer, armed after Action is set. The
// pointer may roam the whole track, so EvMouseMove can pause and resume the paging.
void TScrollWind::PressPage(bool down) {
  PaintPressedTrack(down);
  Action = down ? "vpgdn" : "vpgup";
  Host.ArmScreenTimer(kRepeatTimer, 1);
  ClipToScreenRect(TrackRect());
}

void TScrollWind::ReleasePage() {
  InvalidateTrackOutsideThumb();
  platform::ClipCursor(Host.ScreenCursorClip());
  Host.KillScreenTimer(kRepeatTimer);
  Action.Clear();
}

void TScrollWind::EvMouseMove(platform::Point p) {
  if (Dragging) Host.ScrollList(static_cast<int>(static_cast<float>(p.y) - GrabOffset));
  const bool paging = Action == "vpgup" || Action == "vpgdn";
  // Action is kept while paging pauses, so moving the pointer back to the side that was pressed
  // starts it again.
  if (paging && ThumbRect().Contains(p)) {
    // Paging stops when the thumb reaches the pointer.
    Host.KillScreenTimer(kRepeatTimer);
    InvalidateTrackOutsideThumb();
  } else if ((Action == "vpgup" && p.y >= kArrow && p.y < ThumbTop) ||
             (Action == "vpgdn" && p.y >= ThumbTop + ThumbLen && p.y < Height - kArrow)) {
    Host.ArmScreenTimer(kRepeatTimer, 1);
    PaintPressedTrack(Action == "vpgdn");
  }
  LastPoint = p;
}

// Tells whether the repeat should continue. The first call for a held arrow swaps the long key
// delay for the 1 ms period. Paging goes on only while the last pointer position is still beyond
// the thumb; with the thumb at 50 to 150, paging down stops once that position is y = 149 or less.
bool TScrollWind::RepeatGoesOn() {
  if (ArrowPressed && !RepeatStarted) {
    RepeatStarted = 1;
    Host.ArmScreenTimer(kRepeatTimer, 1);
  }
  const bool down = Action == "vpgdn";
  if (!down && Action != "vpgup") return true;
  // The pointer need not move while the track is held: the thumb comes to it.
  if (down ? LastPoint.y >= ThumbTop + ThumbLen : LastPoint.y < ThumbTop) return true;
  Host.KillScreenTimer(kRepeatTimer);
  InvalidateTrackOutsideThumb();
  return false;
}

void TScrollWind::EvLButtonUp(platform::Point p) {
  LastPoint = p;
  if (Dragging) {
    Dragging = 0;
    platform::ClipCursor(Host.ScreenCursorClip());
    Action.Clear();
  }
  // The pointer is held on a pressed arrow, so its release frees that arrow.
  if (ArrowPressed) PressArrow(ArrowPressed, false);
  if (Action == "vpgup" || Action == "vpgdn") ReleasePage();
}

void TScrollWind::MoveThumb(int delta) {
  const platform::Rect old = ThumbRect();
  // The upper bound is raised to kArrow when the bar is too short, since std::clamp needs its low
  // bound not above its high one.
  ThumbTop = std::clamp(ThumbTop + delta, static_cast<int>(kArrow), std::max(Height - kArrow - ThumbLen, kArrow));
  const platform::Rect now = ThumbRect();
  if (Thumb != nullptr) {
    Thumb->SetWindowPos(platform::ZOrder::NoChange, now,
                        platform::position::kNoSize | platform::position::kNoRedraw |
                            platform::position::kNoActivate);
    Thumb->Invalidate(true);
  }
  // Only the strips where old and new place differ are repainted. A thumb at 50 to 150 moved down
  // by 10 invalidates 50 to 60 and 150 to 160, which avoids redrawing the whole track.
  platform::Region uncovered = platform::Region(old).Subtract(platform::Region(now));
  InvalidateRegion(uncovered.Union(platform::Region(now).Subtract(platform::Region(old))), false);
}
