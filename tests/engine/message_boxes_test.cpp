// Message boxes on the headless screen: the box's geometry for each style, the
// growing out of the panel 4 pixels a tick on the virtual clock, delmessage,
// the conditional form and the resume of a run saved while a box showed.
#include <string>
#include <utility>
#include <vector>

#include "controls/picture_window.h"
#include "platform/text/text_out.h"
#include "screen_fixture.h"
#include "tools/coursebuild/course_builder.h"

namespace screen_test {
namespace {

class MessageBoxTest : public RunTest {
 protected:
  // A course whose welcome frame runs these lines, with a message.sit of two
  // sections: "two" with two lines, "none" with none.
  void MessageCourse(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::string source = "[script]\nframe welcome main 0 0\n";
    for (const auto& [statement, transition] : lines) source += "| " + statement + " | " + transition + " |\n";
    source += "[message.sit]\ntwo:\nПервая строка\nВторая, длиннее первой\n<stop>\nnone:\n<stop>\n";
    ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
  }
  // Runs the element timer until the box is shown or ticks run out; the
  // number of 10-ms ticks it took.
  int TicksUntilShown(int limit = 100) {
    for (int t = 1; t <= limit; ++t) {
      headless->Wait(10);
      if (screen->MessageWindow && screen->MessageWindow->IsShown()) return t;
    }
    return -1;
  }
  TScrnWindow::MessageLayout Layout() {
    platform::DeviceContext dc(1, 1);
    screen->MakeFont(dc, "Arial Cyr"_cp1251, 9, false, false, false);
    return screen->LayOutMessageBox(dc, screen->MessageLineCount);
  }
};

TEST_F(MessageBoxTest, GeometryForEachStyle) {
  struct Case {
    char style;
    int x, y;
    platform::Point panel;    // the panel's offset in the box
    platform::Point corner;   // the box corner at (x, y): 0 left/top, 1 right/bottom
    const char* title;
  } cases[] = {
      {'0', 100, 50, {0, 0}, {0, 0}, "Подсказка"},  {'1', 100, 50, {0, 0}, {0, 0}, "Сообщение"},
      {'a', 100, 50, {34, 43}, {0, 0}, "Подсказка"}, {'b', 700, 100, {0, 43}, {1, 0}, "Подсказка"},
      {'c', 700, 500, {0, 0}, {1, 1}, "Подсказка"},  {'d', 100, 500, {34, 0}, {0, 1}, "Подсказка"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    platform::WindowSystem::Get().Reset();
    headless = &platform::HeadlessScreen::Install({1024, 768});
    headless->echo_message_boxes = false;
    MessageCourse({{"message(two," + std::to_string(c.x) + "," + std::to_string(c.y) + "," + c.style + ")", ""},
                   {"readall", ""}});
    ASSERT_EQ(Start(), std::nullopt);
    ASSERT_GT(TicksUntilShown(), 0);
    const TScrnWindow::MessageLayout layout = Layout();
    const platform::Rect box = screen->MessageState.Box;
    const int h = layout.LineHeight;
    const bool arrow = c.style >= 'a';
    const int w = box.Width() - (arrow ? 34 : 0);
    EXPECT_EQ(box.Height(), 2 * h + 55 + (arrow ? 43 : 0));
    EXPECT_EQ(layout.Panel, (platform::Rect{c.panel.x, c.panel.y, c.panel.x + w, c.panel.y + 2 * h + 55}));
    EXPECT_EQ(c.corner.x ? box.right : box.left, c.x);
    EXPECT_EQ(c.corner.y ? box.bottom : box.top, c.y);
    EXPECT_EQ(layout.Title, platform::text::Cp1251FromUtf8(c.title));
    EXPECT_EQ(screen->MessageWindow->GetWindowRect(), box);
    // The window shows the box through its mask: the title strip is green,
    // the arrow's tip lies at (x, y), the rest of the arrow's square is
    // transparent.
    const TMatrWind& win = *screen->MessageWindow;
    EXPECT_EQ(win.PictureDC->GetPixel(c.panel.x + w - 5, c.panel.y + 10), 0x008000u);
    EXPECT_EQ(win.MaskDC->GetPixel(c.panel.x + 10, c.panel.y + 30), ColorBlack);
    if (arrow) {
      const int tip_x = c.corner.x ? box.Width() - 1 : 0;
      const int tip_y = c.corner.y ? box.Height() - 1 : 0;
      const int far_x = c.corner.x ? box.Width() - 50 : 49;
      EXPECT_EQ(win.MaskDC->GetPixel(tip_x, tip_y), ColorBlack) << "arrow tip";
      EXPECT_EQ(win.MaskDC->GetPixel(far_x, tip_y), ColorWhite) << "beside the arrow";
      EXPECT_EQ(win.PictureDC->GetPixel(far_x, tip_y), ColorBlack);
    }
    // The back buffer holds the frame again: the box is a window of its own.
    EXPECT_EQ(screen->BackBuffer->GetPixel(box.left + c.panel.x + 10, box.top + c.panel.y + 10), 0x336699u);
    screen.reset();
  }
}

TEST_F(MessageBoxTest, AnEmptySectionGivesATitleOnlyPanel) {
  MessageCourse({{"message(none,10,10,0)", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  ASSERT_GT(TicksUntilShown(), 0);
  platform::DeviceContext dc(1, 1);
  screen->MakeFont(dc, "Arial Cyr"_cp1251, 9, false, false, false);
  const int title = platform::text::TextExtent(dc, "Подсказка"_cp1251).cx;
  EXPECT_EQ(screen->MessageState.Box, (platform::Rect{10, 10, 10 + std::max(60, title + 4), 65}));
}

TEST_F(MessageBoxTest, PlainBoxShowsOnTheFirstTickAndArrowBoxGrowsFourPixelsATick) {
  MessageCourse({{"message(two,300,200,0)", ""}, {"n=1", ""}, {"readall", ""}});
  // The start-up runs the script to the message statement, which waits.
  ASSERT_EQ(Start(), std::nullopt);
  ASSERT_TRUE(screen->MessageShown);
  EXPECT_EQ(TicksUntilShown(), 1);
  EXPECT_EQ(screen->Session->CurLine, 2);  // the script went on
  screen.reset();
  platform::WindowSystem::Get().Reset();
  headless = &platform::HeadlessScreen::Install({1024, 768});
  headless->echo_message_boxes = false;

  // An arrow box: the pump's first tick draws it, then each tick adds 4
  // pixels to the panel towards the arrow's corner until it is whole.
  MessageCourse({{"settimer(100)", ""}, {"message(two,100,80,a)", ""}, {"n=1", ""}, {"readall", ""}});
  screen = std::make_unique<TScrnWindow>(nullptr, "", start);
  screen->Create();
  headless->Wait(platform::GetDoubleClickTime() + 1);  // the start-up, then the first wait
  for (int ms = 0; ms < 1000 && !(screen->PendingElements & 0x80); ++ms) headless->Wait(1);
  ASSERT_TRUE(screen->PendingElements & 0x80);
  const platform::Rect box = screen->MessageState.Box;
  EXPECT_EQ(screen->MessageState.Panel.left, box.left + 34);
  EXPECT_EQ(screen->MessageState.Panel.top, box.top + 43);
  EXPECT_FALSE(screen->MessageWindow->IsShown());
  // Eleven steps of 4 pixels reach the 43 pixels above the panel; the tick
  // after them finds the box whole and shows it.
  std::vector<int> lefts, tops;
  for (int tick = 0; tick < 50 && (screen->PendingElements & 0x80); ++tick) {
    lefts.push_back(screen->MessageState.Panel.left - box.left);
    tops.push_back(screen->MessageState.Panel.top - box.top);
    headless->Wait(10);
  }
  EXPECT_EQ(lefts, (std::vector<int>{34, 30, 26, 22, 18, 14, 10, 6, 2, 0, 0, 0}));
  EXPECT_EQ(tops, (std::vector<int>{43, 39, 35, 31, 27, 23, 19, 15, 11, 7, 3, 0}));
  EXPECT_EQ(screen->MessageState.Panel, box);
  EXPECT_TRUE(screen->MessageWindow->IsShown());
  EXPECT_EQ(screen->Session->CurLine, 3);
}

TEST_F(MessageBoxTest, ConditionalMessageAppliesOnlyAtItsCount) {
  MessageCourse({{"message3(two,10,10,0)", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  EXPECT_FALSE(screen->MessageShown);
  EXPECT_EQ(screen->Session->CurLine, 1);  // no wait at the message line
  EXPECT_EQ(screen->MessageWindow, nullptr);
}

TEST_F(MessageBoxTest, DelmessageAndASecondMessageCloseTheBox) {
  MessageCourse({{"message(two,10,10,1)", ""},
                 {"readall", ""},
                 {"message(none,300,300,1)", ""},
                 {"readall", ""},
                 {"delmessage(x)", ""},
                 {"readall", ""},
                 {"delmessage", ""},
                 {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  auto answer = [&] {
    headless->Wait(600);
    headless->Click(700, 550);
    headless->Wait(50);
  };
  EXPECT_EQ(screen->MessageState.Box.left, 10);
  answer();
  ASSERT_TRUE(screen->MessageShown);
  EXPECT_EQ(screen->MessageState.Box.left, 300);
  EXPECT_EQ(screen->MessageWindow->GetWindowRect().left, 300);
  EXPECT_EQ(screen->Session->MessageName.view(), "none:\n");
  answer();  // delmessage(x) does nothing
  EXPECT_TRUE(screen->MessageShown);
  answer();
  EXPECT_FALSE(screen->MessageShown);
  EXPECT_EQ(screen->MessageWindow, nullptr);
  EXPECT_TRUE(screen->Session->MessageName.empty());
}

TEST_F(MessageBoxTest, TypedTextInAMessageIsCutToTheLine) {
  std::string source =
      "[script]\nframe welcome main 0 0\n| message(typed,10,10,0) | |\n| readall | |\n"
      "[message.sit]\ntyped:\n<<<text>>><<<text>>>\n<stop>\n";
  ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
  screen = std::make_unique<TScrnWindow>(nullptr, "", start);
  screen->Session->StrValues[kVarText] = std::string(127, 'W');
  screen->Create();
  headless->Wait(platform::GetDoubleClickTime() + 20);
  ASSERT_TRUE(screen->MessageShown);
  EXPECT_EQ(screen->MessageLines[0].size(), 127u);
}

TEST_F(MessageBoxTest, ARunSavedWithABoxResumesWithItShownAtOnce) {
  MessageCourse({{"message(two,700,100,b)", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  const platform::Rect box = screen->MessageState.Box;
  headless->Wait(600);
  headless->Key("F12");
  headless->Wait(50);
  ASSERT_TRUE(screen->RunEnded);
  screen.reset();
  platform::WindowSystem::Get().Reset();
  headless = &platform::HeadlessScreen::Install({1024, 768});
  headless->echo_message_boxes = false;
  start.StartMarker = "temp.$$$";
  ASSERT_EQ(Start(), std::nullopt);
  ASSERT_TRUE(screen->MessageShown);
  ASSERT_NE(screen->MessageWindow, nullptr);
  EXPECT_TRUE(screen->MessageWindow->IsShown());
  EXPECT_EQ(screen->MessageState.Box, box);
  EXPECT_EQ(screen->PendingElements, 0);
}

}  // namespace
}  // namespace screen_test
