// A run saved at a wait and resumed on a new screen: the record comes back,
// the waiting element is rebuilt, and the run goes on by the waiting line's
// transition when the student answers.
#include <fstream>

#include "engine/run/answer_line.h"
#include "engine_fixture.h"
#include "platform/headless/headless_screen.h"
#include "platform/input/input_router.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace enginetest {
namespace {

constexpr const char* kCourse =
    "[script]\n"
    "frame welcome\n"
    "| int n=5 | |\n"
    "| readall | kadr2 |\n"
    "frame kadr2\n"
    "| n=n+1 | |\n"
    "| settimer(3000,1) | +again |\n"
    "| n=n*10 | |\n"
    "| readall | |\n"
    "[region.sit]\n"
    "box:\n"
    "4,10,10,50,10,50,40,10,40\n";

class ResumeRunTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::HeadlessScreen::Install().echo_message_boxes = false;
  }
  bool Armed(int id, int period) {
    for (const auto& t : screen_->ArmedTimers)
      if (t.id == id && t.period_ms == period) return true;
    return false;
  }
  // Interrupts the running screen and resumes its record on a new one.
  TScrnWindow& SaveAndResume() {
    EXPECT_TRUE(screen_->SaveRunRecord());
    TScrnWindow& r = Screen();
    CreateWindow();
    r.StartMarker = "temp.$$$";
    EXPECT_TRUE(r.LoadSavedState());
    r.RestoreFrameState();
    EXPECT_TRUE(Armed(602, 200));
    EXPECT_EQ(r.InputBlocked, 1);
    platform::HeadlessScreen::Current()->Wait(200);  // timer 602 reopens input
    EXPECT_EQ(r.InputBlocked, 0);
    return r;
  }
  // A resumed wait detects double clicks: the click completes on timer 601.
  void Click(int x, int y) {
    screen_->EvLButtonDown({x, y});
    screen_->EvLButtonUp({x, y});
    if (screen_->DblClickTimer) platform::HeadlessScreen::Current()->Wait(platform::GetDoubleClickTime() + 1);
  }
};

TEST_F(ResumeRunTest, ReadallAndSetTimerWaitsGoOnByTheirTransitions) {
  TScrnWindow& w = Start(kCourse);
  ASSERT_EQ(w.Session->CurLine, 1);
  TScrnWindow& r = SaveAndResume();
  EXPECT_EQ(r.Session->CadrName, "welcome");
  EXPECT_EQ(r.Statement, "readall");
  Click(5, 5);
  EXPECT_EQ(r.Session->CadrName, "kadr2");  // the waiting line's transition
  EXPECT_EQ(Int("n"), 6);
  EXPECT_EQ(r.Session->CurLine, 1);

  TScrnWindow& again = SaveAndResume();
  EXPECT_EQ(again.Session->CadrName, "kadr2");
  Click(7, 7);  // the settimer( wait is answered by a click
  EXPECT_EQ(Int("n"), 60);
  EXPECT_EQ(again.Session->CurLine, 3);
}

TEST_F(ResumeRunTest, AStepEndedByAKeyAloneHasNoClickPoint) {
  Start(kCourse);
  TScrnWindow& r = SaveAndResume();
  ASSERT_TRUE(r.OpenAnswerLog(true));
  r.EvKeyDown(65);
  r.EvKeyUp(65);
  platform::HeadlessScreen::Current()->Wait(platform::GetDoubleClickTime() + 1);
  EXPECT_EQ(r.Session->CadrName, "kadr2");
  r.CloseAnswerLog();
  std::ifstream in(course_dir_ / "answers.txt", std::ios::binary);
  std::string line((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(line.size(), kAnswerLineSize);
  EXPECT_EQ(line.substr(0, line.find('\0')), "welcome,1,[0],-1,-1,key=A,keys=,menu=,rnd=0,time=0,count=0\r\n");
}

TEST_F(ResumeRunTest, LiteralHotRegionsDoNotComeBack) {
  TScrnWindow& w = Start(kCourse);
  SaveFile& s = *w.Session;
  s.HotRegions[0].Free = 0;
  s.HotRegions[0].Cursor = 2;
  s.HotRegions[0].Name = "(100,100,200,200)";  // a literal shape, cut to its field
  s.HotRegions[1].Free = 0;
  s.HotRegions[1].Cursor = 3;
  s.HotRegions[1].Name = "box";
  EXPECT_EQ(s.HotRegions[0].Name, "(100,100,200,2");
  TScrnWindow& r = SaveAndResume();
  EXPECT_EQ(r.Session->HotRegions[0].Free, 1);
  EXPECT_EQ(r.Session->HotRegions[1].Free, 0);
  EXPECT_EQ(r.RunEnded, 0);
  Click(5, 5);
  EXPECT_EQ(r.Session->CadrName, "kadr2");
}

TEST_F(ResumeRunTest, RefusedRecordIsReportedInABox) {
  BuildCourse(kCourse);
  TScrnWindow& r = Screen();
  r.StartMarker = "temp.$$$";
  EXPECT_FALSE(r.LoadSavedState());
  EXPECT_EQ(r.ResumeRefused, 1);
  const auto& boxes = platform::HeadlessScreen::Current()->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Нет сохранённого обучения по этому курсу"_cp1251);
  EXPECT_EQ(boxes[0].title, "Ошибка"_cp1251);
}

}  // namespace
}  // namespace enginetest
