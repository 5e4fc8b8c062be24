// Scrolling a list with its own window: the scroll bar's actions, the auto-repeat
// of timer 57, and the thumb kept at the scroll offset.
#include <algorithm>
#include <cmath>

#include "controls/checkered_fill.h"
#include "controls/picture_window.h"
#include "controls/scroll_window.h"
#include "engine/elements/list_struct.h"
#include "engine/screen/screen_resources.h"
#include "engine/screen/scrn_window.h"
#include "platform/input/cursor.h"

void TScrnWindow::KillScreenTimer(int id) { KillTimer(id); }
platform::Rect TScrnWindow::ScreenCursorClip() const { return CursorClip; }

void TScrnWindow::FillCheckered(platform::DeviceContext& dc, const platform::Rect& r, uint32_t a, uint32_t b) {
  ::FillCheckered(dc, r, a, b);
}

// The scroll offset a scroll bar action asks for, in pixels from the body's
// top; `amount` is the thumb's offset along the track for "vscroll" and the
// distance itself for any other action. No scroll when the result is unset.
bool ListScrollTarget(std::string_view action, int amount, int offset, int visible, int line, int body,
                      int* top) {
  if (line <= 0) return false;  // a list that never scrolls
  if (action == "vup") {
    amount = offset % line == 0 ? -line : offset / line * line - offset;
  } else if (action == "vdown") {
    amount = line;
  } else if (action == "vpgup") {
    amount = -visible;
  } else if (action == "vpgdn") {
    amount = visible;
  } else if (action == "vscroll") {
    const int track = visible - 2 * TScrollWind::kWidth;
    if (track <= 0) return false;
    const float f = static_cast<float>(amount) / static_cast<float>(track) * static_cast<float>(body) -
                    static_cast<float>(offset);
    if (std::abs(static_cast<int>(f)) <= line) return false;
    amount = static_cast<int>(f / static_cast<float>(line)) * line;
  }
  int t = offset + amount;
  const bool up = (action == "vscroll" && amount < 0) || action == "vup" || action == "vpgup";
  const bool down = (action == "vscroll" && amount > 0) || action == "vdown" || action == "vpgdn";
  if (up) {
    t = std::max(t, 0);
    if (t < line) t = 0;
  } else if (down) {
    t = std::min(t + visible, body) - visible;
    // Less than a line left below: the rest comes in, as the top snaps to 0
    // above, so that the thumb at the track's end shows the last line.
    if (t + visible > body - line) t = body - visible;
  }
  // A body shorter than the window stays at its top.
  *top = std::max(std::min(t, body - visible), 0);
  return true;
}

bool TScrnWindow::ListScroll(int amount) {
  if (!List || !ListWindow) return false;
  ListStruct& l = *List;
  const int visible = ListView.bottom - ListView.top;
  const std::string_view action = ListScrollBar ? ListScrollBar->Action.view() : std::string_view{};
  int top = 0;
  if (!ListScrollTarget(action, amount, ListView.top, visible, l.LineHeight, l.Content.Height(), &top)) return false;
  const int d = top - ListView.top;
  ListView.top = top;
  ListView.bottom = top + visible;
  if (d == 0) return true;
  SyncListThumb();
  const int width = ListWidth();
  ListWindow->PictureDC->Blit(0, 0, width, visible, *l.ListDC, 0, top);
  for (int i = 0; i < l.Count; ++i) {
    OnePunct& item = l.Item(i);
    item.Rect.top -= d;
    item.Rect.bottom -= d;
  }
  for (int i = 0; i < l.Count; ++i)
    if (l.Item(i).Selected && i != l.Current) PaintListItem(i, true);
  MoveSelectionWindow();
  ListWindow->Invalidate(false);
  return true;
}

// Timer 57: the held arrow or page once more, unless the page has reached the pointer.
void TScrnWindow::ListRepeatTick() {
  if (ListScrollBar && !ListScrollBar->RepeatGoesOn()) return;
  ListScroll(0);
}

void TScrnWindow::SyncListThumb() {
  if (!List || !ListScrollBar) return;
  const int visible = ListView.bottom - ListView.top;
  const int body = List->Content.Height();
  if (body <= 0) return;
  const float p = static_cast<float>(ListView.top) / static_cast<float>(body) *
                      static_cast<float>(visible - 2 * TScrollWind::kWidth) +
                  0.5f;
  const float delta = p - static_cast<float>(ThumbPos);
  ListScrollBar->MoveThumb(static_cast<int>(delta));
  ThumbPos = delta > 0 ? static_cast<int>(p) : static_cast<int>(p + 1);
}
