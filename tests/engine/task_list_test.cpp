// The task list and the task( box in whole runs on the headless screen: the
// window's own timers type, slide and grey on the virtual clock, and the
// interpreter goes on through screen timer 58.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/workplace_struct.h"
#include "controls/picture_window.h"
#include "controls/task_window.h"
#include "common/workplace_folders.h"
#include "platform/text/text_out.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

class TaskListTest : public RunTest {
 protected:
  void TearDown() override {
    WorkplaceFolder.Clear();
    RunTest::TearDown();
  }
  // A course from its source (UTF-8); the frame "welcome" shows the picture main.
  void Build(const std::string& source) { ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), ""); }
  int Int(const char* name) const {
    for (int i = 0; i <= screen->Session->IntCount; ++i)
      if (screen->Session->IntNames[i] == name) return screen->Session->IntValues[i];
    ADD_FAILURE() << "no variable " << name;
    return 0;
  }
  // Starts the run and lets the start-up and the first statements play out.
  std::optional<int> Run() {
    std::optional<int> code = Start();
    if (!code) headless->Wait(1000);
    return code;
  }
  TTaskWind& List() { return *screen->TaskWindow; }
  const platform::Surface& ListPixels() { return List().ListPicture->surface(); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < screen->Session->TaskCount; ++i) names.emplace_back(screen->Session->Tasks[i].Name.view());
    return names;
  }
  // The colours found in the band of row r of the list, x from x0 to x1.
  bool RowHas(int row, int x0, int x1, uint32_t colour) {
    const int rh = List().RowHeight, top = row * rh + List().TextTop;
    for (int y = top; y < top + rh && y < ListPixels().height; ++y)
      for (int x = x0; x < x1 && x < ListPixels().width; ++x)
        if (ListPixels().Pixel(x, y) == colour) return true;
    return false;
  }
  // The left edge of character j of a text in the list's font, for a task of depth d.
  int CharX(std::string_view text, size_t j, int depth) {
    return 8 + 10 * depth + 10 + platform::text::PrefixWidths(*List().ListPicture, text)[j];
  }
};

// Tasks of one line each: "t<i>:" with text "Task <i>".
std::string OneLineTasks(int count) {
  std::string s = "[task.sit]\n";
  for (int i = 0; i < count; ++i) s += "t" + std::to_string(i) + ":\nTask " + std::to_string(i) + "\n<color>\n<stop>\n";
  return s;
}

TEST_F(TaskListTest, TypeOutTakesOneTickACharacterAndResumesAfterTheLast) {
  struct Case {
    const char* name;
    const char* settings;
    bool typed;
  };
  for (const Case& c : {Case{"typed out", "000100000", true}, Case{"drawn at once", "000000000", false}}) {
    SCOPED_TRACE(c.name);
    start.Settings = c.settings;
    Build(
        "[script]\n"
        "frame welcome main 0 0\n"
        "| int done=0 | |\n"
        "| readall | tasks |\n"
        "frame tasks main 0 0\n"
        "| addtask(t1,100,50) | |\n"
        "| done=1 | |\n"
        "| readall | |\n"
        "[task.sit]\n"
        "t1:\n"
        "abcdefghijklmnopqrstuvwxyz0123\n"
        "<color>\n"
        "<stop>\n");
    ASSERT_FALSE(Run());
    headless->Click(5, 5);
    ASSERT_EQ(screen->Session->CadrName, "tasks");
    int typed_ticks = 0, last_pos = 0, ticks_after_last = -1;
    for (int tick = 0; tick < 60 && Int("done") == 0; ++tick) {
      headless->Wait(10);
      const int pos = List().TextPos;
      EXPECT_LE(pos - last_pos, c.typed ? 1 : 30) << "tick " << tick;
      if (pos > last_pos) ++typed_ticks;
      if (pos == 30 && ticks_after_last < 0) ticks_after_last = 0;
      else if (ticks_after_last >= 0) ++ticks_after_last;
      last_pos = pos;
      if (pos < 30) {
        EXPECT_EQ(Int("done"), 0) << "resumed before the last character";
      }
    }
    EXPECT_EQ(Int("done"), 1);
    EXPECT_EQ(typed_ticks, c.typed ? 30 : 1);
    EXPECT_LE(ticks_after_last, 2);
    const SaveFile& s = *screen->Session;
    EXPECT_EQ(s.TaskCount, 1);
    EXPECT_EQ(s.Tasks[0].Lines, 1);
    EXPECT_EQ(s.Tasks[0].Open, 1);
    EXPECT_EQ(s.TaskTitle, "Задание"_cp1251);
    // The window lies at the statement's point, as the record says.
    EXPECT_EQ(s.TaskListRect, List().GetWindowRect());
    EXPECT_EQ(s.TaskListRect.left, 100);
    EXPECT_EQ(s.TaskListRect.top, 50);
    EXPECT_EQ(s.TaskListRect.Height(), List().RowHeight + 27);
    EXPECT_TRUE(List().IsShown());
    EXPECT_TRUE(RowHas(0, CharX("abc", 0, 0), CharX("abc", 1, 0), ColorBlack));
    TearDown();
    SetUp();
  }
}

TEST_F(TaskListTest, ColourRunsColourTheirCharactersAndEndAtTheLineEnd) {
  Build(
      "[script]\n"
      "frame welcome main 0 0\n"
      "| addtask(t1,10,10,\"Мой список\") | |\n"
      "| readall | |\n"
      "[task.sit]\n"
      "t1:\n"
      "abcdefgh\n"
      "ijklmnop\n"
      "<color>\n"
      "255,0,0,0,3,5\n"
      "0,0,255,0,6,40\n"
      "<stop>\n");
  ASSERT_FALSE(Run());
  const SaveFile& s = *screen->Session;
  ASSERT_EQ(s.TaskCount, 1);
  EXPECT_EQ(s.TaskTitle, "Мой список"_cp1251);
  EXPECT_EQ(s.Tasks[0].Text, "abcdefgh\nijklmnop\n");
  EXPECT_EQ(s.Tasks[0].Lines, 2);
  ASSERT_EQ(s.ColourRunCount, 2);
  EXPECT_EQ(s.ColourRuns[0].Colour, 0x0000FFu);  // red in the low byte, as the record keeps it
  const std::string line = "abcdefgh";
  for (size_t j = 0; j < line.size(); ++j) {
    SCOPED_TRACE(j);
    const uint32_t want = j >= 3 && j <= 5 ? kRed : j >= 6 ? kBlue : ColorBlack;
    EXPECT_TRUE(RowHas(0, CharX(line, j, 0), CharX(line, j + 1, 0), want));
    for (uint32_t other : {kRed, kBlue, ColorBlack})
      if (other != want) {
        EXPECT_FALSE(RowHas(0, CharX(line, j, 0) + 1, CharX(line, j + 1, 0) - 1, other));
      }
  }
  // The blue run ended with its line: the second line is black.
  EXPECT_TRUE(RowHas(1, 18, 200, ColorBlack));
  EXPECT_FALSE(RowHas(1, 18, 200, kBlue));
  EXPECT_FALSE(RowHas(1, 18, 200, kRed));
  // The title strip carries the title in yellow.
  EXPECT_TRUE(RowHas(-1, 3, 100, ColorYellow));
}

// The depth rule: the algorithm (task 1's depth plus the open tasks from 1 to
// n - 1) holds. Its example's last step (depth 2 for task 4 after task 2 is
// done) miscounts: tasks 1 and 3 are still open, so task 4 gets 1 + 2 = 3.
TEST_F(TaskListTest, DepthIsTaskOnesDepthPlusTheOpenTasksBefore) {
  Build(
      "[script]\n"
      "frame welcome main 0 0\n"
      "| addtask(t0,10,10) | |\n"
      "| addtask(t1) | |\n"
      "| addtask(t2) | |\n"
      "| addtask(t3) | |\n"
      "| disable(t2) | |\n"
      "| addtask(t4) | |\n"
      "| readall | |\n" +
      OneLineTasks(5));
  ASSERT_FALSE(Run());
  const SaveFile& s = *screen->Session;
  ASSERT_EQ(s.TaskCount, 5);
  const int want[5] = {0, 1, 2, 3, 3};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.Tasks[i].Number, want[i]) << "task " << i;
  EXPECT_EQ(s.Tasks[2].Open, 0);
  // Each task is indented by its depth: its first character starts 10 pixels a level in.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const uint32_t ink = i == 2 ? ColorLtGray : ColorBlack;
    const int x = CharX("Task", 0, want[i]);
    EXPECT_FALSE(RowHas(i, 16, x, ink));
    EXPECT_TRUE(RowHas(i, x, x + 8, ink));
  }
}

TEST_F(TaskListTest, FullListSlidesTaskOneOutAndAddsTheNewTaskLast) {
  Build(
      "[script]\n"
      "frame welcome main 0 0\n"
      "| addtask(t0,10,10) | |\n"
      "| addtask(t1) | |\n"
      "| addtask(t2) | |\n"
      "| addtask(t3) | |\n"
      "| addtask(t4) | |\n"
      "| readall | more |\n"
      "frame more main 0 0\n"
      "| addtask(t5) | |\n"
      "| readall | |\n" +
      OneLineTasks(6));
  ASSERT_FALSE(Run());
  ASSERT_EQ(screen->Session->TaskCount, 5);
  const platform::Surface before = ListPixels();
  const int rh = List().RowHeight, top = List().TextTop;
  const platform::Rect window = List().GetWindowRect();
  headless->Click(700, 500);
  headless->Wait(500);
  const SaveFile& s = *screen->Session;
  EXPECT_EQ(Names(), (std::vector<std::string>{"t0:\n", "t2:\n", "t3:\n", "t4:\n", "t5:\n"}));
  EXPECT_EQ(s.Tasks[4].Text, "Task 5\n");
  EXPECT_EQ(s.CurLine, 1);  // the interpreter went on
  EXPECT_EQ(List().GetWindowRect().Height(), window.Height()) << "five rows as before";
  EXPECT_GE(List().GetWindowRect().Width(), window.Width()) << "never narrower";
  // Task 0 stays; the text of the rows below it moved up by task 1's row.
  for (int x = 0; x < 120; ++x) {
    for (int y = top; y < top + rh; ++y) ASSERT_EQ(ListPixels().Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
    for (int y = top + rh; y < top + 3 * rh; ++y)
      ASSERT_EQ(ListPixels().Pixel(x, y) == ColorBlack, before.Pixel(x, y + rh) == ColorBlack) << x << "," << y;
  }
  // The new task in the last row, at the depth the rule gives after the slide:
  // task 1's depth (that of t2 now) plus the three open tasks before it.
  EXPECT_EQ(s.Tasks[4].Number, 2 + 3);
  EXPECT_TRUE(RowHas(4, CharX("Task", 0, 5), CharX("Task", 4, 5), ColorBlack));
  EXPECT_FALSE(RowHas(4, 16, CharX("Task", 0, 5), ColorBlack));
}

// After a slide the tasks stand on their rows: a task greyed later is drawn
// over its black text exactly, and the resumed run draws the same picture.
TEST_F(TaskListTest, SlidRowsStayOnTheirRowsForGreyingAndResume) {
  Build(
      "[script]\n"
      "frame welcome main 0 0\n"
      "| qtask(3) | |\n"
      "| addtask(t0,10,10) | |\n"
      "| addtask(t1) | |\n"
      "| addtask(t2) | |\n"
      "| addtask(t3) | |\n"
      "| readall | done |\n"
      "frame done main 0 0\n"
      "| disable(t3) | |\n"
      "| readall | |\n"
      "[task.sit]\n"
      "t0:\nTask 0\n<color>\n<stop>\n"
      "t1:\nTask 1\n<color>\n<stop>\n"
      "t2:\nTask 2\n<color>\n0,0,255,0,0,3\n<stop>\n"
      "t3:\nTask 3\n<color>\n255,0,0,0,0,3\n<stop>\n");
  ASSERT_FALSE(Run());
  ASSERT_EQ(Names(), (std::vector<std::string>{"t0:\n", "t2:\n", "t3:\n"}));
  // The slid task keeps its colours, and the task added after the slide gets its own.
  EXPECT_TRUE(RowHas(1, 16, 200, kBlue));
  EXPECT_TRUE(RowHas(2, 16, 200, kRed));
  headless->Click(700, 500);
  headless->Wait(500);
  ASSERT_EQ(screen->Session->CadrName, "done");
  ASSERT_EQ(screen->Session->Tasks[2].Open, 0);
  EXPECT_TRUE(RowHas(2, 16, 200, ColorLtGray));
  EXPECT_FALSE(RowHas(2, 16, 200, ColorBlack)) << "no black edge left beside the grey text";
  EXPECT_TRUE(RowHas(1, 16, 200, ColorBlack));
  const platform::Surface live = ListPixels();
  ASSERT_TRUE(screen->SaveRunRecord());
  screen.reset();
  platform::WindowSystem::Get().Reset();
  start.StartMarker = "temp.$$$";
  ASSERT_FALSE(Run());
  ASSERT_EQ(ListPixels().width, live.width);
  ASSERT_EQ(ListPixels().height, live.height);
  for (int y = 0; y < live.height; ++y)
    for (int x = 0; x < live.width; ++x) ASSERT_EQ(ListPixels().Pixel(x, y), live.Pixel(x, y)) << x << "," << y;
}

// Ten tasks, a full table: the pending eleventh waits outside the table while
// the list slides, so nothing is written past it (the colour runs that follow
// the tasks in the record stay intact).
TEST_F(TaskListTest, QuotaTenWithAFullListKeepsTheRecordWhole) {
  std::string script =
      "[script]\n"
      "frame welcome main 0 0\n"
      "| qtask(10) | |\n"
      "| addtask(t0,10,10) | |\n";
  for (int i = 1; i <= 10; ++i) script += "| addtask(t" + std::to_string(i) + ") | |\n";
  script += "| readall | |\n";
  std::string tasks = "[task.sit]\n";
  for (int i = 0; i <= 10; ++i) {
    tasks += "t" + std::to_string(i) + ":\nTask " + std::to_string(i) + "\n<color>\n";
    tasks += std::to_string(i) + ",0,0,0,0,1\n<stop>\n";
  }
  Build(script + tasks);
  ASSERT_FALSE(Run());
  const SaveFile& s = *screen->Session;
  ASSERT_EQ(s.TaskCount, 10);
  EXPECT_EQ(s.TaskQuota, 10);
  EXPECT_EQ(s.Tasks[0].Name, "t0:\n");
  for (int i = 1; i < 10; ++i) EXPECT_EQ(s.Tasks[i].Name.view(), "t" + std::to_string(i + 1) + ":\n");
  ASSERT_EQ(s.ColourRunCount, 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const int task = i == 0 ? 0 : i + 1;  // the run of task 1 left with it
    EXPECT_EQ(s.ColourRuns[i].Colour, static_cast<uint32_t>(task));
    EXPECT_EQ(s.ColourRuns[i].Task, i);
    EXPECT_EQ(s.ColourRuns[i].First, 0);
    EXPECT_EQ(s.ColourRuns[i].Last, 1);
  }
}

// Colour runs beyond the list's twenty are cut, and the record after the run
// table (the widest text's width) keeps its value.
TEST_F(TaskListTest, RunsBeyondTheTableAreCut) {
  std::string runs;
  for (int i = 0; i < 15; ++i) runs += "255,0,0,0," + std::to_string(i) + "," + std::to_string(i) + "\n";
  Build(
      "[script]\n"
      "frame welcome main 0 0\n"
      "| addtask(a,10,10) | |\n"
      "| addtask(b) | |\n"
      "| readall | |\n"
      "[task.sit]\n"
      "a:\nabcdefghijklmnop\n<color>\n" + runs + "<stop>\n"
      "b:\nabcdefghijklmnop\n<color>\n" + runs + "<stop>\n");
  ASSERT_FALSE(Run());
  const SaveFile& s = *screen->Session;
  ASSERT_EQ(s.TaskCount, 2);
  EXPECT_EQ(s.ColourRunCount, 20);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(s.ColourRuns[i].Task, i < 15 ? 0 : 1) << i;
    EXPECT_EQ(s.ColourRuns[i].First, i < 15 ? i : i - 15) << i;
  }
  EXPECT_EQ(s.TaskTextWidth, platform::text::TextExtent(*List().ListPicture, "abcdefghijklmnop").cx);
}

TEST_F(TaskListTest, DisableGreysTheNamedOrTheLastOpenTask) {
  Build(
      "[script]\n"
      "frame welcome main 0 0\n"
      "| addtask(t0,10,10) | |\n"
      "| addtask(t1) | |\n"
      "| addtask(t2) | |\n"
      "| disable(t1) | |\n"
      "| disable(nothing) | |\n"
      "| disable() | |\n"
      "| int done=1 | |\n"
      "| readall | |\n" +
      OneLineTasks(3));
  ASSERT_FALSE(Run());
  EXPECT_EQ(Int("done"), 1) << "a name that matches no open task lets the script go on";
  const SaveFile& s = *screen->Session;
  EXPECT_EQ(s.Tasks[0].Open, 1);
  EXPECT_EQ(s.Tasks[1].Open, 0);
  EXPECT_EQ(s.Tasks[2].Open, 0);
  for (int row = 1; row <= 2; ++row) {
    EXPECT_TRUE(RowHas(row, 16, 200, ColorLtGray)) << row;
    EXPECT_FALSE(RowHas(row, 0, 200, ColorBlack)) << row;
  }
  // The pointer went to the last open task before them.
  EXPECT_TRUE(RowHas(0, 8, 16, ColorBlack));
  EXPECT_EQ(List().TickPoint, (platform::Point{8, List().TextTop + 3}));
}

TEST_F(TaskListTest, SameTaskTwiceAddsNothingAndEachShownTaskIsCountedInJDat) {
  WorkplaceFolder = platform::file::WindowsPathOf(temp.path().string()) + "\\";
  WorkplaceStruct record;
  record.tasks_shown = 255;
  record.status = 2;
  const WorkplaceBytes bytes = EncodeWorkplace(record);
  WriteFile(temp.path() / "j.dat", std::vector<uint8_t>(bytes.begin(), bytes.end()));
  Build(
      "[script]\n"
      "frame welcome main 0 0\n"
      "| addtask(t0,10,10) | |\n"
      "| addtask(t1) | |\n"
      "| addtask(t1) | |\n"
      "| disable() | |\n"
      "| readall | |\n" +
      OneLineTasks(2));
  ASSERT_FALSE(Run());
  EXPECT_EQ(screen->Session->TaskCount, 2);
  const std::string after = ReadText(temp.path() / "j.dat");
  ASSERT_EQ(after.size(), workplace_layout::kSize);
  std::string expected(bytes.begin(), bytes.end());
  expected[workplace_layout::kTasksShown] = 1;  // 255 + 2, modulo 256
  EXPECT_EQ(after, expected);
}

TEST_F(TaskListTest, TextsOfEarlierTasksAndLongLinesStayOutOfTheTask) {
  const std::string long_line(200, 'x');
  Build(
      "[script]\n"
      "frame welcome main 0 0\n"
      "| addtask(a,10,10) | |\n"
      "| delmessage(menu) | |\n"
      "| addtask(b,10,10) | |\n"
      "| readall | |\n"
      "[task.sit]\n"
      "a:\n" + long_line + "\n<color>\n<stop>\n"
      "b:\nshort\n<color>\n<stop>\n");
  ASSERT_FALSE(Run());
  const SaveFile& s = *screen->Session;
  ASSERT_EQ(s.TaskCount, 1);
  EXPECT_EQ(s.Tasks[0].Text, "short\n");
}

TEST_F(TaskListTest, LongTaskTextIsCutToItsFieldWithItsLineEnd) {
  const std::string long_line(200, 'x');
  Build(
      "[script]\n"
      "frame welcome main 0 0\n"
      "| addtask(a,10,10) | |\n"
      "| readall | |\n"
      "[task.sit]\n"
      "a:\n" + long_line + "\nsecond\n<color>\n<stop>\n");
  ASSERT_FALSE(Run());
  const SaveFile& s = *screen->Session;
  ASSERT_EQ(s.TaskCount, 1);
  EXPECT_EQ(s.Tasks[0].Text.view(), std::string(126, 'x') + "\n");
  EXPECT_EQ(s.Tasks[0].Lines, 1);
}

TEST_F(TaskListTest, TaskBoxGeometryRunsAndReplacement) {
  Build(
      "[script]\n"
      "frame welcome main 0 0\n"
      "| task(b1,100,200) | |\n"
      "| task(b1,120,220) | |\n"
      "| readall | next |\n"
      "frame next main 0 0\n"
      "| readall | |\n"
      "[task.sit]\n"
      "b1:\n"
      "first line\n"
      "the second line\n"
      "<color>\n"
      "255,0,0,1,2,4\n"
      "<stop>\n");
  ASSERT_FALSE(Run());
  const SaveFile& s = *screen->Session;
  platform::DeviceContext font_dc(1, 1);
  screen->MakeFont(font_dc, "Arial Cyr", 10, false, false, false);
  const int w = platform::text::TextExtent(font_dc, "the second line").cx + 20;
  const int h = 2 * platform::text::TextExtent(font_dc, "").cy + 10;
  EXPECT_EQ(s.TaskBoxRect, (platform::Rect{120, 220, 120 + w, 220 + h}));
  EXPECT_EQ(s.TaskBoxName, "b1:\n");
  EXPECT_EQ(screen->TaskBoxShown, 1);
  int boxes = 0;
  for (platform::Window* c : screen->Children()) boxes += std::string_view(c->GetClassName()) == "TMatrWind";
  EXPECT_EQ(boxes, 1) << "the second task( replaced the first box";
  ASSERT_NE(screen->TaskBoxWindow, nullptr);
  EXPECT_EQ(screen->TaskBoxWindow->GetWindowRect(), s.TaskBoxRect);
  const platform::Surface& box = static_cast<TMatrWind*>(screen->TaskBoxWindow)->PictureDC->surface();
  const int lh = platform::text::TextExtent(font_dc, "").cy;
  const std::vector<int> left = platform::text::PrefixWidths(font_dc, "the second line");
  auto has = [&](int line, size_t j, uint32_t colour) {
    for (int y = 5 + line * lh; y < 5 + (line + 1) * lh; ++y)
      for (int x = 10 + left[j] + 1; x < 10 + left[j + 1] - 1; ++x)
        if (box.Pixel(x, y) == colour) return true;
    return false;
  };
  for (size_t j = 0; j < 7; ++j) {
    SCOPED_TRACE(j);
    if (j != 3) {  // the blank has no ink
      EXPECT_EQ(has(1, j, kRed), j >= 2 && j <= 4);
      EXPECT_EQ(has(1, j, ColorBlack), j < 2 || j > 4);
    }
  }
  EXPECT_EQ(box.Pixel(0, 0), ColorLtGray);  // the raised frame
  EXPECT_EQ(box.Pixel(2, 5), ColorLtGray);  // the inner rectangle

  headless->Click(5, 5);  // a frame transition closes the box
  EXPECT_EQ(s.CadrName, "next");
  EXPECT_EQ(screen->TaskBoxShown, 0);
  EXPECT_EQ(screen->TaskBoxWindow, nullptr);
  EXPECT_TRUE(s.TaskBoxName.empty());
}

// A run saved with a task box and a task list resumes with both, drawn alike.
TEST_F(TaskListTest, ResumedRunShowsTheBoxAndTheListAgain) {
  Build(
      "[script]\n"
      "frame welcome main 0 0\n"
      "| task(b1,300,300) | |\n"
      "| addtask(t0,10,10,\"Список\") | |\n"
      "| addtask(t1) | |\n"
      "| addtask(t2) | |\n"
      "| disable(t2) | |\n"
      "| readall | |\n"
      "[task.sit]\n"
      "b1:\nbox text\n<color>\n<stop>\n"
      "t0:\nTask 0\n<color>\n255,0,0,0,1,2\n<stop>\n"
      "t1:\nTask 1\nsecond line\n<color>\n0,0,255,1,0,3\n<stop>\n"
      "t2:\nTask 2\n<color>\n<stop>\n");
  ASSERT_FALSE(Run());
  const platform::Surface list = ListPixels();
  const platform::Rect list_rect = screen->Session->TaskListRect;
  const platform::Surface box = static_cast<TMatrWind*>(screen->TaskBoxWindow)->PictureDC->surface();
  ASSERT_TRUE(screen->SaveRunRecord());
  screen.reset();
  platform::WindowSystem::Get().Reset();
  start.StartMarker = "temp.$$$";
  ASSERT_FALSE(Run());
  EXPECT_EQ(screen->Session->TaskListRect, list_rect);
  EXPECT_TRUE(List().IsShown());
  EXPECT_EQ(List().GetWindowRect(), list_rect);
  ASSERT_EQ(ListPixels().width, list.width);
  ASSERT_EQ(ListPixels().height, list.height);
  EXPECT_TRUE(ListPixels().pixels == list.pixels) << "the list drawn again as it was";
  ASSERT_NE(screen->TaskBoxWindow, nullptr);
  EXPECT_EQ(screen->TaskBoxShown, 1);
  EXPECT_TRUE(static_cast<TMatrWind*>(screen->TaskBoxWindow)->PictureDC->surface().pixels == box.pixels);
}

}  // namespace
}  // namespace screen_test
