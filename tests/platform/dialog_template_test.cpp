// Dialogs built from the programs' templates: their pixel sizes, the places
// of their controls, and a screenshot of each kind for a person to look at.
#include <gtest/gtest.h>

#include "platform/graphics/device_context.h"
#include "platform/text/cp1251.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dialog_metrics.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/gauge.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/static_control.h"
#include "tests/platform/widget_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;

TEST(DialogTemplate, AgreementAndCoursePagesHaveTheirPixelSizes) {
  testing::InstallWidgetScreen();
  auto* agreement = new TDialog(nullptr, 1045);
  ASSERT_TRUE(agreement->Create());
  EXPECT_EQ(agreement->GetWindowRect().Width(), 446);
  EXPECT_EQ(agreement->GetWindowRect().Height(), 372);
  EXPECT_EQ(agreement->GetClientRect().Width(), 440);
  EXPECT_EQ(agreement->GetClientRect().Height(), 348);
  EXPECT_EQ(agreement->GetCaption(), "Лицензионное соглашение"_cp1251);
  // "Далее >" at 181,195 50×14 dialog units.
  Window* next = agreement->ChildWithId(1);
  ASSERT_NE(next, nullptr);
  Rect r = next->GetWindowRect();
  Point origin = agreement->ClientToScreen(Point{0, 0});
  EXPECT_EQ(r.Offset(-origin.x, -origin.y), (Rect{272, 317, 347, 340}));
  EXPECT_EQ(next->GetCaption(), "Далее >"_cp1251);

  auto* courses = new TDialog(nullptr, 2002);
  ASSERT_TRUE(courses->Create());
  EXPECT_EQ(courses->GetClientRect().Width(), 416);
  agreement->Destroy();
  courses->Destroy();
  delete agreement;
  delete courses;
}

TEST(DialogTemplate, ControlsOfTheConstructorTakeTheTemplatesPlace) {
  testing::InstallWidgetScreen(resources::Velan());
  auto* d = new TDialog(nullptr, 111);
  auto* sound = new TCheckBox(d, 101);
  ASSERT_TRUE(d->Create());
  EXPECT_EQ(d->ChildWithId(101), sound);
  EXPECT_EQ(sound->GetCaption(), "Включить звук"_cp1251);
  EXPECT_EQ(sound->GetWindowRect().Width(), DialogUnitsToPixelsX(124));
  // The template's other controls were made by the builder.
  EXPECT_NE(dynamic_cast<TCheckBox*>(d->ChildWithId(104)), nullptr);
  EXPECT_NE(dynamic_cast<TButton*>(d->ChildWithId(2)), nullptr);
  d->Destroy();
  delete d;
}

// One dialog of each kind, kept as pictures under the build folder.
TEST(DialogTemplate, ScreenshotsOfEachKind) {
  struct Shot {
    const ResourceModule& module;
    int id;
    const char* name;
  } shots[] = {
      {resources::Setup(), 1045, "dialog_agreement"}, {resources::Setup(), 2001, "dialog_target"},
      {resources::Setup(), 3001, "dialog_progress"},  {resources::Velan(), 111, "dialog_settings"},
      {resources::Velan(), 6, "dialog_result"},       {resources::Velan(), 112, "dialog_registration"},
      {resources::Velan(), 4, "dialog_variables"},    {resources::Velan(), 1, "dialog_author"},
  };
  for (const auto& s : shots) {
    HeadlessScreen& screen = testing::InstallWidgetScreen(s.module);
    auto* d = new TDialog(nullptr, s.id);
    if (s.id == 3001) {
      auto* gauge = new TGauge(d, "%d%%", 310, 10, 30, 310, 20);
      gauge->SetValue(42);
    }
    ASSERT_TRUE(d->Create()) << s.name;
    if (auto* list = dynamic_cast<TListBox*>(d->ChildWithId(101))) {
      for (const char* v : {"text", "menu", "key", "keys", "count"}) list->AddString(v);
      list->SetSelIndex(1);
    }
    if (auto* edit = dynamic_cast<TEdit*>(d->ChildWithId(117))) edit->SetText("Иванов И.И."_cp1251);
    if (auto* box = dynamic_cast<TCheckBox*>(d->ChildWithId(101))) box->Check();
    if (auto* radio = dynamic_cast<TCheckBox*>(d->ChildWithId(320))) radio->Check();
    ProcessPendingMessages();
    testing::SaveArtefact(screen, *d, s.name);
    // The dialog's face is light grey where no control lies (its bottom-left corner).
    Surface all = screen.Screenshot();
    Point inside = d->ClientToScreen(Point{1, d->GetClientRect().Height() - 2});
    EXPECT_EQ(all.Pixel(inside.x, inside.y), 0xC0C0C0u) << s.name;
    d->Destroy();
    delete d;
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A page that draws part of itself, as the course page draws its list: what it
// paints shows between the template's controls and stays under them.
class PaintedPage : public TDialog {
 public:
  using TDialog::TDialog;
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override {
    TDialog::Paint(dc, erase, rect);
    dc.FillRect({10, 60, 300, 120}, 0x000080);
  }
};

TEST(DialogTemplate, OwnerDrawnAreasShowBetweenTheControls) {
  HeadlessScreen& screen = testing::InstallWidgetScreen();
  auto* page = new PaintedPage(nullptr, 2002);
  ASSERT_TRUE(page->Create());
  ProcessPendingMessages();
  Surface all = screen.Screenshot();
  Point drawn = page->ClientToScreen(Point{20, 70});
  EXPECT_EQ(all.Pixel(drawn.x, drawn.y), 0x000080u);
  // Button 107 at 132,40 dialog units lies over the painted band and hides it.
  Window* back = page->ChildWithId(107);
  ASSERT_NE(back, nullptr);
  Rect b = back->GetWindowRect();
  EXPECT_EQ(all.Pixel(b.left + b.Width() / 2, b.top + 3), 0xC0C0C0u);
  page->Destroy();
  delete page;
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Where a static's text lies: the first and last columns with black pixels.
struct Ink {
  int first, last;
};

Ink InkColumns(const Surface& all, const Rect& r) {
  int first = -1, last = -1;
  for (int x = r.left; x < r.right; ++x) {
    for (int y = r.top; y < r.bottom; ++y) {
      if (all.Pixel(x, y) == 0x000000) {
        if (first < 0) first = x - r.left;
        last = x - r.left;
        break;
      }
    }
  }
  return {first, last};
}


TEST(DialogTemplate, StaticsAlignLeftCentredAndRight) {
  HeadlessScreen& screen = testing::InstallWidgetScreen();
  auto* page = new TDialog(nullptr, 2002);
  ASSERT_TRUE(page->Create());
  for (int id : {313, 316, 317}) dynamic_cast<TStatic*>(page->ChildWithId(id))->SetText("13,3 Мбайт"_cp1251);
  ProcessPendingMessages();
  Surface all = screen.Screenshot();
  auto right = InkColumns(all, page->ChildWithId(313)->GetWindowRect());
  auto centre = InkColumns(all, page->ChildWithId(316)->GetWindowRect());
  auto left = InkColumns(all, page->ChildWithId(317)->GetWindowRect());
  int w313 = page->ChildWithId(313)->GetWindowRect().Width();
  int w316 = page->ChildWithId(316)->GetWindowRect().Width();
  EXPECT_LE(left.first, 1);
  EXPECT_GE(right.last, w313 - 3);
  EXPECT_GT(right.first, 20);
  EXPECT_LE(std::abs(centre.first - (w316 - 1 - centre.last)), 2) << "as much room on either side";
  page->Destroy();
  delete page;
}

}  // namespace
}  // namespace platform
