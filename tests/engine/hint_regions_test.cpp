// Hint regions on the headless screen: the hint opens after the double-click
// time above or below its region, closes when the mouse leaves, never twice
// over itself, and delprompt( removes hints.
#include <string>
#include <utility>
#include <vector>

#include "controls/prompt_window.h"
#include "platform/input/input_router.h"
#include "screen_fixture.h"
#include "tools/coursebuild/course_builder.h"

namespace screen_test {
namespace {

class HintTest : public RunTest {
 protected:
  void Hints(const std::vector<std::string>& statements) {
    std::string source = "[script]\nframe welcome main 0 0\n";
    for (const std::string& s : statements) source += "| " + s + " | |\n";
    source += "| readall | |\n| readall | |\n[region.sit]\nbox:\n4,300,300,400,300,400,350,300,350\n";
    ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
    ASSERT_EQ(Start(), std::nullopt);
    headless->Wait(600);  // input open
  }
  void Move(int x, int y) { headless->Play("move " + std::to_string(x) + " " + std::to_string(y) + "\n"); }
  int Windows() {
    int n = 0;
    for (platform::Window* w : screen->Children())
      if (dynamic_cast<TPrompt*>(w)) ++n;
    return n;
  }
};

TEST_F(HintTest, OpensAfterTheDoubleClickTimeAboveAndClosesOnLeaving) {
  Hints({"prompt((100,100,200,150),\"Кнопка печати\")", "prompt(box,\"Ниже\",b)"});
  Move(120, 120);
  headless->Wait(platform::GetDoubleClickTime() - 20);
  EXPECT_EQ(screen->HintWindow, nullptr);
  headless->Wait(40);
  ASSERT_NE(screen->HintWindow, nullptr);
  EXPECT_EQ(screen->HintIndex, 0);
  const platform::Rect r = screen->HintWindow->GetWindowRect();
  EXPECT_EQ(r.left, 120);  // the mouse's x
  EXPECT_EQ(r.top, 80);    // 20 above the region
  EXPECT_EQ(screen->HintWindow->GetCaption(), "Кнопка печати"_cp1251);
  EXPECT_EQ(r.Width(), screen->HintWindow->Width);
  EXPECT_EQ(r.Height(), screen->HintWindow->Height + 2);
  Move(150, 140);  // within: stays
  EXPECT_NE(screen->HintWindow, nullptr);
  Move(250, 250);  // out: closed at once
  EXPECT_EQ(screen->HintWindow, nullptr);
  EXPECT_EQ(screen->HintIndex, -1);
  EXPECT_EQ(Windows(), 0);

  Move(395, 320);  // the region of a region.sit section, place b: below
  headless->Wait(platform::GetDoubleClickTime() + 20);
  ASSERT_NE(screen->HintWindow, nullptr);
  EXPECT_EQ(screen->HintWindow->GetWindowRect().top, 370);
  EXPECT_EQ(screen->Session->Prompts[1].Name.view(), "box");
  EXPECT_EQ(screen->Session->Prompts[1].Place, 'b');
}

TEST_F(HintTest, AHintNearTheRightEdgeEndsAtIt) {
  Hints({"prompt((700,100,800,150),\"Длинная подсказка у края\")"});
  Move(790, 120);
  headless->Wait(platform::GetDoubleClickTime() + 20);
  ASSERT_NE(screen->HintWindow, nullptr);
  EXPECT_EQ(screen->HintWindow->GetWindowRect().right, 800);
}

TEST_F(HintTest, OverlappingRegionsShowOneHintAndDeleteItOnce) {
  Hints({"prompt((100,100,300,300),\"первая\")", "prompt((150,150,250,250),\"вторая\")",
         "prompt((160,160,240,240),\"третья\")"});
  Move(200, 200);
  headless->Wait(platform::GetDoubleClickTime() + 20);
  ASSERT_NE(screen->HintWindow, nullptr);
  EXPECT_EQ(screen->HintIndex, 0);  // the lowest slot that holds the point
  // The mouse stays in the other regions: timer 60 runs again and hands the
  // one hint window on, never opening a second over it.
  Move(201, 201);
  headless->Wait(platform::GetDoubleClickTime() + 20);
  Move(202, 202);
  headless->Wait(platform::GetDoubleClickTime() + 20);
  EXPECT_EQ(Windows(), 1);
  // delprompt(0) meets the mouse in all three regions; the window goes once.
  screen->Statement = "delprompt(0)";
  screen->DelPromptCmd();
  EXPECT_EQ(screen->HintWindow, nullptr);
  EXPECT_EQ(Windows(), 0);
  EXPECT_EQ(screen->HintIndex, -1);
  for (const SavePrompt& p : screen->Session->Prompts) EXPECT_EQ(p.Free, 1);
  Move(205, 205);
  headless->Wait(platform::GetDoubleClickTime() + 20);
  EXPECT_EQ(screen->HintWindow, nullptr);
}

TEST_F(HintTest, DelpromptByNameRemovesTheFirstSlotOfThatName) {
  Hints({"prompt(box,\"раз\")", "prompt(box,\"два\")"});
  screen->Statement = "delprompt(box)";
  screen->DelPromptCmd();
  EXPECT_EQ(screen->Session->Prompts[0].Free, 1);
  EXPECT_EQ(screen->Session->Prompts[1].Free, 0);
  Move(350, 320);
  headless->Wait(platform::GetDoubleClickTime() + 20);
  ASSERT_NE(screen->HintWindow, nullptr);
  EXPECT_EQ(screen->HintIndex, 1);
  EXPECT_EQ(screen->HintWindow->GetCaption(), "два"_cp1251);
}

TEST_F(HintTest, HintsNeitherOpenNorCloseWhileInputIsBlocked) {
  Hints({"prompt((100,100,200,150),\"x\")"});
  screen->InputBlocked = 1;
  Move(120, 120);
  headless->Wait(platform::GetDoubleClickTime() + 20);
  EXPECT_EQ(screen->HintWindow, nullptr);
}

}  // namespace
}  // namespace screen_test
