// The error review: the screen of one wrong answer rebuilt from errors.mst,
// with a blinking marker and the count of clicks where the student clicked,
// and what the answer chose shown again.
#include <string>

#include "common/display_colors.h"
#include "common/string_helpers.h"
#include "controls/menu_window.h"
#include "controls/picture_window.h"
#include "engine/elements/list_struct.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/screen_resources.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"

using namespace platform::text::literals;

namespace {

constexpr int kMarkerBitmap = 3;  // rows 0-18 the picture, rows 19-37 its mask
constexpr int kMarkerWidth = 30;
constexpr int kMarkerHeight = 19;

}  // namespace

void TScrnWindow::ShowErrorCounter() {
  SaveFile& s = *Session;
  auto picture = CreateScreenBitmap(kMarkerWidth, kMarkerHeight);
  picture->FillRect({0, 0, kMarkerWidth, kMarkerHeight}, ColorBlack);
  auto mask = CreateScreenBitmap(kMarkerWidth, kMarkerHeight);
  mask->FillRect({0, 0, kMarkerWidth, kMarkerHeight}, ColorWhite);
  if (auto marker = LoadBitmapResource(kMarkerBitmap)) {
    picture->Blit(0, 0, 11, kMarkerHeight, *marker, 0, 0);
    mask->Blit(0, 0, 11, kMarkerHeight, *marker, 0, kMarkerHeight);
  }
  MakeFont(*mask, "Велан"_cp1251, 12, true, false, false);
  mask->SetTextColor(ColorBlack);
  mask->SetBackgroundColor(ColorWhite);
  mask->SetBackgroundMode(platform::BackgroundMode::Opaque);
  platform::text::TextOut(*mask, 12, 0, std::to_string(s.ErrClicks));
  if (s.InputState == 1 && EditField != nullptr) {
    // The field is shown as it was typed but takes nothing; the focus it held
    // goes to the screen, whose keys and clicks end the review (with no
    // window focused the focus watch would give the display up).
    EditField->EnableWindow(false);
    SetFocus();
  }
  if (s.InputState == 2) ShowReviewedListChoice();
  if (s.InputState == 4) ShowReviewedMenuPath();
  MarkerWindow = new TMatrWind(*this, *picture, mask.get(), s.ErrX + PictureOrigin.x, s.ErrY + PictureOrigin.y,
                               s.ErrX + PictureOrigin.x + kMarkerWidth, s.ErrY + PictureOrigin.y + kMarkerHeight,
                               true);
  MarkerWindow->Create();
  FreeMemDC(picture);
  FreeMemDC(mask);
  if (s.ErrClicks != 0) SetTimer(611, 1000);
  s.Exam = 0;  // the review records nothing
  MarkerShown = 0;
}

// The menu path the wrong answer chose, opened and highlighted again: the
// k-th pair of "menu" is the item on level k.
void TScrnWindow::ShowReviewedMenuPath() {
  const std::string_view path = Session->StrValues[kVarMenu].view();
  if (path == "9999") return;
  if (MenuWindows[0] != nullptr && MenuWindows[0]->SelectedItem >= 0)
    HighlightMenuItem(0, MenuWindows[0]->SelectedItem, true);
  for (int k = 0; 2 * k + 1 < static_cast<int>(path.size()) && k < kMenuMaxLevels; ++k) {
    const int item = AtoiN(path.data() + 2 * k, 2);
    if (2 * k + 3 < static_cast<int>(path.size())) OpenSubMenu(k, item);
    HighlightMenuItem(k, item, false);
  }
}

// The list items the wrong answer chose, painted selected from the highlight
// picture: each pair of "menu" is an item's index.
void TScrnWindow::ShowReviewedListChoice() {
  const std::string_view chosen = Session->StrValues[kVarMenu].view();
  if (chosen == "-1" || List == nullptr || !HighlightDC) return;
  for (size_t k = 0; k + 1 < chosen.size(); k += 2) {
    const int item = AtoiN(chosen.data() + k, 2);
    // A record from another version of the course may name items the list lacks.
    if (item >= 0 && item < List->Count) PaintListItem(item, true);
  }
}

void TScrnWindow::BlinkMarker() {
  if (MarkerWindow != nullptr)
    MarkerWindow->Show(MarkerShown == 1 ? platform::ShowCommand::ShowNoActivate : platform::ShowCommand::Hide);
  MarkerShown = MarkerShown == 1 ? 0 : 1;
}
