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
  PlaceAuthorPanelAside();
  if (s.ErrClicks != 0) SetTimer(611, 1000);
  s.Exam = 0;  // the review records nothing
  MarkerShown = 0;
}

// The menu path the wrong answer chose, opened and highlighted again: the
// k-th pair of "menu" is the item on level k. The rebuild of the wait opened
// the menu with its first item chosen and that item's submenu; none of that
// stays unless the answer chose it, so that "9999" shows the menu with
// nothing chosen.
void TScrnWindow::ShowReviewedMenuPath() {
  if (!Menu || MenuWindows[0] == nullptr) return;
  while (MenuLevel > 0) CloseMenuLevel(MenuLevel);
  TBitmapMenu& top = MenuWindow(0);
  if (top.SelectedItem >= 0) HighlightMenuItem(0, top.SelectedItem, true);
  top.SelectedItem = -1;
  const std::string_view path = Session->StrValues[kVarMenu].view();
  if (path == "9999") return;
  for (int k = 0; 2 * k + 1 < static_cast<int>(path.size()) && k < kMenuMaxLevels; ++k) {
    const int item = AtoiN(path.data() + 2 * k, 2);
    // A record from another version of the course may name items the menu lacks.
    const SubMenuBitmapStruct* it = MenuItemOf(k, item);
    if (it == nullptr) return;
    const bool deeper = 2 * k + 3 < static_cast<int>(path.size());
    if (deeper) OpenSubMenu(k, item);
    // A separator is chosen as the mouse chooses it: selected, not highlighted.
    if (it->IsSeparator()) MenuWindow(k).SelectedItem = item;
    else HighlightMenuItem(k, item, false);
    if (deeper && MenuLevel != k + 1) return;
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
