// What a dialog's controls show of their state and order: every kind repaints
// itself when it is enabled or disabled, and the first focus and the Tab order
// follow the template, whatever order the dialog's constructor binds them in.
#include <gtest/gtest.h>

#include "platform/text/cp1251.h"
#include "platform/widgets/button.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/static_control.h"
#include "tests/platform/widget_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;

constexpr uint32_t kTab = kControlTabStop;

// The ids 10 to 17 are the test's only handle on each control, and the casts in the test rely on
// them: 14 must stay the edit, 15 the list box, 16 the combo box and 17 the scroll bar. A row
// added here joins the enable and disable check without further code.
const DialogItemTemplate kEveryKind[] = {
    {ControlKind::Button, 10, 4, 4, 50, 14, "Button", kTab},
    {ControlKind::CheckBox, 11, 4, 22, 60, 10, "Check", kTab | kControlAuto},
    {ControlKind::Radio, 12, 4, 36, 60, 10, "Radio", kTab | kControlAuto},
    {ControlKind::Static, 13, 4, 50, 60, 10, "Label", 0},
    {ControlKind::Edit, 14, 4, 64, 60, 13, "", kTab | kControlBorder},
    {ControlKind::ListBox, 15, 80, 4, 60, 40, "", kTab | kControlBorder},
    {ControlKind::ComboBox, 16, 80, 50, 60, 60, "", kTab},
    {ControlKind::ScrollBar, 17, 150, 4, 10, 60, "", kControlVertical},
};
const DialogTemplate kEveryKindDialog{9001, "States", 10, 10, 170, 90, 0x0, "MS Sans Serif", 8, kEveryKind};

// Returns a copy, so a snapshot taken before a state change is untouched by later painting.
std::vector<uint32_t> PixelsOf(Window* w) { return w->WindowSurface().pixels; }

TEST(WidgetState, EnablingOrDisablingRepaintsEveryKind) {
  HeadlessScreen& screen = testing::InstallWidgetScreen();
  auto* d = new TDialog(nullptr, 0);
  ASSERT_TRUE(BuildDialogFromTemplate(*d, kEveryKindDialog));
  ASSERT_TRUE(d->Create());
  // These four kinds get content first, so that the comparison covers text, a list row, a selected
  // entry and a scroll range as well as empty frames.
  static_cast<TEdit*>(d->ChildWithId(14))->SetText("текст"_cp1251);
  static_cast<TListBox*>(d->ChildWithId(15))->AddString("строка"_cp1251);
  auto* combo = static_cast<TComboBox*>(d->ChildWithId(16));
  combo->AddString("1");
  combo->SetSelIndex(0);
  static_cast<TScrollBar*>(d->ChildWithId(17))->SetRange(0, 10);
  // Lets the repaints caused by filling the controls finish; otherwise the first snapshot could
  // hold a stale picture and the final equality would fail.
  screen.Wait(20);
  for (const DialogItemTemplate& it : kEveryKind) {
    Window* c = d->ChildWithId(it.id);
    ASSERT_NE(c, nullptr) << it.id;
    const std::vector<uint32_t> enabled = PixelsOf(c);
    c->EnableWindow(false);
    screen.Wait(20);
    EXPECT_NE(PixelsOf(c), enabled) << "control " << it.id << " is drawn disabled";
    c->EnableWindow(true);
    screen.Wait(20);
    // Equality over the whole surface also catches leftovers of the disabled look, which a check
    // for mere difference would miss.
    EXPECT_EQ(PixelsOf(c), enabled) << "control " << it.id << " is drawn enabled again";
  }
  d->Destroy();
  delete d;
}

// Binds its buttons in another order than the template's.
class BoundOutOfOrder : public TDialog {
 public:
  // The buttons are made in the order 22, 20, 21 before the template is applied, while the fields
  // are named by template position. An implementation that followed the order of construction
  // would put the first focus on 22.
  BoundOutOfOrder() : TDialog(nullptr, 0) {
    third = new TButton(this, 22);
    first = new TButton(this, 20);
    second = new TButton(this, 21);
  }
  TButton* first;
  TButton* second;
  TButton* third;
};

// The label comes first but has no tab stop, so the first focus has to pass over it and land on
// button 20.
const DialogItemTemplate kThreeButtons[] = {
    {ControlKind::Static, -1, 4, 4, 100, 10, "Three buttons", 0},
    {ControlKind::Button, 20, 4, 20, 40, 14, "< Back", kTab},
    {ControlKind::Button, 21, 48, 20, 40, 14, "Next >", kTab},
    {ControlKind::Button, 22, 92, 20, 40, 14, "Cancel", kTab},
};
const DialogTemplate kThreeButtonsDialog{9002, "Order", 10, 10, 140, 40, 0x0, "MS Sans Serif", 8, kThreeButtons};

TEST(WidgetState, FirstFocusAndTabOrderFollowTheTemplate) {
  HeadlessScreen& screen = testing::InstallWidgetScreen();
  auto* d = new BoundOutOfOrder;
  ASSERT_TRUE(BuildDialogFromTemplate(*d, kThreeButtonsDialog));
  ASSERT_TRUE(d->Create());
  FocusFirstTabStop(*d);
  EXPECT_EQ(Window::GetFocus(), d->first);
  // Starting from button 20, three presses of TAB go to 21, then 22, then wrap round to 20.
  const TButton* expected[] = {d->second, d->third, d->first};
  for (const TButton* b : expected) {
    screen.Key("TAB");
    EXPECT_EQ(Window::GetFocus(), b) << b->Text();
  }
  // The focus is back on the first button here, so one step backwards wraps to the last, 22.
  screen.Key("SHIFT+TAB");
  EXPECT_EQ(Window::GetFocus(), d->third);
  d->Destroy();
  delete d;
}

}  // namespace
}  // namespace platform
