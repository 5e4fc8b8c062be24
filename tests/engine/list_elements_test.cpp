// Lists on the headless screen: selection by click, Ctrl, Shift, lasso and
// arrow keys as "menu" and the answer log see it, the scroll arithmetic at its
// edges, the thumb's length, the drawn list's geometry and the resume.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "controls/picture_window.h"
#include "controls/scroll_window.h"
#include "engine/screen/sova_window.h"
#include "engine/run/answer_line.h"
#include "engine/screen/screen_bitmap.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

// A picture list of four items 100 x 20 at (100, 100), a multiple-selection one
// over the same place with completion 0002, and a drawn list of 12 items in a
// window of its own.
constexpr const char* kListSit =
    "[list.sit]\n"
    "pics:\n"
    "hl,NON,200,100,0,0,0,0,4,NON,0\n"
    "item0,0,0,100,20,0,0,0,2\n"
    "item1,0,20,100,40,0,0,1,3\n"
    "item2,0,40,100,60,0,0,2,4\n"
    "item3,0,60,100,80,0,0,3,9\n"
    "multi:\n"
    "hl,NON,200,100,0,0,0,0,4,NON,1,0,100,100,300,200,0002\n"
    "item0,0,0,100,20,0,0,0,2\n"
    "item1,0,20,100,40,0,0,1,3\n"
    "item2,0,40,100,60,0,0,2,4\n"
    "item3,0,60,100,80,0,0,3,0\n"
    "#drawn:\n"
    "x,NON,120,60,0,10,0,1,12,NON,0\n"
    "Январь,0,0,0,0,0,0,0,2\nФевраль,0,0,0,0,0,0,1,3\nМарт,0,0,0,0,0,0,2,4\n"
    "Апрель,0,0,0,0,0,0,3,5\nМай,0,0,0,0,0,0,4,6\nИюнь,0,0,0,0,0,0,5,7\n"
    "Июль,0,0,0,0,0,0,6,8\nАвгуст,0,0,0,0,0,0,7,9\nСентябрь,0,0,0,0,0,0,8,10\n"
    "Октябрь,0,0,0,0,0,0,9,11\nНоябрь,0,0,0,0,0,0,10,12\nДекабрь,0,0,0,0,0,0,11,0\n"
    "#mlist:\n"
    "x,NON,120,60,0,0,0,0,4,NON,1,0,200,300,320,360,9999\n"
    "a,0,0,0,0,0,0,0,2\nb,0,0,0,0,0,0,1,3\nc,0,0,0,0,0,0,2,4\nd,0,0,0,0,0,0,3,0\n"
    "#mown:\n"
    "x,NON,120,60,0,10,0,1,12,NON,1,0,200,300,320,360,9999\n"
    "Январь,0,0,0,0,0,0,0,2\nФевраль,0,0,0,0,0,0,1,3\nМарт,0,0,0,0,0,0,2,4\n"
    "Апрель,0,0,0,0,0,0,3,5\nМай,0,0,0,0,0,0,4,6\nИюнь,0,0,0,0,0,0,5,7\n"
    "Июль,0,0,0,0,0,0,6,8\nАвгуст,0,0,0,0,0,0,7,9\nСентябрь,0,0,0,0,0,0,8,10\n"
    "Октябрь,0,0,0,0,0,0,9,11\nНоябрь,0,0,0,0,0,0,10,12\nДекабрь,0,0,0,0,0,0,11,0\n"
    "cells:\n"
    "hl,NON,200,100,0,0,0,0,4,cellpic,400,100,50,40\n"
    "item0,0,0,100,20,0,0,0,2,1\n"
    "item1,0,20,100,40,0,0,1,3,2\n"
    "item2,0,40,100,60,0,0,2,4,7\n"
    "item3,0,60,100,80,0,0,3,0,0\n"
    "#empty:\n"
    "x,NON,120,60,0,10,0,1,0,NON,0\n"
    "#short:\n"
    "x,NON,120,60,0,10,0,1,2,NON,0\n"
    "Да,0,0,0,0,0,0,0,2\nНет,0,0,0,0,0,0,1,0\n";

class ListTest : public RunTest {
 protected:
  // A frame that waits in the list, then in a readall.
  void ListFrame(const std::string& statement, const std::string& before = "") {
    std::string source = "[script]\nframe welcome main 0 0\n" + before + "| " + statement + " | |\n| readall | |\n";
    ASSERT_EQ(coursebuild::BuildCourse(source + kListSit, CourseFolder()), "");
    Picture("hl", platform::Surface(200, 100, 0xFF0000));
    ASSERT_EQ(Start(), std::nullopt);
    headless->Wait(600);  // input opens after the double-click time
    ASSERT_EQ(screen->InputBlocked, 0);
  }
  std::string Menu() const { return std::string(screen->Session->StrValues[kVarMenu].view()); }
  // The lines of answers.txt after the start line, cut at their first zero.
  std::vector<std::string> Lines() const {
    const std::string all = ReadText(CourseFolder() / "answers.txt");
    std::vector<std::string> out;
    for (size_t at = kAnswerLineSize; at + kAnswerLineSize <= all.size(); at += kAnswerLineSize) {
      const std::string cell = all.substr(at, kAnswerLineSize);
      out.push_back(cell.substr(0, cell.find('\0')));
    }
    return out;
  }
};

struct SelectionCase {
  const char* name;
  const char* statement;
  const char* events;
  const char* menu;
};

class ListSelectionTest : public ListTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(ListSelectionTest, EndsWithTheSelectionInMenu) {
  const SelectionCase& c = GetParam();
  ListFrame(c.statement);
  ASSERT_EQ(screen->Session->InputState, 2);
  headless->Play(c.events);
  headless->Wait(1000);
  EXPECT_EQ(screen->Session->InputState, 0);
  EXPECT_EQ(screen->List, nullptr);
  EXPECT_EQ(Menu(), c.menu);
  EXPECT_EQ(screen->Session->CurLine, 1);  // the readall after the list waits
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(std::string(",menu=") + c.menu + ","), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListSelectionTest,
    testing::Values(
        SelectionCase{"ClickThenEnter", "list(pics,100,100,-1)", "click 150 130\nwait 600\nkey RETURN\n", "01"},
        SelectionCase{"PressBesideEndsWithTheCurrent", "list(pics,100,100,-1)",
                      "click 150 145\nwait 600\nclick 500 500\n", "02"},
        SelectionCase{"PressBesideWithNothingChosen", "list(pics,100,100,-1)", "click 500 500\n", "-1"},
        SelectionCase{"StartItemAndDown", "list(pics,100,100,1)", "key DOWN\nkey RETURN\n", "02"},
        SelectionCase{"DownFromNothingTakesItemZero", "list(pics,100,100,-1)", "key DOWN\nkey RETURN\n", "00"},
        SelectionCase{"DownDownFollowsTheNeighbours", "list(pics,100,100,-1)",
                      "key DOWN\nkey DOWN\nkey RIGHT\nkey RETURN\n", "01"},
        SelectionCase{"UpFromNothingHasNoNeighbourAndEnds", "list(pics,100,100,-1)", "key UP\n", "-1"},
        SelectionCase{"NeighbourPastTheLastItemIsNone", "list(pics,100,100,3)", "key DOWN\nkey RETURN\n", "03"},
        SelectionCase{"CtrlReachingTheCompletionEnds", "list(multi,100,100,-1)",
                      "click 150 110\nwait 600\nkeydown CONTROL\nclick 150 150\nkeyup CONTROL\n", "0002"},
        SelectionCase{"CtrlTogglesBack", "list(multi,100,100,-1)",
                      "click 150 110\nwait 600\nkeydown CONTROL\nclick 150 130\nclick 150 150\nclick 150 130\n"
                      "keyup CONTROL\n",
                      "0002"},
        SelectionCase{"ShiftRangeKeptByAPressBeside", "list(multi,100,100,-1)",
                      "click 150 130\nwait 600\nkeydown SHIFT\nclick 150 170\nkeyup SHIFT\nwait 600\n"
                      "click 500 500\n",
                      "010203"},
        SelectionCase{"EnterCollapsesToTheCurrent", "list(multi,100,100,-1)",
                      "click 150 130\nwait 600\nkeydown SHIFT\nclick 150 170\nkeyup SHIFT\nwait 600\nkey RETURN\n",
                      "01"},
        SelectionCase{"LassoSelectsByTheInnerHalf", "list(multi,100,100,-1)",
                      "down 250 190\nmove 200 160\nmove 150 125\nup 150 125\nwait 600\nclick 500 500\n",
                      "010203"},
        SelectionCase{"LassoOnTheOuterQuarterSelectsNothing", "list(multi,100,100,-1)",
                      "down 250 190\nmove 180 125\nup 180 125\n", "-1"}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

// A press on an arrow of the bar scrolls one line at once, however short;
// only an arrow still held after a key's repeat delay (500 ms) repeats, at
// the timer's pace (10 ms). The list's first row then shows the item the
// press left there, which a click on that row puts into "menu" and the
// answer log.
struct ArrowCase {
  const char* name;
  const char* events;  // on the arrows of list(#drawn,200,300,-1): down at (328, 352), up at (328, 308)
  int top;             // the scroll offset after them: 10 a line, 84 at the end
  const char* menu;    // the item at the first row's middle: items are 12 high
};

class ListArrowTest : public ListTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(ListArrowTest, OneLineAPressTheRepeatOnlyWhenHeld) {
  const ArrowCase& c = GetParam();
  ListFrame("list(#drawn,200,300,-1)");
  ASSERT_NE(screen->ListScrollBar, nullptr);
  headless->Play(c.events);
  EXPECT_EQ(screen->ListView.top, c.top);
  headless->Play("wait 600\nclick 250 305\nwait 600\nkey RETURN\n");
  headless->Wait(1000);
  EXPECT_EQ(Menu(), c.menu);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(std::string(",menu=") + c.menu + ","), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListArrowTest,
    testing::Values(ArrowCase{"VeryShortClick", "down 328 352\nup 328 352\n", 10, "01"},
                    ArrowCase{"Held35ms", "down 328 352\nwait 35\nup 328 352\n", 10, "01"},
                    ArrowCase{"NormalClick100ms", "down 328 352\nwait 100\nup 328 352\n", 10, "01"},
                    ArrowCase{"Held499msBeforeTheDelay", "down 328 352\nwait 499\nup 328 352\n", 10, "01"},
                    ArrowCase{"Held500msTheFirstRepeat", "down 328 352\nwait 500\nup 328 352\n", 20, "02"},
                    ArrowCase{"Held501ms", "down 328 352\nwait 501\nup 328 352\n", 20, "02"},
                    ArrowCase{"Held525msTwoTicksOfThePace", "down 328 352\nwait 525\nup 328 352\n", 40, "03"},
                    ArrowCase{"ThreeClicksThreeLines",
                              "click 328 352\nwait 40\nclick 328 352\nwait 40\nclick 328 352\n", 30, "02"},
                    ArrowCase{"HeldToTheEnd", "down 328 352\nwait 2000\nup 328 352\n", 84, "07"},
                    ArrowCase{"UpFromTheEnd", "down 328 352\nwait 2000\nup 328 352\nwait 600\nclick 328 308\n", 80,
                              "07"}),
    [](const testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

// The first list used Ctrl and ended with a press beside it after Ctrl was
// let go: no key release is still to come, so the next list's Ctrl release
// reaching its completion ends it as in a list of its own.
TEST_F(ListTest, ACtrlReleaseEndsTheListAfterAListEndedByAPress) {
  ListFrame("list(multi,100,100,-1)", "| list(multi,100,100,-1) | |\n");
  headless->Play("click 150 110\nwait 600\nkeydown CONTROL\nclick 150 130\nkeyup CONTROL\nwait 600\nclick 500 500\n");
  // The release's 601, the element tick, then the double-click time until input opens.
  headless->Wait(1100);
  ASSERT_EQ(screen->Session->CurLine, 1);
  ASSERT_EQ(screen->Session->InputState, 2);
  ASSERT_EQ(screen->InputBlocked, 0);
  headless->Play("click 150 110\nwait 600\nkeydown CONTROL\nclick 150 150\nkeyup CONTROL\n");
  headless->Wait(1000);
  EXPECT_EQ(screen->Session->InputState, 0);
  EXPECT_EQ(screen->List, nullptr);
  EXPECT_EQ(Menu(), "0002");
  EXPECT_EQ(screen->Session->CurLine, 2);  // the readall after the lists waits
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(",menu=0001,"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(",menu=0002,"), std::string::npos) << lines[1];
}

TEST_F(ListTest, AfterALassoTheFirstSelectedItemIsCurrent) {
  ListFrame("list(multi,100,100,-1)");
  headless->Play("down 250 190\n");
  ASSERT_NE(screen->List, nullptr);
  EXPECT_EQ(screen->Lassoing, 1);
  headless->Play("move 150 145\n");
  ASSERT_NE(screen->List, nullptr);
  headless->Play("up 150 145\n");
  ASSERT_NE(screen->List, nullptr);
  EXPECT_EQ(screen->List->Current, 2);
  EXPECT_TRUE(screen->SelWindow->IsShown());
  EXPECT_EQ(screen->SelWindow->GetWindowRect(), (platform::Rect{100, 140, 200, 160}));
  // The selection window shows the item's part of the highlight picture.
  EXPECT_EQ(screen->SelWindow->PictureDC->GetPixel(5, 5), 0xFF0000u);
  // A press in the list outside every item clears the selection and its window.
  headless->Play("wait 600\ndown 250 190\n");
  ASSERT_NE(screen->List, nullptr);
  EXPECT_EQ(screen->List->Current, -1);
  EXPECT_FALSE(screen->SelWindow->IsShown());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(screen->List->Item(i).Selected, 0) << i;
}

// A lasso's frame may reach far past the screen (a description's numbers are
// the student's course's): only the dots on the picture are drawn, every
// second pixel from the frame's corner, and the loops stay within the picture.
TEST_F(ListTest, ADottedFrameFarPastThePictureDrawsItsDotsOnIt) {
  ListFrame("list(multi,100,100,-1)");
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  const platform::Rect frames[] = {{kMin, 3, kMax, 10}, {kMin + 1, 3, kMax, 10}, {-5, 2, 9, 2000000000},
                                   {4, kMin, 12, kMax}, {2, 1, 7, 6}};
  for (const platform::Rect& r : frames) {
    SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
    std::unique_ptr<platform::DeviceContext> dc = CreateScreenBitmap(16, 16);
    dc->FillRect({0, 0, 16, 16}, 0xFFFFFF);
    screen->DrawDottedFrame(*dc, r);
    for (int64_t y = 0; y < 16; ++y)
      for (int64_t x = 0; x < 16; ++x) {
        const bool across = (y == r.top || y == int64_t{r.bottom} - 1) && x >= r.left && x < r.right && (x - r.left) % 2 == 0;
        const bool down = (x == r.left || x == int64_t{r.right} - 1) && y >= int64_t{r.top} + 2 &&
                          y <= int64_t{r.bottom} - 2 && (y - r.top) % 2 == 0;
        EXPECT_EQ(dc->GetPixel(static_cast<int>(x), static_cast<int>(y)) != 0xFFFFFFu, across || down) << x << "," << y;
      }
  }
}

TEST_F(ListTest, ExtraSelectedItemsArePaintedIntoTheBackBuffer) {
  ListFrame("list(multi,100,100,0)");
  EXPECT_EQ(screen->BackBuffer->GetPixel(150, 150), 0x336699u);
  headless->Play("keydown CONTROL\nclick 150 150\n");
  EXPECT_EQ(screen->BackBuffer->GetPixel(150, 150), 0xFF0000u);
  headless->Play("wait 600\nclick 150 150\nkeyup CONTROL\n");
  EXPECT_EQ(screen->BackBuffer->GetPixel(150, 150), 0x336699u);  // recomposed from the frame
  EXPECT_EQ(Menu(), "00");
}

TEST_F(ListTest, CtrlClickOnTheCurrentItemTakesItsHighlightAway) {
  ListFrame("list(multi,100,100,-1)");
  auto shown = [this](int x, int y) {
    screen->UpdateWindow();
    const platform::Point at = screen->ClientToScreen(platform::Point{x, y});
    return headless->Screenshot().Pixel(at.x, at.y);
  };
  // A lasso over all four items; its first item becomes the current one.
  headless->Play("down 250 190\nmove 150 105\nup 150 105\nwait 600\n");
  ASSERT_NE(screen->List, nullptr);
  ASSERT_EQ(screen->List->Current, 0);
  headless->Play("keydown CONTROL\nclick 150 110\n");
  EXPECT_EQ(screen->List->Item(0).Selected, 0);
  EXPECT_EQ(screen->BackBuffer->GetPixel(150, 110), 0x336699u);
  EXPECT_EQ(shown(150, 110), 0x336699u);
  headless->Play("keyup CONTROL\nwait 600\nclick 500 500\n");
  headless->Wait(1000);
  EXPECT_EQ(screen->List, nullptr);
  EXPECT_EQ(Menu(), "010203");
  EXPECT_EQ(screen->BackBuffer->GetPixel(150, 110), 0x336699u);
  EXPECT_EQ(shown(150, 110), 0x336699u);
  for (int y : {130, 150, 170}) EXPECT_EQ(screen->BackBuffer->GetPixel(150, y), 0xFF0000u) << y;
}

// A drawn list lies in a window of its own over the frame: further selected
// items and the lasso frame show in that window.
TEST_F(ListTest, ADrawnMultipleSelectionListShowsItsSelectionAndLasso) {
  ListFrame("list(#mlist,200,300,0)");
  ASSERT_NE(screen->ListWindow, nullptr);
  const int h = screen->List->Item(1).Rect.top - 300;
  ASSERT_GT(h, 0);
  ASSERT_LT(4 * h, 55);
  auto shown = [this](int x, int y) {
    screen->UpdateWindow();
    screen->ListWindow->UpdateWindow();
    return headless->Screenshot().Pixel(x, y);
  };
  ASSERT_EQ(screen->ClientToScreen(platform::Point{0, 0}), (platform::Point{0, 0}));
  constexpr uint32_t kNavy = 0x000080, kYellow = 0xFFFF00;
  headless->Play("keydown CONTROL\nclick 260 " + std::to_string(300 + h + h / 2) + "\nkeyup CONTROL\n");
  ASSERT_NE(screen->List, nullptr);
  EXPECT_EQ(Menu(), "0001");
  EXPECT_EQ(screen->ListWindow->PictureDC->GetPixel(110, h + h / 2), kNavy);
  EXPECT_EQ(shown(310, 300 + h + h / 2), kNavy);
  // A lasso from below the items up into item 1: items 1 to 3.
  headless->Play("wait 600\ndown 310 " + std::to_string(300 + 4 * h + 3) + "\nmove 210 " +
                 std::to_string(300 + h + 2) + "\n");
  ASSERT_EQ(screen->Lassoing, 1);
  EXPECT_EQ(screen->List->Item(0).Selected, 0);
  EXPECT_EQ(screen->ListWindow->PictureDC->GetPixel(110, h / 2), 0xFFFFFFu);
  EXPECT_EQ(screen->ListWindow->PictureDC->GetPixel(110, 2 * h + h / 2), kNavy);
  // The frame's right column over the navy item 1: the contrast of navy.
  EXPECT_EQ(shown(309, 300 + h + 4), kYellow);
  headless->Play("up 210 " + std::to_string(300 + h + 2) + "\n");
  ASSERT_NE(screen->List, nullptr);
  EXPECT_EQ(screen->List->Current, 1);
  EXPECT_EQ(shown(309, 300 + h + 4), kNavy);  // the frame is gone with the release
  headless->Play("wait 600\nclick 500 500\n");
  headless->Wait(1000);
  EXPECT_EQ(Menu(), "010203");
}

TEST_F(ListTest, ADrawnListInItsOwnWindowHasABarAndATallBody) {
  ListFrame("list(#drawn,200,300,-1)");
  ASSERT_NE(screen->List, nullptr);
  const ListStruct& l = *screen->List;
  const int h = l.Item(1).Rect.top;
  ASSERT_GT(h, 0);
  EXPECT_EQ(l.Content, (platform::Rect{0, 0, 120, 12 * h}));
  EXPECT_EQ(l.Rect, (platform::Rect{200, 300, 336, 360}));
  ASSERT_NE(screen->ListScrollBar, nullptr);
  EXPECT_EQ(screen->ListScrollBar->GetWindowRect(), (platform::Rect{320, 300, 336, 360}));
  EXPECT_FALSE(screen->SelWindow->IsShown());
  EXPECT_EQ(Menu(), "");  // untouched until the list ends
  // The body is black on white, the highlight white on navy.
  EXPECT_EQ(l.ListDC->GetPixel(110, 3), 0xFFFFFFu);
  EXPECT_EQ(screen->HighlightDC->GetPixel(110, 3), 0x000080u);
}

// Sizes beyond the screen in a list( description: the list is built as with
// the screen's limits, not with bodies of half a gigabyte.
TEST_F(ListTest, SizesBeyondTheScreenBuildAsTheirLimits) {
  const std::string items = "Да,0,0,100,20,0,0,0,2,1\nНет,0,20,100,40,0,0,1,0,2";
  struct Case {
    const char* name;
    const char* label;
    std::string written, limit;
    std::string written_items, limit_items;
  } cases[] = {
      {"drawn list in its own window", "#l", "x,NON,2000000000,480000,0,10,0,1,2,NON,0",
       "x,NON,1600,1200,0,10,0,1,2,NON,0", items, items},
      {"cell picture", "l", "hl,NON,200,100,0,0,0,0,2,cellpic,2000000000,-2000000000,480000,2000000000",
       "hl,NON,200,100,0,0,0,0,2,cellpic,800,-600,1600,1200", items, items},
      {"picture list item", "l", "hl,NON,200,100,0,0,0,0,2,NON,0", "hl,NON,200,100,0,0,0,0,2,NON,0",
       "Да,-2000000000,0,2000000000,555555555,0,0,0,2,1\nНет,0,20,100,40,0,0,1,0,2",
       "Да,0,0,1600,1200,0,0,0,2,1\nНет,0,20,100,40,0,0,1,0,2"},
  };
  auto run = [&](const char* label, const std::string& line, const std::string& item_lines) {
    const std::string source = "[script]\nframe welcome main 0 0\n| list(" + std::string(label) +
                               ",0,0,-1) | |\n| readall | |\n[list.sit]\n" + label + ":\n" + line + "\n" +
                               item_lines + "\n";
    EXPECT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
    Picture("hl", platform::Surface(200, 100, 0xFF0000));
    Picture("cellpic", platform::Surface(100, 40, 0x00FF00));
    EXPECT_EQ(Start(), std::nullopt) << (boxes.empty() ? "" : platform::text::Utf8From1251(boxes[0]));
    headless->Wait(600);
    EXPECT_NE(screen->List, nullptr);
    if (!screen->List) return std::tuple{platform::Rect{}, platform::Rect{}, platform::Rect{}, platform::Rect{}};
    const platform::Rect selection = screen->SelWindow ? screen->SelWindow->GetWindowRect() : platform::Rect{};
    return std::tuple{screen->List->Rect, screen->List->Content, screen->List->CellRect, selection};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.label, c.written, c.written_items), run(c.label, c.limit, c.limit_items));
  }
}

// An item far past the screen, chosen: the selection window goes to its corner
// with the size the window was made with, not one of terabytes.
TEST_F(ListTest, ChoosingAnItemBeyondTheScreenKeepsTheSelectionWindowToItsLimits) {
  const std::string source =
      "[script]\nframe welcome main 0 0\n| list(l,0,0,-1) | |\n| readall | |\n[list.sit]\nl:\n"
      "hl,NON,200,100,0,0,0,0,2,NON,0\nДа,-2000000000,0,2000000000,555555555,0,0,0,2,1\n"
      "Нет,0,20,100,40,0,0,1,0,2\n";
  ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
  Picture("hl", platform::Surface(200, 100, 0xFF0000));
  ASSERT_EQ(Start(), std::nullopt);
  headless->Wait(600);
  headless->Click(10, 10);
  headless->Wait(100);
  ASSERT_NE(screen->SelWindow, nullptr);
  EXPECT_EQ(screen->SelWindow->GetWindowRect(), (platform::Rect{-2000000000, 0, -2000000000 + 1600, 1200}));
}

// A drawn list in its own window whose items do not fill it is white below them.
TEST_F(ListTest, ADrawnListShorterThanItsWindowIsWhiteBelowItsItems) {
  for (const char* name : {"#empty", "#short"}) {
    SCOPED_TRACE(name);
    ListFrame(std::string("list(") + name + ",200,300,-1)");
    ASSERT_NE(screen->ListWindow, nullptr);
    EXPECT_EQ(screen->ListWindow->PictureDC->GetPixel(60, 55), 0xFFFFFFu);
    screen->ListWindow->UpdateWindow();
    const platform::Point at = screen->ListWindow->ClientToScreen(platform::Point{60, 55});
    EXPECT_EQ(headless->Screenshot().Pixel(at.x, at.y), 0xFFFFFFu);
    // Nothing to scroll: the thumb fills the track.
    EXPECT_EQ(screen->ListScrollBar->ThumbLen, 60 - 32);
    headless->Play("key RETURN\n");
    headless->Wait(1000);
    EXPECT_EQ(Menu(), "-1");
  }
}

// Item 0 current, then the list scrolled to its end with the bar's down
// arrow, so that item 0 lies above the list's window.
void ScrollItemZeroOut(platform::HeadlessScreen& headless, const TScrnWindow& screen) {
  headless.Play("down 328 352\n");
  headless.Wait(2000);
  headless.Play("up 328 352\nwait 600\n");
  ASSERT_NE(screen.List, nullptr);
  ASSERT_EQ(screen.List->Current, 0);
  ASSERT_LT(screen.List->Item(0).Rect.bottom, 0);
}

// With screen(off) the frame keeps what the display showed of the list at its
// end: body, scroll bar and highlight, and nothing outside the list.
TEST_F(ListTest, ScreenOffKeepsTheListsLastLookAsShown) {
  ListFrame("list(#drawn,200,300,0)", "| screen(off) | |\n");
  ASSERT_EQ(screen->Session->ScreenOn, 0);
  ScrollItemZeroOut(*headless, *screen);
  const int y0 = 300 + screen->List->Item(0).Rect.top;
  const platform::Rect place = screen->List->Rect;
  headless->Wait(50);
  const platform::Surface before = headless->Screenshot();
  headless->Play("key RETURN\n");
  headless->Wait(1000);
  ASSERT_EQ(screen->List, nullptr);
  EXPECT_EQ(Menu(), "00");
  int differ = 0;
  for (int y = place.top; y < place.bottom; ++y)
    for (int x = place.left; x < place.right; ++x) differ += screen->BackBuffer->GetPixel(x, y) != before.Pixel(x, y);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(screen->BackBuffer->GetPixel(330, 340), before.Pixel(330, 340));  // the scroll bar's thumb
  for (int y = y0; y < y0 + 10; ++y) EXPECT_EQ(screen->BackBuffer->GetPixel(250, y), 0x336699u) << y;
  const platform::Surface after = headless->Screenshot();
  EXPECT_EQ(after.Pixel(330, 340), before.Pixel(330, 340));
  EXPECT_EQ(after.Pixel(250, y0 + 5), 0x336699u);
}

// A window that lies over the list (the owl in its corner) is no part of the
// list's look that screen(off) keeps.
TEST_F(ListTest, ScreenOffKeepsNoOtherWindowOverTheList) {
  ListFrame("list(#drawn,660,540,-1)", "| screen(off) | |\n");
  ASSERT_NE(screen->Sova, nullptr);
  const platform::Point corner = screen->ScreenToClient(platform::Point{0, 0});
  ASSERT_TRUE(screen->Sova->GetWindowRect().Offset(corner.x, corner.y).Contains({770, 590}));
  ASSERT_EQ(screen->ListWindow->PictureDC->GetPixel(110, 50), 0xFFFFFFu);
  const uint32_t owl = headless->Screenshot().Pixel(770 - corner.x, 590 - corner.y);
  ASSERT_NE(owl, 0xFFFFFFu);
  headless->Play("key RETURN\n");
  headless->Wait(1000);
  ASSERT_EQ(screen->List, nullptr);
  EXPECT_EQ(screen->BackBuffer->GetPixel(770, 590), 0xFFFFFFu);
}

// A press beside a multiple-selection list ends it with its current item's look
// kept where the item shows, not where it has been scrolled to.
TEST_F(ListTest, APressBesideKeepsNoHighlightOfAnItemScrolledOut) {
  ListFrame("list(#mown,200,300,0)");
  ScrollItemZeroOut(*headless, *screen);
  const int y0 = 300 + screen->List->Item(0).Rect.top;
  headless->Play("click 500 500\n");
  headless->Wait(1000);
  ASSERT_EQ(screen->List, nullptr);
  EXPECT_EQ(Menu(), "00");
  for (int y = y0; y < y0 + 10; ++y) EXPECT_EQ(screen->BackBuffer->GetPixel(250, y), 0x336699u) << y;
}

TEST_F(ListTest, SelectingBelowTheViewScrollsItIn) {
  ListFrame("list(#drawn,200,300,-1)");
  const int h = screen->List->Item(1).Rect.top;
  headless->Play("key DOWN\n");
  for (int i = 0; i < 10; ++i) headless->Play("key DOWN\n");
  const ListStruct& l = *screen->List;
  EXPECT_EQ(l.Current, 10);
  // Item 10 ends at the view's bottom: the body moved by whole pixels of it.
  EXPECT_EQ(l.Item(10).Rect.bottom, 60);
  EXPECT_EQ(screen->ListView.top, 11 * h - 60);
  EXPECT_GT(screen->ListScrollBar->ThumbTop, 16);
}

TEST_F(ListTest, HoldingTheDownArrowScrollsToTheEndOnTimer57) {
  ListFrame("list(#drawn,200,300,-1)");
  const ListStruct& l = *screen->List;
  headless->Play("down 328 352\n");  // the bar's down arrow
  EXPECT_EQ(screen->ListScrollBar->Action, "vdown");
  EXPECT_EQ(screen->ListScrollBar->ArrowPressed, 2);
  headless->Wait(2000);
  EXPECT_EQ(screen->ListView.bottom, l.Content.bottom);
  EXPECT_GT(screen->ListScrollBar->ThumbTop, 16);
  headless->Play("up 328 352\n");
  EXPECT_EQ(screen->ListScrollBar->ArrowPressed, 0);
  EXPECT_EQ(screen->ListScrollBar->Action, "");
  const int top = screen->ListView.top;
  headless->Wait(200);
  EXPECT_EQ(screen->ListView.top, top);  // the repeat has stopped
  EXPECT_EQ(screen->Session->InputState, 2);
}

TEST_F(ListTest, HoldingTheTrackPagesUntilTheThumbReachesThePointer) {
  ListFrame("list(#drawn,200,300,-1)");
  TScrollWind& bar = *screen->ListScrollBar;
  const int body = screen->List->Content.bottom;
  ASSERT_GT(body, 2 * 60);  // more than two pages: the end lies past the pointer
  // Below the thumb, about one thumb further down the track: one page reaches it.
  const int y = bar.ThumbTop + bar.ThumbLen + bar.ThumbLen / 2;
  headless->Play("down 328 " + std::to_string(300 + y) + "\n");
  EXPECT_EQ(bar.Action, "vpgdn");
  headless->Wait(500);  // the pointer stands still: only the repeat ticks run
  EXPECT_TRUE(bar.ThumbRect().Contains({8, y})) << bar.ThumbTop << " " << y;
  EXPECT_EQ(screen->ListView.top, 60);
  EXPECT_LT(screen->ListView.bottom, body);
  // Further down the track, paging starts again and runs to the end.
  ASSERT_LT(bar.ThumbTop + bar.ThumbLen, 60 - 17);
  headless->Play("move 328 " + std::to_string(300 + 60 - 17) + "\n");
  headless->Wait(500);
  EXPECT_EQ(screen->ListView.bottom, body);
  headless->Play("up 328 " + std::to_string(300 + 60 - 17) + "\n");
  EXPECT_EQ(bar.Action, "");
  EXPECT_EQ(screen->Session->InputState, 2);
}

TEST_F(ListTest, DraggingTheThumbToTheBottomShowsTheLastLine) {
  ListFrame("list(#drawn,200,300,-1)");
  TScrollWind& bar = *screen->ListScrollBar;
  const int grab = bar.ThumbTop + 2;
  headless->Play("down 328 " + std::to_string(300 + grab) + "\nmove 328 " + std::to_string(300 + grab + 1) + "\n");
  EXPECT_EQ(screen->ListView.top, 0);  // less than a line: no scroll
  headless->Play("move 328 " + std::to_string(300 + 60 - 16 - bar.ThumbLen + 2) + "\nup 328 340\n");
  EXPECT_EQ(screen->ListView.bottom, screen->List->Content.bottom);
  EXPECT_EQ(bar.Dragging, 0);
}

TEST_F(ListTest, ASavedListComesBackWithItsCurrentItemInView) {
  ListFrame("list(#drawn,200,300,-1)");
  for (int i = 0; i < 9; ++i) headless->Play("key DOWN\n");
  ASSERT_EQ(screen->List->Current, 8);
  const int top = screen->ListView.top;
  ASSERT_TRUE(screen->EndRun(true));
  start.StartMarker = "temp.$$$";
  ASSERT_EQ(Start(), std::nullopt);
  ASSERT_EQ(screen->Session->InputState, 2);
  ASSERT_NE(screen->List, nullptr);
  EXPECT_EQ(screen->List->Current, 8);
  EXPECT_EQ(screen->ListView.top, top);
  headless->Play("key RETURN\n");
  headless->Wait(1000);
  EXPECT_EQ(Menu(), "08");
}

// The cell display of a list is a slot one cell large whose file is the whole
// cell picture: a run saved while the list waits resumes with that one slot,
// and the list's end removes it.
TEST_F(ListTest, ASavedListWithACellPictureResumesWithItsOneCellSlot) {
  // Ten cells, five to a row, 50 x 40 each, cell c in colour 0x10 * c.
  platform::Surface cells(250, 80, 0);
  for (int c = 1; c <= 10; ++c)
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 50; ++x) cells.SetPixel((c - 1) % 5 * 50 + x, (c - 1) / 5 * 40 + y, 0x10u * c);
  Picture("cellpic", cells);
  ListFrame("list(cells,100,100,1)");
  auto cell_slots = [this] {
    std::vector<int> found;
    for (int i = 0; i < kMatrixSlots; ++i) {
      const CadrArrayStruct& m = screen->Session->Matrices[i];
      if (m.Level != -1 && m.Name == "+++++++") found.push_back(i);
    }
    return found;
  };
  ASSERT_EQ(cell_slots().size(), 1u);
  EXPECT_EQ(screen->BackBuffer->GetPixel(425, 120), 0x20u);
  headless->Play("key DOWN\n");  // item 2 shows cell 7: column 1, row 1
  EXPECT_EQ(screen->BackBuffer->GetPixel(425, 120), 0x70u);
  ASSERT_TRUE(screen->EndRun(true));
  // The record keeps the cell display as a slot of one cell and the whole picture.
  const std::string saved = ReadText(CourseFolder() / "temp.$$$");
  ASSERT_EQ(saved.size(), SaveFile::kSize);
  auto record = std::make_unique<SaveFile>();
  DecodeSaveFile(reinterpret_cast<const uint8_t*>(saved.data()), *record);
  int kept = 0;
  for (const CadrArrayStruct& m : record->Matrices) {
    if (m.Level == -1 || !(m.Name == "+++++++")) continue;
    ++kept;
    EXPECT_EQ(m.File, "_cellpic.bmp");
    EXPECT_EQ(m.Rect, (platform::Rect{400, 100, 450, 140}));
  }
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(record->InputState, 2);
  EXPECT_EQ(record->ListSelection, 2);
  start.StartMarker = "temp.$$$";
  ASSERT_EQ(Start(), std::nullopt);
  headless->Wait(600);
  EXPECT_TRUE(headless->MessageBoxes().empty());
  EXPECT_EQ(screen->ResumeRefused, 0);
  ASSERT_EQ(screen->Session->InputState, 2);
  ASSERT_NE(screen->List, nullptr);
  EXPECT_EQ(screen->List->Current, 2);
  const std::vector<int> slots = cell_slots();
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(screen->List->CellSlot, slots[0]);
  EXPECT_EQ(screen->Session->Matrices[slots[0]].Rect, (platform::Rect{400, 100, 450, 140}));
  EXPECT_EQ(screen->BackBuffer->GetPixel(425, 120), 0x70u);
  headless->Play("key UP\n");
  EXPECT_EQ(screen->BackBuffer->GetPixel(425, 120), 0x20u);
  headless->Play("key RETURN\n");
  headless->Wait(1000);
  EXPECT_EQ(Menu(), "01");
  EXPECT_TRUE(cell_slots().empty());
  EXPECT_EQ(screen->BackBuffer->GetPixel(425, 120), 0x336699u);  // no stale cell on the frame
}

TEST(ListScrollTarget, ActionsAtTheEdges) {
  struct Case {
    const char* action;
    int amount, offset, visible, line, body;
    bool scrolls;
    int top;
  } cases[] = {
      {"vup", 0, 25, 100, 10, 400, true, 20},    // back to the line boundary above
      {"vup", 0, 20, 100, 10, 400, true, 10},    // a whole line
      {"vup", 0, 8, 100, 10, 400, true, 0},      // below one line snaps to the top
      {"vup", 0, 0, 100, 10, 400, true, 0},
      {"vdown", 0, 295, 100, 10, 400, true, 300},  // the body's bottom holds it
      {"vdown", 0, 300, 100, 10, 400, true, 300},
      {"vpgdn", 0, 0, 100, 10, 400, true, 100},
      {"vpgup", 0, 150, 100, 10, 400, true, 50},
      {"vpgup", 0, 50, 100, 10, 400, true, 0},
      {"vscroll", 51, 0, 100, 10, 400, true, 300},  // the thumb at the track's end
      {"vscroll", 1, 0, 100, 10, 400, false, 0},    // not more than one line
      {"vscroll", 17, 0, 60, 10, 144, true, 84},    // the thumb's end: not 80, the last line
      {"vscroll", 10, 0, 32, 10, 400, false, 0},    // a bar with no track
      {"vdown", 0, 0, 100, 10, 60, true, 0},        // a body shorter than the view stays at 0
      {"vdown", 0, 0, 100, 0, 400, false, 0},       // line height 0 never scrolls
      {"", 35, 0, 100, 10, 400, true, 35},          // a selection's own amount
      {"", -35, 10, 100, 10, 400, true, 0},
  };
  for (const Case& c : cases) {
    int top = -999;
    EXPECT_EQ(ListScrollTarget(c.action, c.amount, c.offset, c.visible, c.line, c.body, &top), c.scrolls)
        << c.action << " " << c.offset;
    if (c.scrolls) {
      EXPECT_EQ(top, c.top) << c.action << " " << c.offset;
    }
  }
}

TEST(ScrollBarThumb, LengthFollowsTheBodyWithinTheTrack) {
  EXPECT_EQ(TScrollWind::ThumbLength(100, 400), 17);
  EXPECT_EQ(TScrollWind::ThumbLength(100, 10000), 8);
  EXPECT_EQ(TScrollWind::ThumbLength(100, 50), 68);  // never longer than the track
  EXPECT_EQ(TScrollWind::ThumbLength(100, 0), 68);    // an empty body
  EXPECT_EQ(TScrollWind::ThumbLength(36, 400), 4);    // a track shorter than the least thumb
  EXPECT_EQ(TScrollWind::ThumbLength(20, 400), 0);    // no track at all
}

// Alt and F10 resume at their release: the list ends first, with its
// selection in "menu", and its windows go.
TEST_F(ListTest, AltOrF10EndsTheListBeforeTheScriptResumes) {
  for (const char* key : {"MENU", "F10"}) {
    SCOPED_TRACE(key);
    ListFrame("list(#drawn,200,300,-1)");
    headless->Play("key DOWN\nkey DOWN\n");
    ASSERT_EQ(screen->Session->InputState, 2);
    headless->Play(std::string("key ") + key + "\nwait 20\n");
    EXPECT_EQ(screen->Session->CurLine, 1);
    EXPECT_EQ(screen->Session->InputState, 0);
    EXPECT_EQ(screen->List, nullptr);
    EXPECT_EQ(screen->ListWindow, nullptr);
    EXPECT_EQ(Menu(), "01");
    screen.reset();
    platform::WindowSystem::Get().Reset();
  }
}

}  // namespace
}  // namespace screen_test
