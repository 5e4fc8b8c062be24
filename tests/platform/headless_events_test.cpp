// Event files: what each line becomes, the lines that are refused, and the
// command line every program reads.
#include <gtest/gtest.h>

#include "platform/driver/event_player.h"
#include "platform/driver/event_script.h"
#include "platform/driver/program_start.h"
#include "platform/headless/headless_screen.h"
#include "platform/input/virtual_keys.h"
#include "platform/text/cp1251.h"

namespace platform {
namespace {

using namespace platform::text::literals;
using K = EventAction::Kind;

// The script has 25 lines; the comment and the blank line give no action, which leaves 23. The
// indices below follow the script's order, so an action added in the middle shifts those after it.
TEST(HeadlessEvents, EveryActionParses) {
  const auto actions = ParseEventScript(
      "# a comment\n"
      "wait 250\n"
      "move 1 2\r\n"
      "  click 3 4\n"
      "dblclick 5 6\n"
      "rclick 7 8\n"
      "down 9 10\n"
      "up 11 12\n"
      "\n"
      "key CONTROL+SHIFT+A\n"
      "key MENU+F4\n"
      "key Я\n"
      "key NUMPAD7\n"
      "type Привет, мир\n"
      "answer cancel\n"
      "shot out/first.png\n"
      "keydown CONTROL\n"
      "keyup SHIFT+F1\n"
      "clipboard \xC3\x96z 1\n"
      "type \xC3\x96z\n"
      "focus away\n"
      "focus back\n"
      "hold 600000\n"
      "close\n"
      "stop",
      nullptr);
  ASSERT_TRUE(actions.has_value());
  ASSERT_EQ(actions->size(), 23u);
  const auto& a = *actions;
  EXPECT_EQ(a[0].kind, K::Wait);
  EXPECT_EQ(a[0].ms, 250);
  EXPECT_EQ(a[0].line, 2);
  EXPECT_EQ(a[1].kind, K::Move);
  EXPECT_EQ(a[1].point, (Point{1, 2}));
  EXPECT_EQ(a[2].kind, K::Click);
  EXPECT_EQ(a[3].kind, K::DblClick);
  EXPECT_EQ(a[4].kind, K::RClick);
  EXPECT_EQ(a[5].kind, K::Down);
  EXPECT_EQ(a[6].kind, K::Up);
  EXPECT_EQ(a[6].point, (Point{11, 12}));
  // The keys stand in the order written, modifiers first, and a letter is its capital's character
  // code, here 65.
  EXPECT_EQ(a[7].keys, (std::vector<int>{key::kControl, key::kShift, 'A'}));
  EXPECT_EQ(a[8].keys, (std::vector<int>{key::kMenu, key::kF4}));
  // The script is UTF-8, but the key is the letter's code in code page 1251, where Я is 0xDF, or
  // 223.
  EXPECT_EQ(a[9].keys, (std::vector<int>{223}));
  EXPECT_EQ(a[10].keys, (std::vector<int>{103}));
  EXPECT_EQ(a[11].kind, K::Type);
  EXPECT_EQ(a[11].text, "Привет, мир"_cp1251);
  EXPECT_EQ(a[12].answer, MessageBoxResult::Cancel);
  EXPECT_EQ(a[13].kind, K::Shot);
  EXPECT_EQ(a[13].text, "out/first.png");
  EXPECT_EQ(a[14].kind, K::KeyDown);
  EXPECT_EQ(a[14].keys, (std::vector<int>{key::kControl}));
  EXPECT_EQ(a[15].kind, K::KeyUp);
  EXPECT_EQ(a[15].keys, (std::vector<int>{key::kShift, key::kF1}));
  EXPECT_EQ(a[16].kind, K::Clipboard);
  EXPECT_EQ(a[16].text, "\xC3\x96z 1") << "as written, for the host's clipboard";
  EXPECT_EQ(a[17].kind, K::Type);
  // Typed text goes through code page 1251, which has no Ö. The letter becomes 0x98, the byte that
  // page leaves unassigned, while the clipboard line above keeps its two UTF-8 bytes.
  EXPECT_EQ(a[17].text, "\x98z") << "no key types what the code page lacks";
  EXPECT_EQ(a[18].kind, K::Focus);
  EXPECT_FALSE(a[18].focus);
  EXPECT_EQ(a[19].kind, K::Focus);
  EXPECT_TRUE(a[19].focus);
  EXPECT_EQ(a[20].kind, K::Hold);
  EXPECT_EQ(a[20].ms, 600000);
  EXPECT_EQ(a[21].kind, K::Close);
  EXPECT_EQ(a[22].kind, K::Stop);
}

// A hold is real time for another program to act in: the headless clock
// stands through it; where nobody takes it (the real screen) it is a wait.
TEST(HeadlessEvents, AHoldStandsTheHeadlessClockAndIsAWaitOnTheScreen) {
  HeadlessScreen& screen = HeadlessScreen::Install();
  // Only the waits move the clock: 10 + 5 = 15, and the hold between them adds nothing.
  screen.Play("wait 10\nhold 1\nwait 5\n");
  EXPECT_EQ(screen.NowMs(), 15u);

  // A player stepped by hand stands for the real screen. The hold counts from the step that
  // reaches it, so 100 + 40 gives 140, and a step at exactly 140 is no longer waiting.
  EventPlayer player(*ParseEventScript("hold 40\n", nullptr));
  uint64_t until = 0;
  ASSERT_EQ(player.Step(100, &until), EventPlayer::Result::Waiting);
  EXPECT_EQ(until, 140u);
  EXPECT_EQ(player.Step(140, &until), EventPlayer::Result::Done);
}

TEST(HeadlessEvents, BadLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* name;
    const char* script;
    const char* error;
  } cases[] = {
      {"unknown word", "wait 1\njump 3", "line 2: cannot read \"jump 3\""},
      {"negative wait", "wait -5", "line 1: cannot read \"wait -5\""},
      {"wait without a number", "wait soon", "line 1: cannot read \"wait soon\""},
      {"negative hold", "hold -1", "line 1: cannot read \"hold -1\""},
      {"click with one coordinate", "click 5", "line 1: cannot read \"click 5\""},
      {"click with junk", "click 5 6x", "line 1: cannot read \"click 5 6x\""},
      {"unknown key", "key CONTROL+BANANA", "line 1: cannot read \"key CONTROL+BANANA\""},
      {"prefix alone", "key SHIFT+", "line 1: cannot read \"key SHIFT+\""},
      {"lower-case key", "key a", "line 1: cannot read \"key a\""},
      {"bad answer", "answer maybe", "line 1: cannot read \"answer maybe\""},
      {"focus without a side", "focus", "line 1: cannot read \"focus\""},
      {"focus to nowhere", "focus lost", "line 1: cannot read \"focus lost\""},
      {"shot without a file", "shot", "line 1: cannot read \"shot\""},
      {"stop with a word", "stop now", "line 1: cannot read \"stop now\""},
      {"close with a word", "close all", "line 1: cannot read \"close all\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseEventScript(c.script, &error).has_value()) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(HeadlessEvents, ProgramOptionsComeOutOfTheCommandLine) {
  // The word after --events is taken as its file. What the parser does not know, such as "course"
  // and "-x", stays in rest in its old order, with the program's name still first.
  const char* argv[] = {"velan", "--headless", "course", "--events", "run.txt", "-x"};
  ProgramOptions o;
  std::string error;
  ASSERT_TRUE(ParseProgramOptions(6, const_cast<char**>(argv), &o, &error));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.events, "run.txt");
  EXPECT_EQ(o.rest, (std::vector<std::string>{"velan", "course", "-x"}));
  // This array has no null after its last word, so the parser has to go by the count of 2 and not
  // look for a file at index 2.
  const char* bad[] = {"velan", "--events"};
  EXPECT_FALSE(ParseProgramOptions(2, const_cast<char**>(bad), &o, &error));
  EXPECT_EQ(error, "--events needs a file");
}

}  // namespace
}  // namespace platform
