// settimer(, gettimer(, getsystime, play(, stop, keysys(, keyboard(, setpos(
// and getpos( on a screen without a window, over the headless host.
#include <algorithm>
#include <fstream>

#include "engine_fixture.h"
#include "platform/headless/headless_screen.h"
#include "platform/input/cursor.h"
#include "platform/input/keyboard.h"
#include "platform/system/local_time.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace enginetest {
namespace {

// A PCM clip of 8000 one-byte samples a second holding data_bytes of silence.
std::string WavFile(uint32_t data_bytes) {
  std::string w;
  auto u32 = [&](uint32_t v) {
    // WAV numbers are little-endian, so the low byte goes out first.
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) { w.push_back(static_cast<char>(v)), w.push_back(static_cast<char>(v >> 8)); };
  w += "RIFF";
  // The RIFF size leaves out its own field and the tag before it, 8 bytes in all. The whole file
  // is thus 44 + data_bytes long: 4000 bytes of data make 4044.
  u32(36 + data_bytes);
  w += "WAVEfmt ";
  u32(16);
  // In order: PCM, one channel, samples a second, bytes a second, bytes per sample frame, bits per
  // sample.
  u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
  w += "data";
  u32(data_bytes);
  // Eight-bit PCM is unsigned, so silence is the middle value 0x80 and not 0.
  w.append(data_bytes, '\x80');
  return w;
}

class StatementsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host_ = &platform::HeadlessScreen::Install();
    host_->echo_message_boxes = false;
  }
  void TearDown() override {
    // The time source is set outside the screen object, so it is dropped here to keep a fixed
    // clock from reaching the next test.
    platform::system::SetLocalTimeSource(nullptr);
    EngineTest::TearDown();
  }
  // Returns -1 when no timer with this id is armed, which lets a test check that a timer was
  // stopped.
  int TimerPeriod(int id) {
    for (const auto& t : screen_->ArmedTimers)
      if (t.id == id) return t.period_ms;
    return -1;
  }
  std::vector<std::string> SoundCalls() {
    std::vector<std::string> out;
    for (const std::string& c : host_->Calls())
      if (c.rfind("PlaySound", 0) == 0 || c == "StopSound") out.push_back(c);
    return out;
  }
  platform::HeadlessScreen* host_ = nullptr;
};

TEST_F(StatementsTest, SetTimerBlocksInputAndWritesNoLine) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| int ms=750 | |\n| settimer(ms) | |\n| end | |\n");
  EXPECT_EQ(TimerPeriod(51), 750);
  EXPECT_EQ(w.WaitTimer, 51);
  EXPECT_EQ(w.InputBlocked, 1);
  EXPECT_EQ(w.AnswerPending, 0);
  // The run stays on the settimer( line, the second one, until the timer fires.
  EXPECT_EQ(w.Session->CurLine, 1);
  EXPECT_EQ(Int("time"), 0);
}

TEST_F(StatementsTest, SetTimerWithInputOpenStartsAFreshClick) {
  BuildCourse("[script]\nframe welcome\n| settimer(5000,1) | |\n| end | |\n");
  TScrnWindow& w = Screen();
  // The start-up is split from RunScript so that the stale click state can be put in between, just
  // before settimer( runs.
  w.StartWelcome();
  // Left over from a triple-click wait before it.
  w.ClickCount = 2;
  w.ClickKind = 1;
  w.TrplClickOn = 1;
  w.DblClickOn = 1;
  w.RightClick = 1;
  w.LastKey = 65;
  w.Session->StrValues[kVarKey] = "A";
  w.Session->StrValues[kVarKeys] = "a";
  w.RunScript();
  EXPECT_EQ(TimerPeriod(51), 5000);
  // The second argument leaves input open during the wait, unlike the one-argument form, which
  // sets InputBlocked.
  EXPECT_EQ(w.InputBlocked, 0);
  EXPECT_EQ(w.AnswerPending, 1);
  EXPECT_EQ(w.ClickCount, 0);
  EXPECT_EQ(w.ClickKind, 0);
  EXPECT_EQ(w.TrplClickOn, 0);
  EXPECT_EQ(w.DblClickOn, 0);
  EXPECT_EQ(w.RightClick, 0);
  EXPECT_EQ(w.LastKey, 0);
  // -1,-1 stands for no click yet.
  EXPECT_EQ(w.ClickPoint, (platform::Point{-1, -1}));
  EXPECT_EQ(Str("key"), "VOID");
  EXPECT_EQ(Str("keys"), "");
}

TEST_F(StatementsTest, GetSysTimeOnASunday) {
  platform::system::SetLocalTimeSource([] {
    platform::system::LocalTime t;
    t.year = 2026;
    t.month = 12;
    // Days count from 0 for Sunday, while months count from 1; the course gets both names in
    // Russian, in cp1251.
    t.day_of_week = 0;
    t.day = 20;
    t.hour = 9;
    t.minute = 5;
    t.second = 7;
    t.milliseconds = 250;
    return t;
  });
  Start("[script]\nframe welcome\n| getsystime | |\n| readall | |\n");
  EXPECT_EQ(Str("tday"), "воскресенье"_cp1251);
  EXPECT_EQ(Str("tmons"), "Декабрь"_cp1251);
  EXPECT_EQ(Int("tmoni"), 12);
  EXPECT_EQ(Int("tdat"), 20);
  EXPECT_EQ(Int("tyear"), 2026);
  EXPECT_EQ(Int("tclock"), 9);
  EXPECT_EQ(Int("tmin"), 5);
  EXPECT_EQ(Int("tsec"), 7);
  EXPECT_EQ(Int("tmsec"), 250);
}

TEST_F(StatementsTest, GetTimerStopsTheSecondsCounter) {
  BuildCourse("[script]\nframe welcome\n| gettimer( | |\n| readall | |\n");
  TScrnWindow& w = Screen();
  // Timer 52 is armed by hand, so its absence after the run can only be the work of the script's
  // gettimer(.
  w.ArmTimer(52, 1000);
  w.StartWelcome();
  w.RunScript();
  EXPECT_EQ(TimerPeriod(52), -1);
  EXPECT_EQ(w.Session->CurLine, 1);
}

TEST_F(StatementsTest, SoundsPlayOneAtATimeAndOnlyWhenSwitchedOn) {
  std::string source = "[script]\nframe welcome\n| play(click) | |\n| play(hint) | |\n| play(none) | |\n"
                       "| play(noise) | |\n"
                       "| stop | |\n| readall | |\n";
  BuildCourse(source);
  std::ofstream(course_dir_ / "data" / "click.wav", std::ios::binary) << WavFile(4000);
  std::ofstream(course_dir_ / "data" / "hint.wav", std::ios::binary) << WavFile(16);
  // This file is 60 bytes long like hint.wav (44 + 16) but has no RIFF header. Had it been played,
  // the log would hold a second "PlaySound 60 bytes".
  std::ofstream(course_dir_ / "data" / "noise.wav", std::ios::binary) << std::string(60, 'n');

  TScrnWindow& w = Screen();
  w.Settings = "011000000";  // character 2: sounds on
  w.StartWelcome();
  w.RunScript();
  // The second play( stops the first; a missing file stops it and plays
  // nothing more, and so does a file that is not a WAV clip; stop then has nothing to stop.
  EXPECT_EQ(SoundCalls(), (std::vector<std::string>{"PlaySound 4044 bytes", "StopSound", "PlaySound 60 bytes",
                                                    "StopSound"}));
  EXPECT_EQ(w.SoundOpen, 0);

  host_->ClearCalls();
  TScrnWindow& quiet = Screen();
  quiet.Settings = "000000000";
  quiet.StartWelcome();
  quiet.RunScript();
  EXPECT_EQ(SoundCalls(), std::vector<std::string>{});
  EXPECT_EQ(quiet.Session->CurLine, 5);
}

TEST_F(StatementsTest, DestroyingTheScreenStopsTheSoundOnly) {
  // The waiting line's transition names no frame: following it would end in a
  // script error at exit.
  BuildCourse("[script]\nframe welcome\n| play(click) | |\n| readall | nosuch |\n");
  std::ofstream(course_dir_ / "data" / "click.wav", std::ios::binary) << WavFile(4000);
  TScrnWindow& w = Screen();
  w.Settings = "011000000";
  w.StartWelcome();
  w.RunScript();
  // The clip must still be open here, or the StopSound expected below would have no cause.
  ASSERT_EQ(w.SoundOpen, 1);
  ASSERT_EQ(w.Session->CurLine, 1);
  host_->ClearCalls();
  screen_.reset();
  EXPECT_EQ(SoundCalls(), std::vector<std::string>{"StopSound"});
  // A script error would show a message box, so an empty list means the transition to "nosuch" was
  // not followed.
  EXPECT_TRUE(host_->MessageBoxes().empty());
}

TEST_F(StatementsTest, KeySysSwitch) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| keysys(off) | |\n| readall | |\n| keysys(maybe) | |\n"
                         "| readall | |\n| keysys(on) | |\n| readall | |\n");
  EXPECT_EQ(w.Session->KeySys, 0);
  w.RunScript();
  // An unknown word leaves the switch as it was. Each RunScript goes on from one readall to the
  // next, so every keysys( is checked by itself.
  EXPECT_EQ(w.Session->KeySys, 0);
  w.RunScript();
  EXPECT_EQ(w.Session->KeySys, 1);
}

TEST_F(StatementsTest, KeyboardLocksLayoutsAndHotKey) {
  Start("[script]\nframe welcome\n| int n=0 | |\n| int c=0 | |\n| string lay=\"\" | |\n| string hot=\"\" | |\n"
        "| keyboard(set,1,0) | |\n| keyboard(get,n,c) | |\n| keyboard(langset,eng) | |\n"
        "| keyboard(langget,lay) | |\n| keyboard(hotset,2) | |\n| keyboard(hotget,hot) | |\n| readall | |\n");
  // Only the low bit, the lock's on or off state, is compared.
  EXPECT_EQ(Int("n") & 1, 1);
  EXPECT_EQ(Int("c") & 1, 0);
  EXPECT_EQ(Str("lay"), "eng");
  EXPECT_EQ(Str("hot"), "CONTROL+SHIFT");
  EXPECT_EQ(platform::ActiveLayoutName(), "00000409");
  // The script made the English layout active, and that outlasts the screen, so the Russian one is
  // put back for the tests that follow.
  platform::ActivateLayout(platform::kLayoutRussian);
}

TEST_F(StatementsTest, SetPosMovesTheCursorAndGetPosTakesItAsAClick) {
  TScrnWindow& w = Start("[script]\nframe welcome\n| readall | |\n");
  RunStatement("setpos(120,45)");
  EXPECT_EQ(w.ClickPoint, (platform::Point{120, 45}));
  EXPECT_EQ(platform::GetCursorPos(), (platform::Point{120, 45}));
  EXPECT_NE(std::find(host_->Calls().begin(), host_->Calls().end(), "WarpCursor 120,45"), host_->Calls().end());
  platform::SetCursorPos({300, 200});
  // The click state is cleared and the cursor moved outside the script, so the values below must
  // come from getpos( reading the cursor and not from the earlier setpos(.
  w.ClickPoint = {-1, -1};
  w.ClickKind = 0;
  RunStatement("getpos(");
  EXPECT_EQ(w.ClickPoint, (platform::Point{300, 200}));
  EXPECT_EQ(w.ClickKind, 1);
}

}  // namespace
}  // namespace enginetest
