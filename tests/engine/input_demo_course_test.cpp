// The demo course's lesson on the headless display, with its own pictures,
// played step by step from demo/lesson.events: after each step the element's
// result in the session record and on the screen, at the end every line of
// the answer log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/task_window.h"
#include "engine/run/answer_line.h"
#include "platform/image/dib_reader.h"
#include "tests/engine/screen_fixture.h"
#include "tools/demoart/demo_pictures.h"

namespace screen_test {
namespace {

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(VELAN_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lesson's events cut into its steps: a comment line after events starts
// the next step (the comments at the top belong to the first).
std::vector<std::string> LessonSteps() {
  std::istringstream in(ReadSource("demo/lesson.events"));
  std::vector<std::string> steps(1);
  bool events_seen = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind('#', 0) == 0) {
      if (events_seen) steps.emplace_back();
      events_seen = false;
      continue;
    }
    events_seen = true;
    steps.back() += line + "\n";
  }
  return steps;
}

constexpr uint32_t kNavy = 0x000080;

// Whether any pixel of the rectangle has the colour.
bool Has(const platform::Surface& s, const platform::Rect& r, uint32_t colour) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (s.Pixel(x, y) == colour) return true;
  return false;
}

// The pixels of the rectangle in which two screens differ.
int Differences(const platform::Surface& a, const platform::Surface& b, const platform::Rect& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  return n;
}

class DemoCourseTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    platform::SetDoubleClickTime(500);
    ASSERT_EQ(coursebuild::BuildCourse(ReadSource("demo/demo.src"), CourseFolder()), "");
    std::string error;
    ASSERT_TRUE(demoart::WriteDemoArt(DataFolder().string(), &error)) << error;
  }
  std::string Var(int slot) { return platform::text::Utf8From1251(screen->Session->StrValues[slot].view()); }
  const SaveTextArea* Block(const std::string& label) {
    for (const SaveTextArea& a : screen->Session->TextAreas)
      if (!a.Free && a.Name.view() == label + ":\n") return &a;
    return nullptr;
  }
  // A matrix slot holds the extra picture of write(x,y,_name).
  bool SlotShows(const std::string& name) {
    for (const CadrArrayStruct& m : screen->Session->Matrices)
      if (m.Level >= 0 && m.File.view().find(name) != std::string_view::npos) return true;
    return false;
  }
  // The task list's labels in order, each with "+" while open and "-" when done.
  std::vector<std::string> Tasks() {
    std::vector<std::string> out;
    for (int i = 0; i < screen->Session->TaskCount; ++i) {
      const auto& t = screen->Session->Tasks[i];
      std::string name(t.Name.view());
      out.push_back(name.substr(0, name.find(':')) + (t.Open ? "+" : "-"));
    }
    return out;
  }
  std::vector<std::string> Lines() {
    const std::string all = ReadText(CourseFolder() / "answers.txt");
    std::vector<std::string> out;
    for (size_t at = 0; at + kAnswerLineSize <= all.size(); at += kAnswerLineSize) {
      const std::string cell = all.substr(at, kAnswerLineSize);
      out.push_back(platform::text::Utf8From1251(cell.substr(0, cell.find("\r\n"))));
    }
    return out;
  }
};

// The owl stands in the bottom-right corner of every frame: the desktop's
// clock must lie left of it, or the owl hides it.
TEST_F(DemoCourseTest, TheOwlCornerOfTheDesktopHoldsNoClock) {
  const platform::image::DibResult desk = platform::image::ReadDibFile((DataFolder() / "desk.bmp").string());
  ASSERT_TRUE(desk) << desk.error;
  EXPECT_FALSE(Has(*desk.picture, {756, 576, 800, 600}, 0x000000)) << "the clock's digits";
  EXPECT_TRUE(Has(*desk.picture, {680, 576, 756, 600}, 0x000000)) << "the clock's digits";
}

TEST_F(DemoCourseTest, TheLessonFromTheDesktopToTheSpreadsheet) {
  const std::vector<std::string> steps = LessonSteps();
  ASSERT_EQ(steps.size(), 13u);
  ASSERT_EQ(Start(), std::nullopt) << (boxes.empty() ? "" : platform::text::Utf8From1251(boxes[0]));
  headless->Wait(500);
  EXPECT_EQ(screen->MessageShown, 1) << "the welcome message";
  EXPECT_TRUE(SlotShows("hint1")) << "the note that says what to do";
  EXPECT_EQ(screen->Session->TaskQuota, 4);
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"l_start+"})) << "the plan of the lesson";
  EXPECT_TRUE(screen->TaskWindow->IsShown());
  EXPECT_EQ(screen->Session->TaskListRect.left, 606);
  EXPECT_EQ(screen->Session->TaskListRect.top, 330);

  headless->Play(steps[0]);  // beside the icon, then the icon
  EXPECT_EQ(screen->Session->CadrName, "editor");
  EXPECT_EQ(screen->TaskBoxShown, 1);
  EXPECT_FALSE(SlotShows("hint1"));
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"l_start-", "l_doc+"}));

  headless->Play(steps[1]);  // the title
  EXPECT_EQ(Var(kVarText), "Итоги недели");
  ASSERT_NE(Block("title"), nullptr);
  EXPECT_EQ(platform::text::Utf8From1251(Block("title")->Text.view()), "Итоги недели");
  EXPECT_EQ(screen->Session->InputState, 6) << "the deadline line waits to be selected";

  headless->Play(steps[2]);  // the line selected
  EXPECT_EQ(Var(kVarMenu), "0024");
  EXPECT_EQ(screen->Session->InputState, 0);
  // The selection stays on the screen once the button is up, as the editor
  // leaves it: the line in white on navy.
  ASSERT_NE(Block("selline"), nullptr);
  EXPECT_TRUE(Has(headless->Screenshot(), {40, 240, 200, 256}, kNavy)) << "the selected line";

  headless->Play(steps[3]);  // Формат, Шрифт, Полужирный
  EXPECT_EQ(Var(kVarMenu), "030001");
  EXPECT_NE(Block("boldline"), nullptr);
  EXPECT_TRUE(Has(headless->Screenshot(), {40, 240, 200, 256}, kNavy)) << "the bold line stays selected";

  // The table button, then the cell of row 2, column 3 (the lesson's step).
  ASSERT_EQ(steps[4], "click 124 58\nwait 1000\nmove 166 97\nwait 100\nclick 166 97\nwait 1000\n");
  const platform::Surface before = headless->Screenshot();
  const platform::Surface composed_before = screen->BackBuffer->surface();
  // The same events and times, with a pause on the caption bar.
  headless->Play("click 124 58\nwait 900\n");
  ASSERT_EQ(screen->Session->InputState, 9) << "the button table is open";
  // The grid of the picture: 4 columns, 3 rows, the caption bar under them
  // as high as a line of its text, and no row in it.
  EXPECT_EQ(screen->TableColumns, 4);
  EXPECT_EQ(screen->TableRows, 3);
  EXPECT_EQ(screen->TableCaption, (platform::Rect{1, 69, 95, 87}));
  // Nothing the student did not touch changes: the tool bar with the
  // formatting panel (whose window the table hides) looks as before; only
  // the hint of the button under the pointer has come up over the menu bar.
  EXPECT_EQ(Differences(before, headless->Screenshot(), {0, 42, 800, 70}), 0) << "the tool bar";
  EXPECT_EQ(Differences(before, headless->Screenshot(), {210, 70, 800, 600}), 0) << "the page right of the table";
  headless->Play("move 150 148\nwait 100\n");  // on the caption bar
  EXPECT_EQ(screen->TableCaptionText.view(), "Отмена"_cp1251);
  EXPECT_TRUE(Has(headless->Screenshot(), {113, 140, 207, 156}, 0x000000)) << "the caption's text";
  headless->Play("move 166 97\nwait 100\n");
  EXPECT_EQ(screen->TableCaptionText.view(), "2 x 3 Таблица"_cp1251);
  const platform::Surface open = headless->Screenshot();
  EXPECT_TRUE(Has(open, {113, 140, 207, 156}, 0x000000)) << "the caption's text";
  EXPECT_FALSE(Has(open, {113, 140, 207, 156}, kNavy)) << "no lit cell in the caption bar";
  EXPECT_TRUE(Has(open, {114, 72, 184, 112}, kNavy)) << "the block of 2 x 3 lit";
  headless->Play("click 166 97\nwait 1000\n");
  EXPECT_EQ(Var(kVarMenu), "0102");
  EXPECT_TRUE(SlotShows("doctable"));
  // The picture and its caption are gone without a trace, on the screen and
  // in the back buffer from which later frames are painted.
  EXPECT_EQ(Differences(before, headless->Screenshot(), {100, 60, 240, 200}), 0) << "the page under the table";
  EXPECT_EQ(Differences(composed_before, screen->BackBuffer->surface(), {100, 60, 240, 200}), 0)
      << "the page under the table";

  headless->Play(steps[5]);  // «По центру» of the formatting panel
  EXPECT_EQ(Var(kVarMenu), "05");
  EXPECT_EQ(screen->Session->Panels[0].States.view(), "000203") << "the button stays latched";
  EXPECT_EQ(Block("title"), nullptr);
  EXPECT_NE(Block("titlec"), nullptr) << "the title again, centred";

  headless->Play(steps[6]);  // the save button: the dialog with the folder list
  EXPECT_EQ(screen->Session->CadrName, "savedlg");
  EXPECT_EQ(screen->Session->InputState, 2);
  ASSERT_NE(Block("fname"), nullptr);
  EXPECT_EQ(platform::text::Utf8From1251(Block("fname")->Text.view()), "Итоги недели.txt");
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"l_start-", "l_doc-", "l_save+"}));

  headless->Play(steps[7]);  // the wrong folder, then «Отчёты»; the flight to the desktop
  EXPECT_EQ(screen->Session->CadrName, "saved");
  EXPECT_EQ(screen->Session->InputState, 3) << "the icon waits to be dragged";
  EXPECT_TRUE(SlotShows("docicon"));
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"l_start-", "l_doc-", "l_save-", "l_arch+"}));
  EXPECT_EQ(screen->Session->Panels[0].Free, 1) << "the editor's panel stays with the editor";

  headless->Play(steps[8]);  // the drag onto the folder
  EXPECT_FALSE(SlotShows("docicon")) << "the icon went into the folder";
  EXPECT_EQ(screen->MessageShown, 1) << "the message that leads to the spreadsheet";
  // The fifth task of a list of four slid the second out; the first stays.
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"l_start-", "l_save-", "l_arch-", "l_sheet+"}));

  headless->Play(steps[9]);  // «Пуск», «Программы», «Таблица»
  EXPECT_EQ(Var(kVarMenu), "0002");
  EXPECT_EQ(screen->Session->CadrName, "sheet");
  EXPECT_EQ(screen->Session->MenuName, "$start:\n");
  EXPECT_EQ(screen->Session->InputState, 5) << "the grid waits for a range";

  headless->Play(steps[10]);  // B2 to B6
  EXPECT_EQ(Var(kVarMenu), "0521");
  EXPECT_TRUE(SlotShows("hoursel")) << "the range stays selected";
  EXPECT_EQ(headless->Screenshot().Pixel(200, 170), kNavy) << "B3 in the selection";
  EXPECT_EQ(screen->Session->DragRect, (platform::Rect{157, 139, 231, 243})) << "the range with its margins";

  headless->Play(steps[11]);  // the arrow of «Автосумма», «Сумма»
  EXPECT_EQ(Var(kVarMenu), "00");
  EXPECT_EQ(screen->Session->MenuName, "^funcs:\n");
  ASSERT_NE(Block("total"), nullptr);
  EXPECT_EQ(platform::text::Utf8From1251(Block("total")->Text.view()), "18");
  ASSERT_NE(Block("formula"), nullptr);
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"l_start-", "l_save-", "l_arch-", "l_sheet-"}));
  EXPECT_EQ(screen->MessageShown, 1) << "the closing message";

  headless->Play(steps[12]);  // a click ends the lesson
  EXPECT_EQ(screen->RunEnded, 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "welcome,-1,[0],0,0,key=,keys=,menu=,rnd=0,time=0,count=0",
                         "welcome,12,[2],500,500,key=VOID,keys=,menu=,rnd=0,time=1,count=0",
                         "welcome,12,[2],70,140,key=VOID,keys=,menu=,rnd=0,time=1,count=1",
                         "editor,6,[1],200,98,key=VOID,keys=,menu=,rnd=0,time=1,count=0",
                         "editor,13,[0],-1,-1,key=RETURN,keys=и,menu=,rnd=0,time=1,count=0",
                         "editor,20,[1],34,246,key=VOID,keys=,menu=0024,rnd=0,time=2,count=0",
                         "bold,2,[1],160,30,key=VOID,keys=,menu=0024,rnd=0,time=0,count=0",
                         "bold,7,[1],275,60,key=VOID,keys=,menu=030001,rnd=0,time=3,count=0",
                         "bold,14,[1],124,58,key=VOID,keys=,menu=030001,rnd=0,time=0,count=0",
                         "bold,18,[1],166,97,key=VOID,keys=,menu=0102,rnd=0,time=2,count=0",
                         "bold,24,[0],361,58,key=VOID,keys=,menu=05,rnd=0,time=1,count=0",
                         "bold,33,[1],72,58,key=VOID,keys=,menu=05,rnd=0,time=1,count=0",
                         "savedlg,5,[1],400,330,key=VOID,keys=,menu=04,rnd=0,time=2,count=0",
                         "savedlg,5,[1],400,330,key=VOID,keys=,menu=05,rnd=0,time=2,count=1",
                         "saved,4,[1],320,220,key=VOID,keys=,menu=05,rnd=0,time=2,count=0",
                         "saved,16,[1],30,586,key=VOID,keys=,menu=05,rnd=0,time=0,count=0",
                         "saved,21,[1],200,533,key=VOID,keys=,menu=0002,rnd=0,time=3,count=0",
                         "sheet,1,[1],190,150,key=VOID,keys=,menu=0521,rnd=0,time=1,count=0",
                         "sheet,7,[1],142,58,key=VOID,keys=,menu=0521,rnd=0,time=1,count=0",
                         "sheet,11,[1],150,82,key=VOID,keys=,menu=00,rnd=0,time=1,count=0",
                         "sheet,21,[1],10,10,key=VOID,keys=,menu=00,rnd=0,time=2,count=0",
                     }));
}

// The save dialog after a wrong folder: «Отчёты» chosen, then «Сохранить»
// with quick clicks beside it that join it within the double-click time, so
// the step asks for «Сохранить» once more. By then the note on the wrong
// folder is gone, and where the closed list stood the frame shows the list
// with «Отчёты» chosen and its scroll bar, not the dialog's empty white box.
TEST_F(DemoCourseTest, TheSaveDialogAfterTheRightFolderShowsTheListAndNoNote) {
  const std::vector<std::string> steps = LessonSteps();
  ASSERT_EQ(Start(), std::nullopt);
  headless->Wait(500);
  for (int i = 0; i <= 6; ++i) headless->Play(steps[i]);
  ASSERT_EQ(screen->Session->CadrName, "savedlg");
  const std::string three_lines = "click 572 234\nwait 40\nclick 572 234\nwait 40\nclick 572 234\nwait 50\n";
  headless->Play(three_lines + "click 400 212\nwait 200\nclick 400 330\nwait 1500\n");
  EXPECT_EQ(Var(kVarMenu), "04") << "«Расписание»";
  EXPECT_EQ(screen->MessageShown, 1) << "the note on the wrong folder";
  ASSERT_EQ(screen->Session->InputState, 2) << "the list again";
  headless->Play(three_lines + "click 400 225\nwait 200\nclick 400 330\nwait 100\nclick 480 333\nwait 100\n"
                               "click 480 333\nwait 1500\n");
  EXPECT_EQ(Var(kVarMenu), "05") << "«Отчёты»";
  ASSERT_EQ(screen->Session->CadrName, "savedlg");
  EXPECT_EQ(screen->Session->CurLine, 11) << "the readall that waits for «Сохранить»";
  EXPECT_EQ(screen->TaskBoxShown, 1);
  EXPECT_EQ(screen->MessageShown, 0) << "the note on the wrong folder is gone";
  EXPECT_TRUE(SlotShows("savelist"));
  screen->UpdateWindow();
  const platform::Surface shown = headless->Screenshot();
  const platform::Rect list{300, 194, 564, 242};
  EXPECT_TRUE(Has(shown, {300, 218, 564, 230}, kNavy)) << "«Отчёты» chosen";
  EXPECT_TRUE(Has(shown, list, 0x000000)) << "the folders' names";
  EXPECT_TRUE(Has(shown, {564, 194, 580, 242}, 0xC0C0C0)) << "the scroll bar";
  EXPECT_EQ(Differences(shown, screen->BackBuffer->surface(), {300, 194, 580, 242}), 0);
  headless->Play("click 400 330\nwait 1500\n");
  EXPECT_EQ(screen->Session->CadrName, "saved");
}

}  // namespace
}  // namespace screen_test
