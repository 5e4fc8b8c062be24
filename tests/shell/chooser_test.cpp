// The course chooser: the description of the selected course from its
// "welcome" frame, the frame counts of the properties, the display colours
// that the main window samples as it is made, the autostart countdown and
// what the chooser does with input that reaches it while a run is up.
#include <functional>
#include <ostream>

#include "common/display_colors.h"
#include "in_process_fixture.h"
#include "platform/file/file_layer.h"
#include "platform/input/virtual_keys.h"
#include "shell/course_description.h"
#include "shell/curs_dialog.h"
#include "shell/sova_wel.h"
#include "tools/coursebuild/course_builder.h"

namespace velan_testing {
namespace {

class ChooserTest : public InProcessFixture {
 public:
  // DEMO2 becomes a course whose welcome frame describes it in two lines.
  void DescribeSecondCourse() {
    const fs::path out = root_ / "DESC";
    ASSERT_EQ(coursebuild::BuildCourse("[script]\nframe welcome desk\n| :descript 02 | |\n| :Первая строка | |\n"
                                       "| :Вторая строка | |\n| end | |\nframe other desk\n| end | |\n"
                                       "[pictures]\ndesk.bmp\n",
                                       out),
              "");
    fs::copy_file(out / "DESC.ips", program_ / "DEMO2" / "DEMO2.ips", fs::copy_options::overwrite_existing);
    fs::copy_file(out / "DESC.tps", program_ / "DEMO2" / "DEMO2.tps", fs::copy_options::overwrite_existing);
  }
  std::vector<std::string> DescriptionShown() {
    std::vector<std::string> lines;
    platform::TListBox* box = MainWindow()->Chooser->Description;
    for (int i = 0; i < box->GetCount(); ++i) lines.push_back(box->GetString(i));
    return lines;
  }
};

// The description lines of the demo course's "welcome" frame.
const std::vector<std::string> kDemoDescription = {
    "Урок в текстовом редакторе"_cp1251, "и в электронной таблице -"_cp1251, "заголовок, выделение, меню,"_cp1251,
    "таблица, сохранение, архив"_cp1251, "и сумма ячеек."_cp1251};

TEST_F(ChooserTest, DescriptionOfTheSelectedCourse) {
  tree_.settings = "011111000";
  WriteTree();
  DescribeSecondCourse();
  Start();
  screen_->Play("wait 100\n");
  EXPECT_EQ(DescriptionShown(), kDemoDescription);
  // An arrow key selects the second course; its description follows after a double-click time.
  screen_->Play("key RIGHT\nwait 600\n");
  EXPECT_EQ(DescriptionShown(), (std::vector<std::string>{"Первая строка"_cp1251, "Вторая строка"_cp1251}));
  EXPECT_EQ(StatusText(), "Нажмите Enter для запуска курса Демо"_cp1251);
}

TEST_F(ChooserTest, ACourseWithoutDescriptionLines) {
  tree_.settings = "011111000";
  WriteTree();
  const fs::path out = root_ / "PLAIN";
  ASSERT_EQ(coursebuild::BuildCourse("[script]\nframe welcome desk\n| end | |\n[pictures]\ndesk.bmp\n", out), "");
  fs::copy_file(out / "PLAIN.ips", program_ / "DEMO2" / "DEMO2.ips", fs::copy_options::overwrite_existing);
  fs::copy_file(out / "PLAIN.tps", program_ / "DEMO2" / "DEMO2.tps", fs::copy_options::overwrite_existing);
  Start();
  screen_->Play("wait 100\nkey RIGHT\nwait 600\n");
  EXPECT_EQ(DescriptionShown(), std::vector<std::string>{"Сведения отсутствуют"_cp1251});
}

TEST_F(ChooserTest, DescriptionReaderAndFrameCounts) {
  WriteTree();
  DescribeSecondCourse();
  const std::string base = platform::file::WindowsPathOf((program_ / "DEMO2" / "DEMO2").string());
  auto lines = ReadCourseDescription(base + ".ips", base + ".tps");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"Первая строка"_cp1251, "Вторая строка"_cp1251}));
  EXPECT_EQ(CountLiveFrames(base + ".ips"), 2);
  const std::string demo = platform::file::WindowsPathOf((program_ / "DEMO" / "DEMO").string());
  EXPECT_EQ(ReadCourseDescription(demo + ".ips", demo + ".tps"), kDemoDescription);
  EXPECT_EQ(CountLiveFrames(demo + ".ips"), 6);
  // The attestation script's "welcome" starts with no ":descript" line.
  const std::string exam = platform::file::WindowsPathOf((program_ / "DEMO" / "_DEM").string());
  EXPECT_EQ(CountLiveFrames(exam + ".ips"), 3);
  EXPECT_FALSE(ReadCourseDescription(exam + ".ips", exam + ".tps")) << "no \":descript\" line";
  EXPECT_EQ(CountLiveFrames(demo + "X.ips"), 0);
  EXPECT_FALSE(ReadCourseDescription(demo + "X.ips", demo + ".tps"));
}

// Each colour from its own point of the 16-colour bitmap: a point taken from
// another place gives another of the standard colours.
TEST_F(ChooserTest, MainWindowSamplesTheDisplayColours) {
  for (uint32_t* c : {&ColorBlack, &ColorGray, &ColorLtGray, &ColorWhite, &ColorYellow, &ColorRed, &ColorNavy}) *c = 1;
  WriteTree();
  Start();
  EXPECT_EQ(ColorBlack, 0x000000u);
  EXPECT_EQ(ColorGray, 0x808080u);
  EXPECT_EQ(ColorLtGray, 0xC0C0C0u);
  EXPECT_EQ(ColorWhite, 0xFFFFFFu);
  EXPECT_EQ(ColorYellow, 0xFFFF00u);
  EXPECT_EQ(ColorRed, 0xFF0000u);
  EXPECT_EQ(ColorNavy, 0x000080u);
}

// The owl rests 30 to 60 s after the start, then a bulge sweeps across it and
// the picture is whole again.
TEST_F(ChooserTest, OwlSweepsAfterItsRest) {
  tree_.settings = "011111000";
  WriteTree();
  Start();
  screen_->Play("wait 100\n");
  TSovaWel* owl = MainWindow()->Chooser->Owl;
  ASSERT_NE(owl, nullptr);
  auto picture = [](const platform::DeviceContext& dc) { return dc.surface(); };
  int first_sweep_ms = -1;
  bool changed = false;
  for (int t = 100; t < 62000; t += 100) {
    screen_->Play("wait 100\n");
    if (owl->Animating && first_sweep_ms < 0) first_sweep_ms = t;
    if (owl->Animating && !(picture(*owl->ShownPicture) == picture(*owl->FramePicture))) changed = true;
  }
  EXPECT_GE(first_sweep_ms, 29900);
  EXPECT_LE(first_sweep_ms, 60100);
  EXPECT_TRUE(changed) << "the sweep lifts the picture";
}

// A click beside the courses starts the countdown; Down and Enter start the
// lesson before it ends. The start switches the countdown off: the lesson
// ends after 34 s, and at the countdown's 42 s nothing starts again.
TEST_F(ChooserTest, RunStartSwitchesTheCountdownOff) {
  tree_.settings = "011111000";
  WriteTree();
  Start();
  screen_->Play("wait 100\nclick 560 380\nwait 2100\n");
  EXPECT_EQ(StatusText(), "Автозапуск курса Демо: 19"_cp1251);
  std::string status_in_the_run;
  LookAt(5000, [&] {
    EXPECT_EQ(ScrnActive, 1);
    status_in_the_run = StatusText();
  });
  screen_->Play("key DOWN\nkey RETURN\n" + kDemoRun + "wait 30000\n");
  EXPECT_TRUE(look_->done);
  EXPECT_EQ(status_in_the_run, "Нажмите Enter для запуска курса Демо"_cp1251);
  EXPECT_EQ(ScrnActive, 0) << "no run after the lesson";
  EXPECT_EQ(MainWindow()->Chooser->List->AutoStartOn, 0);
  EXPECT_EQ(StatusText(), "Нажмите Enter для запуска курса Демо"_cp1251);
  EXPECT_EQ(JDat().entry_count, 1);
  EXPECT_EQ(ReadHost(program_ / "DEMO" / "answers.txt").size(), kDemoRunLines * 128);
  EXPECT_TRUE(screen_->MessageBoxes().empty());
}

// A click that selects another course names it in the status bar, whether
// the countdown ran or not, and Enter then starts that course.
struct ClickOnAnotherCourse {
  const char* name;
  const char* before;         // events before the click on the second course
  const char* status_before;  // UTF-8
};

void PrintTo(const ClickOnAnotherCourse& c, std::ostream* os) { *os << c.name; }

class ClickOnAnotherCourseTest : public ChooserTest, public ::testing::WithParamInterface<ClickOnAnotherCourse> {};

TEST_P(ClickOnAnotherCourseTest, NamesItInTheStatusBar) {
  const ClickOnAnotherCourse& c = GetParam();
  tree_.settings = "011111000";
  WriteTree();
  Start();
  screen_->Play(std::string("wait 100\n") + c.before);
  EXPECT_EQ(StatusText(), platform::text::Cp1251FromUtf8(c.status_before));
  TListKurs& list = *MainWindow()->Chooser->List;
  const platform::Rect cell = list.GetItemRect(1);
  const platform::Point at = list.ClientToScreen(platform::Point{(cell.left + cell.right) / 2, cell.top + 18});
  screen_->Play("click " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nwait 600\n");
  EXPECT_EQ(list.GetSelIndex(), 1);
  EXPECT_EQ(list.AutoStartOn, 0);
  EXPECT_EQ(StatusText(), "Нажмите Enter для запуска курса Второй"_cp1251);
  screen_->Play("key RETURN\n" + kDemoRun + "wait 2000\n");
  EXPECT_EQ(ScrnActive, 0);
  EXPECT_EQ(ReadHost(program_ / "DEMO2" / "answers.txt").size(), kDemoRunLines * 128);
  EXPECT_FALSE(fs::exists(program_ / "DEMO" / "answers.txt"));
  EXPECT_TRUE(screen_->MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Before, ClickOnAnotherCourseTest,
    ::testing::Values(ClickOnAnotherCourse{"CountdownOff", "", "Нажмите Enter для запуска курса Демо"},
                      ClickOnAnotherCourse{"CountdownOn", "click 560 380\nwait 2100\n", "Автозапуск курса Демо: 19"}),
    [](const ::testing::TestParamInfo<ClickOnAnotherCourse>& info) { return std::string(info.param.name); });

// What reaches the shell while a lesson runs, from a message that was on its
// way before the start (a click, a key, a command of the menu or the tool
// bar).
struct DeedDuringARun {
  const char* name;
  std::function<void(TMainWind&)> deed;
};

void PrintTo(const DeedDuringARun& d, std::ostream* os) { *os << d.name; }

void Send(platform::Window& w, platform::MessageId id, platform::Point p, int param = 0) {
  platform::Message m(id, param);
  m.point = p;
  w.SendMessage(m);
}

// The list takes the focus as a click gives it; the lesson's next click
// would give it back to the screen.
void ClickList(TMainWind& main, platform::MessageId id, platform::Point p) {
  Send(*main.Chooser->List, id, p);
  Send(*main.Chooser->List, platform::MessageId::LButtonUp, p);
  if (CurScrnWindow) CurScrnWindow->SetFocus();
}

// The middle of the first course's icon.
platform::Point OnTheFirstCourse(TMainWind& main) {
  const platform::Rect cell = main.Chooser->List->GetItemRect(0);
  return {(cell.left + cell.right) / 2, cell.top + 18};
}

class StartDuringARunTest : public ChooserTest, public ::testing::WithParamInterface<DeedDuringARun> {};

// None of them starts a run, opens the popup menu or the countdown, or says a
// word: the lesson goes on and ends as it would have, and nothing starts
// after it.
TEST_P(StartDuringARunTest, StartsNothing) {
  tree_.settings = "011111000";
  WriteTree();
  Start();
  screen_->Play("wait 100\n");
  TScrnWindow* lesson = nullptr;
  LookAt(3000, [&] {
    ASSERT_EQ(ScrnActive, 1);
    lesson = CurScrnWindow;
    GetParam().deed(*MainWindow());
  });
  ClockWindow later(10000, [&] {
    EXPECT_EQ(ScrnActive, 1);
    EXPECT_EQ(CurScrnWindow, lesson) << "the same screen";
    EXPECT_EQ(MainWindow()->Chooser->List->AutoStartOn, 0);
    EXPECT_EQ(StatusText(), "Нажмите Enter для запуска курса Демо"_cp1251);
  });
  later.Create();
  screen_->Play("key RETURN\n" + DemoRunPausedBeforeTheEditor(12000) + "wait 15000\n");
  ASSERT_TRUE(look_->done);
  ASSERT_TRUE(later.done);
  EXPECT_EQ(ScrnActive, 0);
  EXPECT_EQ(JDat().entry_count, 1);
  EXPECT_EQ(ReadHost(program_ / "DEMO" / "answers.txt").size(), kDemoRunLines * 128);
  for (const platform::ShownMessageBox& b : screen_->MessageBoxes())
    ADD_FAILURE() << platform::text::Utf8From1251(b.title) << ": " << platform::text::Utf8From1251(b.text);
}

INSTANTIATE_TEST_SUITE_P(
    Deeds, StartDuringARunTest,
    ::testing::Values(
        DeedDuringARun{"New", [](TMainWind& m) { m.SendMessage(platform::MessageId::Command, 101); }},
        DeedDuringARun{"Resume", [](TMainWind& m) { m.SendMessage(platform::MessageId::Command, 102); }},
        DeedDuringARun{"Attestation", [](TMainWind& m) { m.SendMessage(platform::MessageId::Command, 303); }},
        DeedDuringARun{"ErrorReview", [](TMainWind& m) { m.SendMessage(platform::MessageId::Command, 105); }},
        DeedDuringARun{"EnterInTheList",
                       [](TMainWind& m) {
                         m.Chooser->List->SendMessage(platform::MessageId::KeyDown, platform::key::kReturn, 1);
                       }},
        DeedDuringARun{"DoubleClickOnACourse",
                       [](TMainWind& m) { ClickList(m, platform::MessageId::LButtonDblClk, OnTheFirstCourse(m)); }},
        DeedDuringARun{"ClickOnTheCurrentCourse",
                       [](TMainWind& m) { ClickList(m, platform::MessageId::LButtonDown, OnTheFirstCourse(m)); }},
        DeedDuringARun{"ClickBesideTheCourses",
                       [](TMainWind& m) {
                         const platform::Rect r = m.Chooser->List->GetClientRect();
                         ClickList(m, platform::MessageId::LButtonDown, {r.right - 4, r.bottom - 4});
                       }},
        DeedDuringARun{"RightClickOnACourse",
                       [](TMainWind& m) {
                         Send(*m.Chooser->List, platform::MessageId::RButtonDown, OnTheFirstCourse(m));
                         if (CurScrnWindow) CurScrnWindow->SetFocus();
                       }}),
    [](const ::testing::TestParamInfo<DeedDuringARun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velan_testing
