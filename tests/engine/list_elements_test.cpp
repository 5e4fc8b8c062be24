// Lists on the headless screen: selection by click, Ctrl, Shift, lasso and
// arrow keys as "menu" and the answer log see it, the scroll arithmetic at its
// edges, the thumb's length, the drawn list's geometry and the resume.
#include <gtest/gtest.h>

#include "controls/picture_window.h"
#include "controls/scroll_window.h"
#include "engine/run/answer_line.h"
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
    "Октябрь,0,0,0,0,0,0,9,11\nНоябрь,0,0,0,0,0,0,10,12\nДекабрь,0,0,0,0,0,0,11,0\n";

class ListTest : public RunTest {
 protected:
  // A frame that waits in the list, then in a readall.
  void ListFrame(const std::string& statement) {
    std::string source = "[script]\nframe welcome main 0 0\n| " + statement + " | |\n| readall | |\n";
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

TEST_F(ListTest, ExtraSelectedItemsArePaintedIntoTheBackBuffer) {
  ListFrame("list(multi,100,100,0)");
  EXPECT_EQ(screen->BackBuffer->GetPixel(150, 150), 0x336699u);
  headless->Play("keydown CONTROL\nclick 150 150\n");
  EXPECT_EQ(screen->BackBuffer->GetPixel(150, 150), 0xFF0000u);
  headless->Play("wait 600\nclick 150 150\nkeyup CONTROL\n");
  EXPECT_EQ(screen->BackBuffer->GetPixel(150, 150), 0x336699u);  // recomposed from the frame
  EXPECT_EQ(Menu(), "00");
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
