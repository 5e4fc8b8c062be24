// The demo course run through the input routing from its first frame to its
// end, wrong answers included; the answer log tells every step.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/run/answer_line.h"
#include "engine_fixture.h"
#include "platform/headless/headless_screen.h"
#include "platform/input/input_router.h"

namespace enginetest {
namespace {

class DemoCourseTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::HeadlessScreen::Install().echo_message_boxes = false;
    platform::SetDoubleClickTime(500);
  }
  bool Armed(int id) {
    for (const auto& t : screen_->ArmedTimers)
      if (t.id == id) return true;
    return false;
  }
  int Period(int id) {
    for (const auto& t : screen_->ArmedTimers)
      if (t.id == id) return t.period_ms;
    return -1;
  }
  // The clock runs out a settimer( wait: timer 51 ends it.
  void TimeOut() {
    ASSERT_TRUE(Armed(51));
    platform::HeadlessScreen::Current()->Wait(Period(51));
  }
  // The clock runs on after an action: the click timer 601, then the
  // reopening 602 fire.
  void Settle() {
    if (Armed(601)) platform::HeadlessScreen::Current()->Wait(Period(601));
    if (Armed(602)) platform::HeadlessScreen::Current()->Wait(Period(602));
    EXPECT_FALSE(Armed(601));
    EXPECT_FALSE(Armed(602));
  }
  void Click(int x, int y) {
    screen_->EvLButtonDown({x, y});
    screen_->EvLButtonUp({x, y});
    Settle();
  }
  void DoubleClick(int x, int y) {
    screen_->EvLButtonDown({x, y});
    screen_->EvLButtonUp({x, y});
    screen_->EvLButtonDblClk({x, y});
    screen_->EvLButtonUp({x, y});
    Settle();
  }
  std::vector<std::string> Lines() {
    std::ifstream in(course_dir_ / "answers.txt", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> out;
    for (size_t at = 0; at + kAnswerLineSize <= all.size(); at += kAnswerLineSize) {
      std::string cell = all.substr(at, kAnswerLineSize);
      out.push_back(cell.substr(0, cell.find("\r\n")));
    }
    return out;
  }
};

TEST_F(DemoCourseTest, FromTheDesktopToTheSavedDocument) {
  std::ifstream src(std::string(VELAN_SOURCE_DIR) + "/demo/demo.src", std::ios::binary);
  std::stringstream text;
  text << src.rdbuf();
  BuildCourse(text.str(), "DEMO");
  TScrnWindow& w = Screen();
  CreateWindow();
  ASSERT_TRUE(w.OpenAnswerLog(true));
  for (const char* p : {"desk", "editor", "filemenu", "savedlg", "btnsave", "hint1", "hint2", "hint3", "hint4",
                        "wrong", "done"})
    TouchPicture(std::string(p) + ".bmp");
  w.StartWelcome();
  w.RunScript();
  Settle();
  EXPECT_EQ(w.Session->CadrName, "welcome");

  DoubleClick(500, 500);  // not the icon: the wrong note for 1.5 s, then again
  EXPECT_EQ(w.InputBlocked, 1);
  TimeOut();
  EXPECT_EQ(w.Session->CadrName, "welcome");
  Settle();
  DoubleClick(70, 140);
  EXPECT_EQ(w.Session->CadrName, "editor");
  Settle();
  Click(400, 400);  // beside the menu
  Click(20, 30);    // "Файл"
  Click(60, 94);    // "Сохранить"
  EXPECT_EQ(w.Session->CadrName, "savedlg");
  Click(400, 330);  // the dialog's button
  EXPECT_EQ(w.Session->CurLine, 9);  // the final note waits, a click ends it
  EXPECT_EQ(w.InputBlocked, 0);
  Click(10, 10);
  EXPECT_EQ(w.RunEnded, 1);
  w.CloseAnswerLog();
  std::vector<std::string> lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].substr(0, 19), "welcome,-1,[0],0,0,");  // the start line
  lines.erase(lines.begin());
  EXPECT_EQ(lines, (std::vector<std::string>{
                         "welcome,2,[2],500,500,key=VOID,keys=,menu=,rnd=0,time=0,count=0",
                         "welcome,2,[2],70,140,key=VOID,keys=,menu=,rnd=0,time=0,count=1",
                         "editor,3,[1],400,400,key=VOID,keys=,menu=,rnd=0,time=0,count=0",
                         "editor,3,[1],20,30,key=VOID,keys=,menu=,rnd=0,time=0,count=1",
                         "editor,10,[1],60,94,key=VOID,keys=,menu=,rnd=0,time=0,count=0",
                         "savedlg,2,[1],400,330,key=VOID,keys=,menu=,rnd=0,time=0,count=0",
                         "savedlg,9,[1],10,10,key=VOID,keys=,menu=,rnd=0,time=0,count=0",
                     }));
}

}  // namespace
}  // namespace enginetest
