// List box, combo box, list view: clicks and keys in, selections and
// notifications out.
#include <gtest/gtest.h>

#include "platform/input/virtual_keys.h"
#include "platform/text/cp1251.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/look.h"
#include "platform/font/font.h"
#include "tests/platform/widget_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;

// Joins the coordinates as "x y" for a mouse line of an event script.
std::string At(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

TEST(WidgetListBox, SortedItemsClicksKeysAndNotifications) {
  HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
  auto* d = new testing::CommandLog(nullptr, 104);
  auto* list = new TListBox(d, 108);
  ASSERT_TRUE(d->Create());
  // The flag must be set before the strings are added, because sorting happens as they go in.
  list->flags |= kControlSort;
  for (const char* s : {"Ошибка 3", "Ошибка 1", "ошибка 2", "Ответ"}) list->AddString(text::Cp1251FromUtf8(s));
  // "Ответ" comes first since "т" precedes "ш". The lower-case "ошибка 2" still falls between 1
  // and 3, so case does not outrank the digits.
  EXPECT_EQ(list->GetString(0), "Ответ"_cp1251);
  EXPECT_EQ(list->GetString(1), "Ошибка 1"_cp1251);
  EXPECT_EQ(list->GetString(2), "ошибка 2"_cp1251);
  EXPECT_EQ(list->GetSelIndex(), -1);
  EXPECT_EQ(list->GetSelString(), "");
  ProcessPendingMessages();
  Rect r = list->GetWindowRect();
  int h = list->ItemHeight();
  // Two pixels of border, one full row and half a row: the middle of the second item, index 1.
  screen.Play("click " + At({r.left + 10, r.top + 2 + h + h / 2}));
  EXPECT_EQ(list->GetSelIndex(), 1);
  // The argument limits the result to five characters.
  EXPECT_EQ(list->GetSelString(5), "Ошибк"_cp1251);
  EXPECT_EQ(d->commands, (std::vector<std::string>{"108/1"}));
  // From index 1 the keys go to 2, then 3, and the third press stays on the last item.
  screen.Play("key DOWN\nkey DOWN\nkey DOWN");
  EXPECT_EQ(list->GetSelIndex(), 3);
  d->commands.clear();
  // A double click on the first row reports the selection (108/1) and then the double click
  // (108/2).
  screen.Play("dblclick " + At({r.left + 10, r.top + 2 + h / 2}));
  EXPECT_EQ(list->GetSelIndex(), 0);
  EXPECT_EQ(d->commands, (std::vector<std::string>{"108/1", "108/2"}));
  // A click below the items changes nothing.
  d->commands.clear();
  screen.Play("click " + At({r.left + 10, r.bottom - 4}));
  EXPECT_EQ(list->GetSelIndex(), 0);
  EXPECT_TRUE(d->commands.empty());
  // Clearing also drops the selection, so no stale index remains.
  list->ClearList();
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->GetSelIndex(), -1);
  d->Destroy();
  delete d;
}

TEST(WidgetListBox, ScrollsWithItsBarWhenTheItemsDoNotFit) {
  HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
  auto* d = new TDialog(nullptr, 104);
  auto* list = new TListBox(d, 108);
  ASSERT_TRUE(d->Create());
  for (int i = 0; i < 30; ++i) list->AddString("item " + std::to_string(i));
  Rect r = list->GetWindowRect();
  // The list shows its bar when the items overflow, and the corner click scrolls by one row.
  screen.Play("click " + At({r.right - 6, r.bottom - 6}));  // the down arrow
  EXPECT_EQ(list->TopIndex(), 1);
  screen.Play("key END");
  EXPECT_EQ(list->GetSelIndex(), 29);
  // END scrolls just far enough to make the last item the bottom row: with 10 visible rows the top
  // would be 20.
  EXPECT_EQ(list->TopIndex(), 30 - list->VisibleRows());
  d->Destroy();
  delete d;
}

TEST(WidgetComboBox, OpensChoosesAndTellsTheParent) {
  HeadlessScreen& screen = testing::InstallWidgetScreen();
  auto* d = new testing::CommandLog(nullptr, 2001);
  auto* combo = new TComboBox(d, 1059);
  ASSERT_TRUE(d->Create());
  for (const char* s : {"1", "2", "3"}) combo->AddString(s);
  combo->SetSelIndex(0);
  // While closed, the window is only as high as its field; the open list does not count towards
  // it.
  EXPECT_EQ(combo->GetWindowRect().Height(), combo->FieldHeight());
  ProcessPendingMessages();
  screen.Play("click " + At(testing::CentreOf(*combo)));
  ASSERT_TRUE(combo->IsDroppedDown());
  Rect field = combo->GetWindowRect();
  int h = DialogFont()->Metrics().height;
  // The list starts one pixel below the field. Two rows and a half further down is the middle of
  // the third item, index 2.
  screen.Play("click " + At({field.left + 5, field.bottom + 1 + 2 * h + h / 2}));
  EXPECT_FALSE(combo->IsDroppedDown());
  EXPECT_EQ(combo->GetSelIndex(), 2);
  EXPECT_EQ(d->commands.back(), "1059/1");
  // Keys change the choice while closed; a click outside the open list closes it.
  combo->SetFocus();
  // With the list closed, UP changes the choice directly, from 2 to 1.
  screen.Play("key UP");
  EXPECT_EQ(combo->GetSelIndex(), 1);
  screen.Play("key MENU+DOWN");
  EXPECT_TRUE(combo->IsDroppedDown());
  // A click outside closes the list and leaves the choice as it was.
  screen.Play("click 5 5");
  EXPECT_FALSE(combo->IsDroppedDown());
  EXPECT_EQ(combo->GetSelIndex(), 1);
  d->Destroy();
  delete d;
}

TEST(WidgetListView, IconItemsSelectionAndEmptySpace) {
  HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
  // The chooser is a child dialog in the main window's client area.
  auto* host = new TWindow(nullptr);
  testing::PlacePopupWindow(*host, 0, 0, 600, 300);
  ASSERT_TRUE(host->Create());
  auto* d = new testing::CommandLog(host, 7);
  auto* view = new TListView(d, 102);
  // The view is given a pointer to this list, which stays in scope until after host is deleted.
  ImageList images(32, 32);
  auto icon = media::ReadIconFile(resources::Velan().FindFile(FileKind::Icon, 1003)->bytes);
  ASSERT_TRUE(icon);
  images.Add(*icon);
  ASSERT_TRUE(d->Create());
  view->SetImageList(&images);
  for (const char* s : {"Word 97", "Excel 97", "Windows 95", "Access"}) view->InsertItem(s, 0);
  view->SetSelected(0);
  EXPECT_EQ(view->GetNextSelected(), 0);
  Point p2 = view->GetItemPosition(2);
  // Items fill a row from the left with a two-pixel margin, so item 2 starts two cell widths along
  // in the first row.
  EXPECT_EQ(p2, (Point{2 + 2 * TListView::kCellWidth, 2}));
  ProcessPendingMessages();
  // Halfway across the cell and 16 pixels down is the middle region of the 32-pixel icon.
  Point screen_p2 = view->ClientToScreen(Point{p2.x + TListView::kCellWidth / 2, p2.y + 16});
  // Drops what SetSelected may have logged, so the check below sees the click alone.
  d->commands.clear();
  screen.Play("click " + At(screen_p2));
  EXPECT_EQ(view->GetNextSelected(), 2);
  EXPECT_EQ(view->GetItemText(2), "Windows 95");
  // The click deselects item 0 and selects item 2, yet the parent hears of it once.
  EXPECT_EQ(d->commands, (std::vector<std::string>{"102/1"}));
  // The icon is drawn through its mask: the corner of the cell stays white.
  Surface all = screen.Screenshot();
  // The icon is centred across its cell, so half of the spare width leads to its left edge.
  Point corner = view->ClientToScreen(Point{p2.x + (TListView::kCellWidth - 32) / 2, p2.y + 2});
  EXPECT_EQ(all.Pixel(corner.x, corner.y), 0xFFFFFFu);
  Rect r = view->GetWindowRect();
  // A click on empty space clears the selection.
  screen.Play("click " + At({r.right - 10, r.bottom - 10}));
  EXPECT_EQ(view->GetNextSelected(), -1);
  // The view remembers its current item after the selection is gone: the first RIGHT selects item
  // 2 again, and the next moves on to 3.
  screen.Play("key RIGHT");
  EXPECT_EQ(view->GetNextSelected(), 2);
  screen.Play("key RIGHT");
  EXPECT_EQ(view->GetNextSelected(), 3);
  host->Destroy();
  delete host;
}

}  // namespace
}  // namespace platform
