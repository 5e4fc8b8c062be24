// The selectable text of rubber( on the headless display: whole frames in
// which the student marks characters, words and lines with the mouse or with
// Shift and the cursor keys, driven by event files; the selection in "menu".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/caret.h"
#include "platform/input/input_router.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

constexpr uint32_t kPaper = 0xE0E0E0;
constexpr uint32_t kNavy = 0x000080;
constexpr int kLeft = 37, kRight = 39, kShift = 16, kEnd = 35;

// The text box from (100, 100) to (500, 160); the lines start at x 120, the
// first one at y 112, 20 pixels apart; black on white, selected white on navy.
struct TextDescription {
  int alignment = 0;
  int caret_line = 0, caret_char = 0;
  int sel_start_line = 0, sel_start_char = 0, sel_end_line = 0, sel_end_char = 0;
  std::string Line() const {
    return "100,100,500,160,100,112,120,112,1,1,Arial Cyr,10,0,0,0,0,0,0,255,255,255,255,255,255,0,0,128," +
           std::to_string(alignment) + "," + std::to_string(caret_line) + "," + std::to_string(caret_char) + "," +
           std::to_string(sel_start_line) + "," + std::to_string(sel_start_char) + "," +
           std::to_string(sel_end_line) + "," + std::to_string(sel_end_char) + ",20";
  }
};

class TextTest : public RunTest {
 protected:
  void Frame(const TextDescription& d, const std::string& text = "ab cd efgh\nijk lmn\n",
             const std::string& before = "") {
    Picture("main", platform::Surface(800, 600, kPaper));
    std::string source = "[script]\nframe welcome main 0 0\n";
    if (!before.empty()) source += "| " + before + " | |\n";
    source += "| rubber(t) | |\n| readall | |\n[rubber.sit]\nt:\n" + d.Line() + "\n" + text + "<stop>\n";
    ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
  }
  void Open() {
    ASSERT_EQ(Start(), std::nullopt) << (boxes.empty() ? "" : platform::text::Utf8From1251(boxes[0]));
    headless->Wait(600);
    ASSERT_EQ(screen->Session->InputState, 6);
  }
  void Restart() {
    screen.reset();
    platform::WindowSystem::Get().Reset();
    headless = &platform::HeadlessScreen::Install({1024, 768});
    headless->echo_message_boxes = false;
  }
  std::string Menu() const { return std::string(screen->Session->StrValues[kVarMenu].view()); }
  // The middle of a character's cell.
  platform::Point At(int cell) const {
    const platform::Rect& r = screen->CharCells[static_cast<size_t>(cell)];
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  static std::string Xy(platform::Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
  // A press held past the double-click time, a move and the release.
  std::string Drag(platform::Point from, std::vector<platform::Point> through) const {
    std::string s = "down " + Xy(from) + "\nwait 600\n";
    for (platform::Point p : through) s += "move " + Xy(p) + "\n";
    return s + "up " + Xy(through.back()) + "\nwait 600\n";
  }
  std::vector<int> Selected() const {
    std::vector<int> out;
    for (int i = 0; i < screen->CellCount; ++i)
      if (screen->CellSelected[static_cast<size_t>(i)]) out.push_back(i);
    return out;
  }
  void Key(int vk, bool down) {
    platform::InjectKey(vk, down);
    headless->Wait(0);
  }
  void Tap(int vk) {
    Key(vk, true);
    Key(vk, false);
  }
};

// Text "ab cd efgh" / "ijk lmn": cells 0-9, line end 10, 11-17, line end 18,
// the end of the text 19. "menu" counts without blanks and line ends by its
// own rule: a blank before the start lowers the start, one after it the end.
TEST_F(TextTest, MouseSelectionsByCharactersWordsAndLines) {
  struct Case {
    const char* name;
    std::string events;  // $n: the middle of cell n; $m: the margin left of line 1
    const char* menu;
  };
  const std::vector<Case> cases = {
      {"a click selects one character", "click $0\nwait 600\n", "0001"},
      {"a double click selects the word and the blank behind it", "dblclick $3\nwait 600\n", "0205"},
      {"a drag by characters", "down $6\nwait 600\nmove $7\nmove $8\nup $8\nwait 600\n", "0508"},
      {"a drag across a blank takes whole words", "down $3\nwait 600\nmove $7\nup $7\nwait 600\n", "0209"},
      {"back to the first word: characters again", "down $3\nwait 600\nmove $7\nmove $4\nup $4\nwait 600\n",
       "0204"},
      {"a press in the margin selects the line", "down $m\nwait 600\nup $m\nwait 600\n", "0917"},
      {"a drag from the margin adds lines", "down $m0\nwait 600\nmove $m\nup $m\nwait 600\n", "0015"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame({});
    Open();
    ASSERT_EQ(screen->CellCount, 20);
    std::string events = c.events;
    auto replace = [&](const std::string& key, platform::Point p) {
      for (size_t at; (at = events.find(key)) != std::string::npos;) events.replace(at, key.size(), Xy(p));
    };
    replace("$m0", {105, At(0).y});
    replace("$m", {105, At(11).y});
    for (int n = 19; n >= 0; --n) replace("$" + std::to_string(n), At(n));
    headless->Play(events);
    EXPECT_EQ(Menu(), c.menu);
    EXPECT_EQ(screen->Session->InputState, 0);
    EXPECT_EQ(screen->Session->CurLine, 1);
    EXPECT_EQ(screen->CellCount, 0);
    const std::string log = ReadText(CourseFolder() / "answers.txt");
    EXPECT_NE(log.find(std::string("menu=") + c.menu), std::string::npos);
    Restart();
  }
}

// The marked cells lie over their characters: the selected colours cover the
// glyphs, no black of the normal text is left in them.
TEST_F(TextTest, MarkedCellsCoverTheirCharacters) {
  Frame({});
  Open();
  headless->Play("down " + Xy(At(6)) + "\nwait 600\nmove " + Xy(At(9)) + "\nwait 10\n");
  ASSERT_EQ(Selected(), (std::vector<int>{6, 7, 8, 9}));
  const platform::Surface& back = screen->BackBuffer->surface();
  int glyph = 0, black = 0;
  for (int y = 112; y < 132; ++y)
    for (int x = screen->CharCells[6].left; x < screen->CharCells[9].right; ++x) {
      if (back.Pixel(x, y) == 0xFFFFFFu) ++glyph;
      if (back.Pixel(x, y) == 0x000000u) ++black;
    }
  EXPECT_GT(glyph, 20);
  EXPECT_EQ(black, 0);
  EXPECT_EQ(screen->CharCells[6].top, 112);
  EXPECT_EQ(screen->CharCells[11].top, 132);
}

TEST_F(TextTest, ShiftAndTheCursorKeysMarkBesideTheCaret) {
  TextDescription d;
  d.caret_char = 6;
  Frame(d);
  Open();
  EXPECT_EQ(screen->CaretShown, 1);
  EXPECT_EQ(platform::CaretOwner(), screen.get());
  EXPECT_EQ(platform::GetCaretPos().x, screen->CharCells[6].left);
  Key(kShift, true);
  Tap(kRight);
  Tap(kRight);
  Tap(kRight);
  EXPECT_EQ(Selected(), (std::vector<int>{6, 7, 8}));
  EXPECT_EQ(screen->CaretShown, 0);
  Tap(kLeft);
  EXPECT_EQ(Selected(), (std::vector<int>{6, 7}));
  EXPECT_EQ(screen->Session->InputState, 6);  // the element keeps the key releases
  Key(kShift, false);
  headless->Wait(600);
  EXPECT_EQ(Menu(), "0507");
  EXPECT_EQ(screen->Session->InputState, 0);
  Restart();

  // Shift+End from the start of the last line marks it to its end.
  d.caret_line = 1;
  d.caret_char = 0;
  Frame(d);
  Open();
  Key(kShift, true);
  Tap(kEnd);
  EXPECT_EQ(Selected(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18}));
  Key(kShift, false);
  headless->Wait(600);
  EXPECT_EQ(Menu(), "0917");
}

TEST_F(TextTest, KeysWithoutShiftMoveTheCaretAndKeepTheElement) {
  Frame({});
  Open();
  headless->Play("key UP\nwait 600\n");  // on the first line: nothing moves
  EXPECT_EQ(screen->Session->InputState, 6);
  EXPECT_EQ(screen->Caret, 0);
  headless->Play("key DOWN\nwait 600\nkey RIGHT\nwait 600\n");
  EXPECT_EQ(screen->Session->InputState, 6);
  EXPECT_EQ(screen->Caret, 12);
  EXPECT_EQ(platform::GetCaretPos(), (platform::Point{screen->CharCells[12].left, screen->CharCells[12].top}));
  // Down on the last line moves nothing: the caret stays on the text, not on
  // the cell below it that closes the text.
  headless->Play("key DOWN\nwait 600\n");
  EXPECT_EQ(screen->Caret, 12);
  headless->Play("key DOWN\nwait 600\n");
  EXPECT_EQ(screen->Caret, 12);
  EXPECT_EQ(platform::GetCaretPos(), (platform::Point{screen->CharCells[12].left, screen->CharCells[12].top}));
  EXPECT_EQ(screen->Session->InputState, 6);
  EXPECT_TRUE(Selected().empty());
  headless->Play("key SHIFT\nwait 600\n");  // Shift released: the element ends
  EXPECT_EQ(Menu(), "0000");
  EXPECT_EQ(screen->Session->InputState, 0);
}

// After Down on the last line (or Up on the first) Shift and the arrows mark
// the characters beside the caret, where it still stands on the text.
TEST_F(TextTest, ShiftArrowsAfterDownOnTheLastLineMarkBesideTheCaret) {
  struct Case {
    const char* name;
    int line, character;
    const char* move;
    std::vector<int> marked;
    const char* menu;
  } cases[] = {
      {"Down on the last line", 1, 1, "DOWN", {12, 13}, "1013"},
      {"Down twice on the last line", 1, 1, "DOWN\nkey DOWN", {12, 13}, "1013"},
      {"Up on the first line", 0, 1, "UP", {1, 2}, "0102"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextDescription d;
    d.caret_line = c.line;
    d.caret_char = c.character;
    Frame(d);
    Open();
    const int start = screen->Caret;
    headless->Play(std::string("key ") + c.move + "\nwait 100\n");
    EXPECT_EQ(screen->Caret, start);
    EXPECT_EQ(screen->Session->InputState, 6);  // the key was taken
    Key(kShift, true);
    Tap(kRight);
    Tap(kRight);
    EXPECT_EQ(Selected(), c.marked);
    Key(kShift, false);
    headless->Wait(600);
    EXPECT_EQ(Menu(), c.menu);
    Restart();
  }
}

TEST_F(TextTest, APresetSelectionShowsUntilTheFirstPress) {
  TextDescription d;
  d.sel_start_char = 3;
  d.sel_end_char = 4;
  Frame(d);
  Open();
  EXPECT_EQ(Selected(), (std::vector<int>{3, 4}));
  EXPECT_EQ(screen->CaretShown, 0);
  EXPECT_EQ(screen->Caret, 3);  // the caret position lay before the selection
  EXPECT_EQ(screen->BackBuffer->surface().Pixel(screen->CharCells[3].left, screen->CharCells[3].top + 1), kNavy);
  headless->Play("click " + Xy(At(0)) + "\nwait 600\n");
  EXPECT_EQ(Menu(), "0001");
}

TEST_F(TextTest, LinesAreAlignedInTheBox) {
  struct Case {
    const char* name;
    int alignment;
  };
  for (const Case& c : {Case{"left", 0}, Case{"centred", 1}, Case{"right", 2}}) {
    SCOPED_TRACE(c.name);
    TextDescription d;
    d.alignment = c.alignment;
    Frame(d, "ab\n  wide line\n");
    Open();
    // The room: x2 - x1 + x3 - x4 = 380 pixels from x4 = 120.
    for (int line = 0; line < 2; ++line) {
      const int first = screen->LineStarts[static_cast<size_t>(line)];
      const int end = screen->LineStarts[static_cast<size_t>(line) + 1] - 1;
      const int w = screen->CharCells[static_cast<size_t>(end)].left - screen->CharCells[static_cast<size_t>(first)].left;
      const int x = screen->CharCells[static_cast<size_t>(first)].left;
      EXPECT_EQ(x, c.alignment == 0 ? 120 : c.alignment == 1 ? 120 + (380 - w) / 2 : 120 + 380 - w) << line;
    }
    Restart();
  }
}

TEST_F(TextTest, LeadingBlanksShiftTheFirstLine) {
  Frame({}, "  ab\ncd\n");
  Open();
  EXPECT_EQ(std::string(screen->TextChars.view()), "ab\ncd\n");
  EXPECT_GT(screen->CharCells[0].left, 120);
  EXPECT_EQ(screen->CharCells[3].left, 120);
}

// More lines than the line table holds, or more characters than the cells, are
// cut; the end of the text keeps its cell.
TEST_F(TextTest, LongTextsAreCutToTheTables) {
  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve += "line" + std::to_string(i) + "\n";
  Frame({}, twelve);
  Open();
  EXPECT_EQ(screen->TextRubber->LineCount, 9);
  EXPECT_EQ(screen->CellCount, 9 * 6 + 1);
  EXPECT_EQ(screen->LineStarts[9], 54);
  headless->Play("click " + Xy(At(53)) + "\nwait 600\n");
  EXPECT_EQ(screen->Session->InputState, 0);
  Restart();

  const std::string wide(250, 'x');
  Frame({}, wide + "\n" + wide + "\n" + wide + "\n" + wide + "\n" + wide + "\n");
  Open();
  EXPECT_EQ(screen->TextRubber->LineCount, 5);
  EXPECT_EQ(screen->CellCount, TScrnWindow::kTableCells);
  EXPECT_EQ(screen->TextChars.size(), 1023u);
  EXPECT_EQ(screen->TextChars[1022], '\n');
  headless->Play("key SHIFT+END\nwait 600\n");
  EXPECT_EQ(screen->Session->InputState, 0);
}

// With the screen off the selection stays on the frame; the owl over the
// screen does not go into the picture.
TEST_F(TextTest, WithTheScreenOffTheSelectionStaysAlone) {
  Frame({}, "ab cd efgh\nijk lmn\n", "screen(off)");
  Open();
  const platform::Point a = At(0);
  headless->Play("click " + Xy(a) + "\nwait 600\n");
  EXPECT_EQ(Menu(), "0001");
  const platform::Surface& back = screen->BackBuffer->surface();
  EXPECT_EQ(back.Pixel(screen->CharCells[0].left, screen->CharCells[0].top + 1), kNavy);
  ASSERT_NE(screen->Sova, nullptr);
  EXPECT_EQ(back.Pixel(778, 580), kPaper);
}

TEST_F(TextTest, ARunSavedWhileTheTextWaitsResumesWithIt) {
  Frame({});
  Open();
  headless->Play("key F12\nwait 10\n");
  ASSERT_TRUE(screen->RunEnded);
  start.StartMarker = "temp.$$$";
  ASSERT_EQ(Start(), std::nullopt);
  headless->Wait(300);
  ASSERT_EQ(screen->Session->InputState, 6);
  ASSERT_EQ(screen->CellCount, 20);
  headless->Play("dblclick " + Xy(At(12)) + "\nwait 600\n");
  EXPECT_EQ(Menu(), "0913");
  EXPECT_EQ(screen->Session->CurLine, 1);
}

// Alt and F10 resume at their release: the text ends first, with its
// selection in "menu", and its caret goes.
TEST_F(TextTest, AltOrF10EndsTheTextBeforeTheScriptResumes) {
  for (const char* key : {"MENU", "F10"}) {
    SCOPED_TRACE(key);
    Frame({});
    Open();
    headless->Play(std::string("key ") + key + "\nwait 20\n");
    EXPECT_EQ(screen->Session->CurLine, 1);
    EXPECT_EQ(screen->Session->InputState, 0);
    EXPECT_EQ(screen->TextRubber, nullptr);
    EXPECT_EQ(screen->CaretShown, 0);
    EXPECT_EQ(Menu(), "0000");
    Restart();
  }
}

// Places, sizes and fonts beyond the screen in a rubber( description: the
// text and the cell range are built as with the screen's limits, with no
// overflow on the way.
TEST_F(TextTest, OutOfRangeNumbersBuildAsTheirLimits) {
  const std::string big = "2147483600", small = "-2147483600";
  struct Case {
    const char* name;
    std::string written, limit;
  } cases[] = {
      {"text: font size and line height",
       "100,100,500,160,100,112,120,112,1,1,Arial Cyr,2000000000,0,0,0,0,0,0,255,255,255,255,255,255,0,0,128,0,0,0,"
       "0,0,0,0,2000000000",
       "100,100,500,160,100,112,120,112,1,1,Arial Cyr,450,0,0,0,0,0,0,255,255,255,255,255,255,0,0,128,0,0,0,0,0,0,0,"
       "1200"},
      {"text: box and origin",
       "100," + small + "," + big + ",160," + small + ",112," + big + ",112,1,1,Arial Cyr,10,0,0,0,0,0,0,255,255,255,"
       "255,255,255,0,0,128,0,0,0,0,0,0,0,20",
       "100,-600,800,160,-800,112,800,112,1,1,Arial Cyr,10,0,0,0,0,0,0,255,255,255,255,255,255,0,0,128,0,0,0,0,0,0,0,"
       "20"},
      {"cell range", big + "," + big + "," + small + "," + small + ",0,0,400,300,1,2," + big + "," + small,
       "800,600,-800,-600,0,0,400,300,1,2,800,-600"},
  };
  auto run = [&](const std::string& line) {
    Restart();  // each run on a display of its own
    Picture("main", platform::Surface(800, 600, kPaper));
    const std::string source = "[script]\nframe welcome main 0 0\n| rubber(t) | |\n| readall | |\n[rubber.sit]\nt:\n" +
                               line + "\nab cd\n<stop>\n";
    EXPECT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
    EXPECT_EQ(Start(), std::nullopt);
    headless->Play("wait 600\ndown 150 120\nmove 300 140\nup 300 140\nwait 600\n");
    return std::pair{Menu(), headless->Screenshot().pixels};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.written), run(c.limit));
  }
}

}  // namespace
}  // namespace screen_test
