// The restore window: the screen gives the display up when the focus goes to
// another program and takes it back after a click in the restore window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/task_window.h"
#include "engine/run/answer_line.h"
#include "engine/screen/restore_window.h"
#include "engine/screen/sova_window.h"
#include "platform/graphics/blit.h"
#include "platform/window/window_system.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

class RestoreTest : public RunTest {
 protected:
  void GiveUp() {
    headless->ClearCalls();
    headless->TakeFocusAway();
    headless->Wait(20);
  }
  void Build(const std::string& source) { ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), ""); }
  // The answer lines after the start line, without their padding.
  std::vector<std::string> Lines() {
    screen->CloseAnswerLog();
    return AnswerLinesUtf8(CourseFolder());
  }
};

// A bar of three words, dark blocks on light grey, for the bar menu.
platform::Surface BarPicture() {
  platform::Surface s(800, 600, 0x336699);
  platform::FillRect(s, {0, 0, 800, 40}, 0xC0C0C0);
  for (int left : {10, 62, 114}) platform::FillRect(s, {left, 4, left + 40, 12}, 0x000000);
  return s;
}

TEST_F(RestoreTest, GivesTheDisplayUpAndTakesItBack) {
  headless->modes = {{800, 600, 16, 60}};
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  GiveUp();
  ASSERT_EQ(screen->Inactive, 1);
  EXPECT_TRUE(Called("RestoreDisplayMode"));
  EXPECT_FALSE(screen->IsShown());
  EXPECT_TRUE(screen->RestoreWindow->IsShown());
  EXPECT_FALSE(screen->Sova->IsShown()) << "no owl over the other program";
  EXPECT_EQ(screen->RestoreWindow->GetWindowRect(), (platform::Rect{100, 100, 230, 250}));
  headless->Wait(100);
  EXPECT_GT(screen->RestoreWindow->StripPos, 0) << "the strip runs";

  screen->SetTimer(601, 5000);  // a double-click wait, dropped by the return
  screen->DblClickTimer = 601;
  headless->ClearCalls();
  headless->GiveFocusBack();
  headless->Click(150, 150);
  headless->Wait(30);
  EXPECT_EQ(screen->Inactive, 0);
  EXPECT_TRUE(Called("SetDisplayMode 800x600x16@60 ok"));
  EXPECT_TRUE(screen->IsShown());
  EXPECT_FALSE(screen->RestoreWindow->IsShown());
  EXPECT_TRUE(screen->Sova->IsShown());
  EXPECT_EQ(screen->DblClickTimer, 0);
  // The watch goes on: losing the focus again gives the display up again.
  GiveUp();
  EXPECT_EQ(screen->Inactive, 1);
}

// On a screen that shows its frames a frame is presented only for a change:
// none for the still training screen, one a strip step for the restore
// window; and none at all while nobody can see the screen, the strip running
// on, until it can be seen again.
TEST_F(RestoreTest, FramesArePresentedForChangesWhileTheScreenCanBeSeen) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  headless->shows_frames = true;
  headless->Wait(500);  // the owl's first layout
  headless->presents = 0;
  headless->Wait(2000);
  EXPECT_EQ(headless->presents, 0) << "frames of a still screen";

  GiveUp();
  TVMes& w = *screen->RestoreWindow;
  headless->presents = 0;
  int steps = w.StripPos;
  headless->Wait(200);
  steps = (w.StripPos - steps) / 2;
  EXPECT_GT(steps, 10);
  EXPECT_EQ(headless->presents, steps) << "a frame a strip step";

  headless->shows_frames = false;
  headless->presents = 0;
  steps = w.StripPos;
  headless->Wait(200);
  EXPECT_GT(w.StripPos, steps) << "the strip stands still";
  EXPECT_EQ(headless->presents, 0) << "frames nobody could see";
  // Seen again, the frame held back is presented at once.
  headless->shows_frames = true;
  headless->Wait(1);
  EXPECT_GE(headless->presents, 1);
}

TEST_F(RestoreTest, TheStripScrollsTwoColumnsATick) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  TVMes& w = *screen->RestoreWindow;
  ASSERT_TRUE(w.Strip);
  w.Strip->FillRect({0, 0, 500, 17}, 0x112233);
  w.Strip->FillRect({10, 0, 12, 17}, 0xABCDEF);
  w.StripPos = 8;
  w.StripStep();
  EXPECT_EQ(w.StripPos, 10);
  EXPECT_EQ(w.Picture->surface().Pixel(128, 106), 0xABCDEFu);
  EXPECT_EQ(w.Picture->surface().Pixel(129, 120), 0xABCDEFu);
  w.StripStep();
  EXPECT_EQ(w.Picture->surface().Pixel(126, 106), 0xABCDEFu);
  EXPECT_EQ(w.Picture->surface().Pixel(128, 106), 0x112233u);
  w.StripPos = 500;
  w.StripStep();
  EXPECT_EQ(w.StripPos, 0);
}

TEST_F(RestoreTest, ClosingItWhileGivenUpEndsTheRunOnceWithSaving) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  GiveUp();
  screen->RestoreWindow->CloseWindow();
  EXPECT_TRUE(screen->RunEnded);
  EXPECT_TRUE(std::filesystem::exists(CourseFolder() / "temp.$$$"));
  EXPECT_EQ(std::filesystem::file_size(CourseFolder() / "temp.$$$"), SaveFile::kSize);
}

TEST_F(RestoreTest, ClosingItDuringAnAttestationGivesTheMarkOne) {
  Course({{"readall", ""}}, "_KURS");
  start.Exam = 1;
  ASSERT_EQ(Start(), std::nullopt);
  AttMark = 5;  // the mark of an earlier attestation
  GiveUp();
  screen->RestoreWindow->CloseWindow();
  EXPECT_TRUE(screen->RunEnded);
  EXPECT_EQ(AttMark, 1);
}

TEST_F(RestoreTest, ClosingItWhileTheScreenIsUpOnlyClosesIt) {
  Course({{"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  screen->RestoreWindow->CloseWindow();
  EXPECT_FALSE(screen->RunEnded);
  EXPECT_FALSE(std::filesystem::exists(CourseFolder() / "temp.$$$"));
}

// The student is in the middle of an element when another program takes the
// focus; whichever way the focus comes back, the element has the keyboard
// again and the keys typed after the return go on where the first ones left.
TEST_F(RestoreTest, TheElementThatHadTheKeyboardHasItAgain) {
  struct Element {
    const char* name;
    std::string lines;
    std::string tools;
    const char* before;
    const char* after;
    std::vector<std::string> answers;
    const char* text;
  } elements[] = {
      {"input field", "| readtext(f,100,100) | |\n| readall | |\n",
       "[textarea.sit]\nf:\n300,24,0,0,Arial Cyr,12,0,0,0,0\n<stop>\n", "type ab\n", "type cd\nkey RETURN\n",
       {"welcome,0,[0],-1,-1,key=D,keys=d,menu=,rnd=0,time=0,count=0"}, "abcd"},
      {"list", "| list(pics,100,100,1) | |\n| readall | |\n",
       "[list.sit]\npics:\nhl,NON,200,100,0,0,0,0,4,NON,0\nitem0,0,0,100,20,0,0,0,2\n"
       "item1,0,20,100,40,0,0,1,3\nitem2,0,40,100,60,0,0,2,4\nitem3,0,60,100,80,0,0,3,9\n",
       "key DOWN\n", "key DOWN\nkey RETURN\n", {"welcome,0,[0],-1,-1,key=RETURN,keys=\r,menu=03,rnd=0,time=1,count=0"},
       ""},
      {"menu", "| readmenu(main) | |\n| actmenu | |\n| readall | |\n",
       "[menu.sit]\nmain:\n0,0,0,Arial Cyr,8,0,0,0,0,128,255,255,255,192,192,192,0,0,0,0,0,0,128,128,128,3\n"
       "&Файл,1,3\n&Открыть,1,0\n=,0,0\nСохранить &как,1,0\n&Правка,1,2\nКопировать,1,0\nВставить,0,0\n&Вид,1,0\n",
       "key DOWN\nkey DOWN\n", "key DOWN\nkey RETURN\n",
       {"welcome,1,[0],-1,-1,key=RETURN,keys=\r,menu=0002,rnd=0,time=1,count=0"}, ""},
  };
  struct Return {
    const char* name;
    const char* events;
  } returns[] = {
      {"a click on the restore window", "focus back\nclick 150 150\n"},
      {"the window raised again", "focus back\n"},
  };
  for (const Element& e : elements) {
    for (const Return& r : returns) {
      SCOPED_TRACE(std::string(e.name) + ", " + r.name);
      Build("[script]\nframe welcome main 0 0\n" + e.lines + e.tools);
      Picture("hl", platform::Surface(200, 100, 0xFF0000));
      Picture("main", BarPicture());
      ASSERT_EQ(Start(), std::nullopt);
      headless->Play(std::string("wait 600\n") + e.before + "focus away\nwait 30\n");
      ASSERT_EQ(screen->Inactive, 1);
      headless->Play(std::string(r.events) + "wait 30\n");
      EXPECT_EQ(screen->Inactive, 0);
      EXPECT_TRUE(screen->IsShown());
      headless->Play(std::string(e.after) + "wait 600\n");
      EXPECT_EQ(platform::text::Utf8From1251(screen->Session->StrValues[kVarText].view()), e.text);
      EXPECT_EQ(Lines(), e.answers);
      screen.reset();
      platform::WindowSystem::Get().Reset();
      headless->GiveFocusBack();
    }
  }
}

// The task list and the owl lie over other programs: they go with the screen
// and come back with it, at their places.
TEST_F(RestoreTest, TheScreensPopupsGoWithItAndComeBack) {
  Build(
      "[script]\n"
      "frame welcome main 0 0\n"
      "| addtask(t1,100,50) | |\n"
      "| readall | |\n"
      "[task.sit]\n"
      "t1:\n"
      "План урока\n"
      "<color>\n"
      "<stop>\n");
  ASSERT_EQ(Start(), std::nullopt);
  headless->Wait(500);
  TTaskWind& list = *screen->TaskWindow;
  ASSERT_TRUE(list.IsShown());
  const platform::Rect at = list.GetWindowRect();
  ASSERT_EQ(at.left, 100);
  // A point of the list's black title strip, and one of the owl.
  const platform::Point title = list.ClientToScreen(platform::Point{1, 1});
  const platform::Point owl = screen->Sova->ClientToScreen(platform::Point{1, 1});
  platform::Surface shot = headless->Screenshot();
  EXPECT_EQ(shot.Pixel(title.x, title.y), 0x000000u);
  const uint32_t owl_pixel = shot.Pixel(owl.x, owl.y);
  EXPECT_NE(owl_pixel, platform::WindowSystem::Get().desktop_color);

  headless->Play("focus away\nwait 30\n");
  ASSERT_EQ(screen->Inactive, 1);
  EXPECT_FALSE(list.IsShown());
  EXPECT_FALSE(screen->Sova->IsShown());
  shot = headless->Screenshot();
  const uint32_t desktop = platform::WindowSystem::Get().desktop_color;
  for (int y = at.top; y < at.bottom; ++y)
    for (int x = at.left; x < at.right; ++x) ASSERT_EQ(shot.Pixel(x, y), desktop) << "task list at " << x << "," << y;
  EXPECT_EQ(shot.Pixel(owl.x, owl.y), desktop);
  EXPECT_TRUE(screen->RestoreWindow->IsShown());

  headless->Play("focus back\nclick 150 150\nwait 30\n");
  ASSERT_EQ(screen->Inactive, 0);
  EXPECT_TRUE(list.IsShown());
  EXPECT_EQ(list.GetWindowRect(), at);
  shot = headless->Screenshot();
  EXPECT_EQ(shot.Pixel(title.x, title.y), 0x000000u);
  EXPECT_EQ(shot.Pixel(owl.x, owl.y), owl_pixel);
}

}  // namespace
}  // namespace screen_test
