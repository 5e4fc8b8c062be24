/*
 * Runs the author panel: fills its three statics, opens the matrix and variable dialogs from its
 * buttons, and gives the training screen the functions that create, delete and place it. The
 * screen holds the panel through Author and the panel reaches back through Screen. Each dialog
 * runs to its end inside the button's handler, and then the focus goes back to the screen. When
 * the panel's window is destroyed the handler only starts a screen timer, so the object outlives
 * its window until it is deleted.
 */
#include "engine/author/author_panel.h"

#include <array>
#include <cstdint>
#include <vector>

#include "controls/menu_window.h"
#include "controls/picture_window.h"
#include "engine/author/matr_dialog.h"
#include "engine/author/var_dialog.h"
#include "engine/screen/scrn_window.h"
#include "platform/widgets/static_control.h"

const platform::ResponseTable TAuthor::Responses{
    &platform::TDialog::Responses,
    {
        platform::OnCommand<&TAuthor::CmTexts>(1),
        platform::OnCommand<&TAuthor::CmStrings>(102),
        platform::OnCommand<&TAuthor::CmNumbers>(103),
        platform::OnCommand<&TAuthor::CmMatrices>(5),
        platform::On<&TAuthor::EvDestroy>(platform::MessageId::Destroy),
        platform::On<&TAuthor::EvTimer>(platform::MessageId::Timer),
    }};

TAuthor::TAuthor(TScrnWindow* parent) : TDialog(parent, 1), Screen(parent) {
  for (int id : {101, 104, 105}) new platform::TStatic(this, id);
  Screen->Settings.data()[6] = '1';
}

TAuthor::~TAuthor() { Screen->Settings.data()[6] = '0'; }

void TAuthor::SetupWindow() { TDialog::SetupWindow(); }

void TAuthor::SetStatic(int id, std::string_view text1251) {
  // An id with no static behind it is ignored, as the cast then gives null.
  if (auto* s = dynamic_cast<platform::TStatic*>(ChildWithId(id))) s->SetText(text1251);
}

void TAuthor::SetFrameText(std::string_view text1251) { SetStatic(101, text1251); }
void TAuthor::SetLineText(std::string_view text1251) { SetStatic(104, text1251); }
void TAuthor::SetMouseText(std::string_view text1251) { SetStatic(105, text1251); }

void TAuthor::RunMatr(bool matrices) {
  // Hidden so that the panel covers nothing of the screen while TMatr outlines rectangles there.
  // The inner block ends the dialog's life before the panel comes back.
  Show(platform::ShowCommand::Hide);
  {
    TMatr dialog(this, matrices);
    dialog.Execute();
  }
  Show(platform::ShowCommand::ShowNoActivate);
  Screen->FocusBackAfterDialog();
}

void TAuthor::CmTexts() { RunMatr(false); }
void TAuthor::CmMatrices() { RunMatr(true); }

void TAuthor::RunVar(bool strings) {
  {
    TVar dialog(this, strings);
    dialog.Execute();
  }
  // The run goes on with the keys on the screen, not on the panel.
  Screen->FocusBackAfterDialog();
}

void TAuthor::CmStrings() { RunVar(true); }
void TAuthor::CmNumbers() { RunVar(false); }

// The screen deletes the panel on its own timer, never from within the
// panel's message handling.
void TAuthor::EvDestroy() { Screen->SetTimer(56, 100); }

void TAuthor::EvTimer(int) {}

void TScrnWindow::OpenAuthorPanel() {
  if (Author != nullptr) return;
  Author = new TAuthor(this);
  Author->Create();
  Author->Show(platform::ShowCommand::ShowNoActivate);
}

void TScrnWindow::CloseAuthorPanel() {
  // Author has to return to null, since the functions that open, fill and place the panel test it
  // before use.
  delete Author;
  Author = nullptr;
}

// The panel opens at the top-left corner, where menu bars and their menus
// lie; in a review it goes to the corner where it hides least of the marker
// (first) and of the open menu levels or the input field (then), the corners
// tried clockwise from the top-left.
void TScrnWindow::PlaceAuthorPanelAside() {
  if (Author == nullptr || !Author->IsCreated()) return;
  std::vector<platform::Rect> element;
  for (size_t i = 0; i < MenuWindows.size(); ++i)
    if (MenuWindows[i] != nullptr && MenuLevelShown[i] && MenuWindows[i]->IsCreated())
      element.push_back(MenuWindows[i]->GetWindowRect());
  if (EditField != nullptr && EditField->IsCreated()) element.push_back(EditField->GetWindowRect());
  const platform::Rect marker = MarkerWindow != nullptr ? MarkerWindow->GetWindowRect() : platform::Rect{};
  const platform::Rect panel = Author->GetWindowRect();
  // The corners are worked out in screen coordinates, to match the window rectangles they are
  // compared with.
  const platform::Point origin = ClientToScreen(PictureOrigin);
  const int w = panel.Width(), h = panel.Height();
  const std::array<platform::Point, 4> corners{{{origin.x, origin.y},
                                                {origin.x + 800 - w, origin.y},
                                                {origin.x + 800 - w, origin.y + 600 - h},
                                                {origin.x, origin.y + 600 - h}}};
  auto area = [](const platform::Rect& a, const platform::Rect& b) {
    const platform::Rect c = a.Intersect(b);
    return c.IsEmpty() ? int64_t{0} : int64_t{c.Width()} * c.Height();
  };
  platform::Rect best = panel;
  int64_t best_cost = -1;
  for (const platform::Point& p : corners) {
    const platform::Rect at{p.x, p.y, p.x + w, p.y + h};
    // One marker pixel weighs as much as 480000 pixels of menu or input field. Covering 10 marker
    // pixels costs 4800000, while covering a 200 by 100 piece of menu costs 20000, so the second
    // corner is preferred.
    int64_t cost = area(at, marker) * (int64_t{800} * 600);
    for (const platform::Rect& r : element) cost += area(at, r);
    // The strict comparison keeps the earlier corner on a tie, so with nothing in the way the
    // panel goes top-left. The -1 start lets the first corner in whatever its cost.
    if (best_cost < 0 || cost < best_cost) {
      best = at;
      best_cost = cost;
    }
  }
  Author->MoveWindow(best);
}
