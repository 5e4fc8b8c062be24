// The network watchdog: the teacher's program deletes j.dat (another process,
// at a moment of the virtual clock) and the session ends within 5 seconds.
#include "in_process_fixture.h"

namespace velan_testing {
namespace {

class WatchdogTest : public InProcessFixture {
 public:
  void DeleteJDatAt(int ms) {
    const std::string jdat = (workplace_ / "j.dat").string();
    TeacherAt(ms, [jdat] { unlink(jdat.c_str()); });
  }
};

constexpr const char* kStopped = "Сеанс обучения прекращен сетевым администратором";

TEST_F(WatchdogTest, JDatDeletedDuringARunEndsTheRunAndTheProgram) {
  tree_.settings = "011111000";
  WriteTree();
  Start();
  ASSERT_TRUE(Running());
  screen_->Play("wait 100\nkey RETURN\nwait 1000\ndblclick 70 140\nwait 100\n");
  ASSERT_EQ(ScrnActive, 1) << "the run is up";
  // The watchdog looks every 5 s from its start (at 5 s, 10 s, ...); the
  // record goes at 6 s.
  DeleteJDatAt(6000 - 1200);
  screen_->Play("wait 5000\n");
  EXPECT_TRUE(teacher_->done);
  EXPECT_FALSE(BoxShown("Сообщение", kStopped)) << "not before the next look";
  EXPECT_TRUE(Running());
  screen_->Play("answer ok\nwait 4000\n");
  EXPECT_TRUE(BoxShown("Сообщение", kStopped));
  EXPECT_FALSE(Running());
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0'));
  EXPECT_FALSE(fs::exists(workplace_ / "j.dat")) << "never created again";
  EXPECT_FALSE(fs::exists(program_ / "DEMO" / "temp.$$$")) << "ended without saving";
  EXPECT_EQ(ReadHost(program_ / "DEMO" / "answers.txt").size(), 2u * 128);
}

// Under the open registration dialog the stop waits for the dialog to return.
TEST_F(WatchdogTest, StopWaitsForTheOpenRegistrationDialog) {
  WriteTree();
  Start();
  DeleteJDatAt(1000);
  // At 7 s the watchdog has seen the record gone (at 5 s), the dialog is open.
  bool running_at_7s = false, stopped_at_7s = true;
  LookAt(7000, [&] {
    running_at_7s = Running();
    stopped_at_7s = BoxShown("Сообщение", kStopped);
  });
  screen_->Play(
      "wait 7100\n"
      "type Ivanov\n"
      "key TAB\n"
      "type 5A\n"
      "wait 100\n"
      "key ESCAPE\n"
      "answer ok\n"
      "wait 100\n");
  EXPECT_TRUE(teacher_->done);
  EXPECT_TRUE(look_->done);
  EXPECT_TRUE(running_at_7s);
  EXPECT_FALSE(stopped_at_7s) << "the stop waits for the dialog";
  EXPECT_TRUE(BoxShown("Сообщение", kStopped));
  EXPECT_FALSE(Running());
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0'));
  EXPECT_FALSE(fs::exists(workplace_ / "j.dat"));
}

TEST_F(WatchdogTest, FallbackBStopsOnTheServerFlag) {
  tree_.write_jdat = false;
  WriteTree();
  screen_->Answer(platform::MessageBoxResult::Yes);
  Start();
  const std::string cfg = (workplace_ / "velan.cfg").string();
  std::string stopped = Cfg('0');
  TeacherAt(3000, [cfg, stopped] { WriteHost(cfg, stopped); });
  screen_->Play("wait 4000\n");
  EXPECT_TRUE(Running()) << "the flag is looked at every 5 s";
  screen_->Play("answer ok\nwait 1500\n");
  EXPECT_TRUE(BoxShown("Сообщение", kStopped));
  EXPECT_FALSE(Running());
}

TEST_F(WatchdogTest, AutostartAfter42Seconds) {
  tree_.settings = "011111000";
  WriteTree();
  Start();
  screen_->Play("wait 100\n");
  EXPECT_EQ(StatusText(), "Нажмите Enter для запуска курса Демо"_cp1251);
  // A click beside the courses clears the selection and starts the countdown.
  screen_->Play("click 560 380\n");
  EXPECT_EQ(StatusText(), "Автозапуск курса Демо: 20"_cp1251);
  screen_->Play("wait 2000\n");
  EXPECT_EQ(StatusText(), "Автозапуск курса Демо: 19"_cp1251);
  screen_->Play("wait 39900\n");
  EXPECT_EQ(StatusText(), "Автозапуск курса Демо: 0"_cp1251);
  EXPECT_EQ(ScrnActive, 0);
  screen_->Play("wait 200\n");
  EXPECT_EQ(ScrnActive, 1) << "42 s after the click the first course starts";
  EXPECT_EQ(JDat().entry_count, 1);
}

TEST_F(WatchdogTest, ClickOnACourseStopsTheCountdown) {
  tree_.settings = "011111000";
  WriteTree();
  Start();
  screen_->Play("wait 100\nclick 560 380\nwait 4000\n");
  EXPECT_EQ(StatusText(), "Автозапуск курса Демо: 18"_cp1251);
  screen_->Play("click 340 205\nwait 50000\n");
  EXPECT_EQ(StatusText(), "Нажмите Enter для запуска курса Демо"_cp1251);
  EXPECT_EQ(ScrnActive, 0);
}

}  // namespace
}  // namespace velan_testing
