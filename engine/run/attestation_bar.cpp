// The indicator bar of an attestation: one cell per question, drawn from the
// program's bitmaps, in a picture window at a corner or edge of the screen.
#include <algorithm>

#include "common/display_colors.h"
#include "controls/picture_window.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/screen_resources.h"
#include "engine/screen/scrn_window.h"

namespace {

constexpr int kRightCell = 400;
constexpr int kBarLeft = 401;
constexpr int kEmptyCell = 402;
constexpr int kWrongCell = 403;
constexpr int kBarRight = 404;

}  // namespace

void TScrnWindow::DrawIndicatorCell(platform::DeviceContext& dc, int bitmap, int x, int y, int width) {
  auto picture = LoadBitmapResource(bitmap);
  if (!picture) return;
  // Only what the bitmap has is copied; the rest of the block stays.
  const int w = std::min(width, picture->Width());
  const int h = std::min(20 - y, picture->Height());
  if (w > 0 && h > 0) dc.Blit(x, y, w, h, *picture, 0, 0);
}

bool TScrnWindow::AttestBarShown() const {
  const platform::Rect& r = Session->AttestBarRect;
  return AttestWindow != nullptr && r.left < r.right && r.top < r.bottom;
}

void TScrnWindow::ShowAttestBar(uint8_t n) {
  SaveFile& s = *Session;
  auto picture = CreateScreenBitmap(15 * n + 6, 20);
  picture->FillRect({0, 0, 15 * n + 6, 20}, ColorBlack);
  DrawIndicatorCell(*picture, kBarLeft, 0, 0, 3);
  for (int i = 0; i < n; ++i) DrawIndicatorCell(*picture, kEmptyCell, 15 * i + 3, 0, 15);
  DrawIndicatorCell(*picture, kBarRight, 15 * n + 3, 0, 3);
  // The questions answered so far (a resumed run, a later block).
  for (int q = 0; q < s.QuestionIndex && q < n; ++q)
    DrawIndicatorCell(*picture, s.Results[static_cast<size_t>(q)] ? kRightCell : kWrongCell, 15 * q + 3, 3, 15);
  s.AttestBarRect = {1, 580, 15 * s.QuestionCount + 7, 600};
  // One bar at a time: a later block's bar replaces the one before.
  delete AttestWindow;
  const platform::Rect& r = s.AttestBarRect;
  AttestWindow = new TMatrWind(*this, *picture, nullptr, r.left + PictureOrigin.x, r.top + PictureOrigin.y,
                               r.right + PictureOrigin.x, r.bottom + PictureOrigin.y, false);
  AttestWindow->Create();
  FreeMemDC(picture);
}

void TScrnWindow::PlaceAttestBar() {
  if (AttestWindow == nullptr) return;
  const platform::Rect r = Session->AttestBarRect.Offset(PictureOrigin.x, PictureOrigin.y);
  AttestWindow->SetWindowPos(platform::ZOrder::NoChange, r,
                             platform::position::kNoActivate | platform::position::kNoRedraw);
  AttestWindow->Invalidate(true);
}

void TScrnWindow::DrawAnswerCell(int q, int bitmap) {
  if (!AttestBarShown()) return;
  DrawIndicatorCell(*AttestWindow->PictureDC, bitmap, 15 * q + 3, 3, 15);
}

void TScrnWindow::CloseAttestBar() {
  delete AttestWindow;
  AttestWindow = nullptr;
  Session->AttestBarRect = {};
}
