// The server folder that cannot be reached for a while (a network file
// system's pause; here the workplace folder moved away by another program and
// back): the lesson goes on and the watchdog looks again; a server away for
// 30 seconds ends the lesson with saving, and the session is closed once the
// server is back. A j.dat deleted from a folder that is there stays the
// teacher's withdrawal (watchdog_test).
#include <cerrno>
#include <cstdio>
#include <thread>

#include "common/save_file.h"
#include "common/write_failure.h"
#include "in_process_fixture.h"

namespace velan_testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kAway =
    "Нет связи с сервером: папка S:\\NET\\CLASS1\\W1\\ недоступна.\r\n"
    "Обучение прервано и сохранено на этом компьютере.\r\n"
    "Сеанс будет закрыт, когда сервер снова станет доступен";
constexpr const char* kLeftOpen =
    "Нет связи с сервером: папка S:\\NET\\CLASS1\\W1\\ недоступна.\r\n"
    "Сеанс на сервере не закрыт: velan.cfg и j.dat не записаны";
// The local mode without j.dat has only velan.cfg on the server.
constexpr const char* kLeftOpenNoJDat =
    "Нет связи с сервером: папка S:\\NET\\CLASS1\\W1\\ недоступна.\r\n"
    "Сеанс на сервере не закрыт: velan.cfg не записан";

class ServerPauseTest : public InProcessFixture {
 public:
  void SetUp() override {
    InProcessFixture::SetUp();
    tree_.settings = "011111000";
    away_ = root_ / "W1.away";
  }
  // Another program moves the workplace folder away, or back.
  void MoveAwayAt(int ms) { Move(ms, workplace_, away_); }
  void MoveBackAt(int ms) { Move(ms, away_, workplace_); }
  // A look at the program's state beside the fixture's one.
  void LookAlsoAt(int ms, std::function<void()> look) {
    looks_.push_back(std::make_unique<ClockWindow>(ms, std::move(look)));
    looks_.back()->Create();
  }
  void TearDown() override {
    platform::file::SetWriteFaultForTests(nullptr);
    looks_.clear();
    InProcessFixture::TearDown();
  }
  fs::path away_;
  std::vector<std::unique_ptr<ClockWindow>> looks_;

 private:
  void Move(int ms, const fs::path& from, const fs::path& to) {
    OtherProgramAt(ms, [from, to] { std::rename(from.c_str(), to.c_str()); });
  }
};

// The watchdog looks every 5 s from its start; away from 8 s to 28 s, the
// folder is missed at 10, 15, 20 and 25 s, 15 s in all.
TEST_F(ServerPauseTest, LessonGoesOnThroughAPause) {
  WriteTree();
  Start();
  MoveAwayAt(8000);
  MoveBackAt(28000);
  bool away_at_26s = false, up_at_26s = false;
  LookAt(26000, [&] {
    away_at_26s = !fs::exists(workplace_);
    up_at_26s = ScrnActive == 1;
  });
  screen_->Play("wait 100\nkey RETURN\n" + DemoRunPausedBeforeTheEditor(30000) + "wait 1000\n");
  EXPECT_TRUE(away_at_26s);
  EXPECT_TRUE(up_at_26s) << "the lesson goes on while the server is away";
  EXPECT_TRUE(screen_->MessageBoxes().empty()) << screen_->MessageBoxes()[0].text;
  EXPECT_TRUE(Running());
  EXPECT_EQ(ScrnActive, 0) << "the lesson has run to its end";
  EXPECT_EQ(ReadHost(program_ / "DEMO" / "answers.txt").size(), kDemoRunLines * 128);
  const WorkplaceStruct record = JDat();
  EXPECT_EQ(record.status, 1);
  ASSERT_EQ(record.entry_count, 1);
  EXPECT_NE(record.sessions[0].end.year, 0) << "the run's end is recorded";
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('1'));
}

// Away from 6 s on: missed first at 10 s, the lesson ends at 40 s with
// saving; the session is closed at the first look after the folder is back
// at 52 s.
TEST_F(ServerPauseTest, ServerAwayThirtySecondsEndsTheLessonWithSavingAndClosesTheSessionOnItsReturn) {
  WriteTree();
  Start();
  MoveAwayAt(6000);
  MoveBackAt(52000);
  std::string record_in_run, frame, user;
  LookAlsoAt(5000, [&] { record_in_run = ReadHost(workplace_ / "j.dat"); });
  bool up_at_39s = false;
  LookAlsoAt(39000, [&] {
    up_at_39s = ScrnActive == 1 && screen_->MessageBoxes().empty();
    frame = std::string(CurScrnWindow->Session->CadrName.view());
    user = std::string(CurScrnWindow->Session->UserName.view());
  });
  screen_->Play("wait 100\nkey RETURN\nwait 1000\ndblclick 70 140\nwait 100\nanswer ok\nwait 40000\n");
  ASSERT_EQ(JDat(away_).status, 2) << "the run was up when the folder went";
  EXPECT_TRUE(up_at_39s) << "29 s away: the lesson goes on";
  ASSERT_EQ(screen_->MessageBoxes().size(), 1u);
  EXPECT_EQ(screen_->MessageBoxes()[0].title, "Ошибка"_cp1251);
  EXPECT_EQ(screen_->MessageBoxes()[0].text, platform::text::Cp1251FromUtf8(kAway));
  EXPECT_EQ(ScrnActive, 0);
  EXPECT_TRUE(Running()) << "the session waits for the server";
  EXPECT_EQ(StatusText(), "Нет связи с сервером"_cp1251);
  const std::string saved = ReadHost(program_ / "DEMO" / "temp.$$$");
  ASSERT_EQ(saved.size(), SaveFile::kSize);
  auto record = std::make_unique<SaveFile>();
  DecodeSaveFile(reinterpret_cast<const uint8_t*>(saved.data()), *record);
  EXPECT_EQ(record->CadrName.view(), frame);
  EXPECT_EQ(record->UserName.view(), user);
  EXPECT_EQ(ReadHost(away_ / "j.dat"), record_in_run) << "nothing reaches the server while it is away";
  EXPECT_EQ(ReadHost(away_ / "velan.cfg"), Cfg('1'));
  // A start in the chooser waits as well: nothing could record it.
  screen_->Play("key RETURN\nwait 2000\n");
  EXPECT_EQ(ScrnActive, 0);

  screen_->Play("wait 12000\n");
  EXPECT_FALSE(Running());
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0'));
  const WorkplaceStruct closed = JDat();
  EXPECT_EQ(closed.status, 0);
  ASSERT_EQ(closed.entry_count, 1);
  EXPECT_NE(closed.sessions[0].end.year, 0) << "the run's entry is closed";
  EXPECT_TRUE(ReadHost(program_ / "DEMO" / "temp.$$$") == saved) << "the saved run stays for a resume";
  EXPECT_EQ(screen_->MessageBoxes().size(), 1u);
}

// Away from 1 s, missed first at 5 s: at 35 s the lost server's stop waits
// for the open registration dialog; the folder is back at 37 s, before the
// dialog closes at 40 s, so the session goes on under the watchdog, which
// then sees the teacher's withdrawal of j.dat at 45 s.
TEST_F(ServerPauseTest, ServerBackBeforeTheDialogClosesLeavesTheSessionToTheWatchdog) {
  tree_.settings = "011111010";
  WriteTree();
  Start();
  MoveAwayAt(1000);
  MoveBackAt(37000);
  bool up_at_41s = false;
  LookAlsoAt(41000, [&] { up_at_41s = Running(); });
  const std::string jdat = (workplace_ / "j.dat").string();
  TeacherAt(42000, [jdat] { unlink(jdat.c_str()); });
  screen_->Play(std::string("wait 39900\n") + kRegister + "wait 6000\n");
  EXPECT_TRUE(up_at_41s);
  for (const platform::ShownMessageBox& b : screen_->MessageBoxes()) EXPECT_NE(b.title, "Ошибка"_cp1251) << b.text;
  EXPECT_TRUE(BoxShown("Сообщение", "Сеанс обучения прекращен сетевым администратором"));
  EXPECT_FALSE(Running());
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', "Ivanov"));
}

// The box says what the interruption did, not what temp.$$$ holds: a lesson
// whose save failed beside an older file is not saved, and an attestation
// ends with the mark 1 as every interrupted one. Neither keeps temp.$$$ past
// the session's end. Away from 6 s to 52 s, as above.
struct LostRunCase {
  const char* name;
  const char* start;  // from the chooser to the run up
  bool full_disk;     // temp.$$$ cannot be written; an older one is there
  const char* line;   // the box's line of the run, or none
  int16_t mark;
};

void PrintTo(const LostRunCase& c, std::ostream* os) { *os << c.name; }

class LostServerRunTest : public ServerPauseTest, public ::testing::WithParamInterface<LostRunCase> {};

TEST_P(LostServerRunTest, TheBoxSaysWhatTheInterruptionDid) {
  const LostRunCase& c = GetParam();
  WriteTree();
  const fs::path temp = program_ / "DEMO" / "temp.$$$";
  if (c.full_disk) {
    WriteHost(temp, std::string(100, 'x'));
    platform::file::SetWriteFaultForTests([](std::string_view path) {
      return path.size() >= 8 && path.substr(path.size() - 8) == "temp.$$$" ? ENOSPC : 0;
    });
  }
  Start();
  ForgetReportedWriteFailures();
  MoveAwayAt(6000);
  MoveBackAt(52000);
  screen_->Play(std::string("wait 100\n") + c.start + "wait 40000\n");
  std::string text = "Нет связи с сервером: папка S:\\NET\\CLASS1\\W1\\ недоступна.\r\n"_cp1251;
  if (c.line) text += platform::text::Cp1251FromUtf8(c.line) + "\r\n";
  text += "Сеанс будет закрыт, когда сервер снова станет доступен"_cp1251;
  std::vector<std::string> boxes;
  for (const platform::ShownMessageBox& b : screen_->MessageBoxes()) boxes.push_back(b.text);
  std::vector<std::string> expected;
  if (c.full_disk)
    expected.push_back(WriteFailureText("C:\\VELAN\\DEMO\\temp.$$$", platform::file::Failure::DiskFull,
                                        "Обучение не сохранено и не может быть продолжено."_cp1251));
  expected.push_back(text);
  EXPECT_EQ(boxes, expected);
  EXPECT_EQ(ScrnActive, 0);
  screen_->Play("wait 16000\n");
  EXPECT_FALSE(Running());
  const WorkplaceStruct closed = JDat();
  EXPECT_EQ(closed.status, 0);
  ASSERT_EQ(closed.entry_count, 1);
  EXPECT_EQ(closed.sessions[0].mark, c.mark);
  app_.reset();  // the program's end, where the saved runs go
  EXPECT_FALSE(fs::exists(temp)) << "no saved lesson to keep";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LostServerRunTest,
    ::testing::Values(LostRunCase{"ALessonNotSaved", "key RETURN\nwait 1000\ndblclick 70 140\nwait 100\nanswer ok\n", true, nullptr, 0},
                      LostRunCase{"AnAttestation", "key F10\nkey DOWN\nkey DOWN\nkey RETURN\nwait 1000\n", false,
                                  "Аттестация прервана с оценкой 1.", 1}),
    [](const ::testing::TestParamInfo<LostRunCase>& info) { return std::string(info.param.name); });

// velan as a process of its own: the server moved away while velan holds (the
// clock standing) and never back; the student leaves the chooser.
class ServerGoneTest : public VelanFixture {
 protected:
  int RunWithServerGone(const std::string& before, const std::string& after) {
    const fs::path shot = root_ / "up.png";
    fs::remove(shot);
    const pid_t pid = Start(before + "shot " + shot.string() + "\nhold 5000\n" + after, {}, {}, "1");
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!fs::exists(shot) && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(fs::exists(shot));
    record_ = ReadHost(workplace_ / "j.dat");
    fs::rename(workplace_, root_ / "W1.away");
    return Wait(pid);
  }
  std::string record_;
};

TEST_F(ServerGoneTest, LeavingWhileTheServerIsAwayEndsWithCodeOneAndWritesNothingThere) {
  struct Case {
    const char* name;
    std::string before, after;
    bool saved;
    bool jdat;  // the network mode; else the local one without j.dat
    int16_t status;
    const char* box;
    const char* no_box;
  } cases[] = {
      // The lesson ended by the lost server; its box told the student.
      {"after the lesson's end", "wait 100\nkey RETURN\nwait 1000\ndblclick 70 140\nwait 100\n",
       "answer ok\nwait 40000\nkey ESCAPE\nwait 100\n", true, true, 2, kAway, kLeftOpen},
      // Esc within the 30 s: the box says what stays open.
      {"during the pause", "wait 100\n", "wait 6000\nkey ESCAPE\nanswer ok\nwait 100\n", false, true, 1, kLeftOpen,
       kAway},
      // velan.cfg there keeps the session open; there is no j.dat to name.
      {"in the local mode", "answer yes\nwait 100\n", "wait 6000\nkey ESCAPE\nanswer ok\nwait 100\n", false, false, 0,
       kLeftOpenNoJDat, kLeftOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree_.settings = "011111000";
    tree_.write_jdat = c.jdat;
    fs::remove_all(root_ / "W1.away");
    fs::create_directories(workplace_);
    fs::remove(program_ / "DEMO" / "temp.$$$");
    WriteTree();
    EXPECT_EQ(RunWithServerGone(c.before, c.after), 1) << err_;
    EXPECT_TRUE(Shown("Ошибка", c.box)) << err_;
    EXPECT_FALSE(Shown("Ошибка", c.no_box)) << err_;
    EXPECT_TRUE(Said(c.jdat ? kLeftOpen : kLeftOpenNoJDat)) << err_;
    EXPECT_EQ(fs::exists(program_ / "DEMO" / "temp.$$$"), c.saved);
    const fs::path away = root_ / "W1.away";
    EXPECT_EQ(fs::exists(away / "j.dat"), c.jdat);
    if (c.jdat) {
      EXPECT_TRUE(ReadHost(away / "j.dat") == record_) << "j.dat as the session left it";
      EXPECT_EQ(JDat(away).status, c.status);
    }
    EXPECT_EQ(ReadHost(away / "velan.cfg"), Cfg('1'));
    EXPECT_FALSE(fs::exists(workplace_));
  }
}

}  // namespace
}  // namespace velan_testing
