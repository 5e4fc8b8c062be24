// readtext( on the headless screen: the description read from textarea.sit,
// the field's caret, selection, clipboard and limits driven by event files,
// the keys that end the input with the answer-log line, and a resume with the
// field open.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "controls/sit_edit.h"
#include "engine/run/answer_line.h"
#include "platform/driver/clipboard.h"
#include "platform/input/keyboard.h"
#include "platform/text/text_out.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

// Drives a script's text input field on the headless screen and checks the field, its variable and
// the answer log. Build writes a small course whose text area comes from FirstLine, Start runs it
// until the field waits for input, and Play feeds in key and mouse events. While the input is
// open, results are read through Field() and the screen's EditArea; the typed text is read from
// the session, so it can still be checked once the field has closed. Tests that run several cases
// destroy the screen and then reset the window system before building the next course.
class InputFieldTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    platform::SetDoubleClickTime(500);
  }
  // A frame whose line 1 reads text in field `label` at (100, 100).
  void Build(const std::string& label, const std::string& section) {
    const std::string source = "[script]\nframe welcome main 0 0\n| string s=\"мир\" | |\n| readtext(" + label +
                               ",100,100) | |\n| readall | |\n[textarea.sit]\n" + label + ":\n" + section;
    // ASSERT_EQ may only stand in a function that returns void. When it fails it leaves Build, not
    // the test that called it.
    ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
  }
  // Looked up afresh on each call, because the screen's EditField becomes null when the input
  // ends. The result is also null if the open control is not a TSitEdit.
  TSitEdit* Field() { return dynamic_cast<TSitEdit*>(screen->EditField); }
  // Reads the session's variable, not the control, so it works after the field has closed. The
  // value is stored in cp1251 and converted here to compare with the UTF-8 literals.
  std::string Text() { return platform::text::Utf8From1251(screen->Session->StrValues[kVarText].view()); }
  std::vector<std::string> Lines() {
    return AnswerLinesUtf8(CourseFolder());
  }
};

// A field 300 wide: Arial 12, no style, the keys given, then the rest.
std::string FirstLine(const std::string& keys, const std::string& rest = "", int width = 300, int any_key = 0,
                      int keep_blanks = 0) {
  // The order is width, height, any-key flag, keep-blanks flag, font name, size, three style
  // zeros, then the key count with its names. What follows in `rest` must start with its own
  // comma: twelve colour numbers, maximum length, caret, first and last selected character,
  // overwrite.
  return std::to_string(width) + ",24," + std::to_string(any_key) + "," + std::to_string(keep_blanks) +
         ",Arial Cyr,12,0,0,0," + keys + rest + "\n";
}

TEST_F(InputFieldTest, DescriptionsReadIntoTheArea) {
  struct Case {
    const char* name;
    std::string label;
    std::string section;
    // A plain function pointer, so the lambdas in the table cannot capture; they get the area and
    // the text as arguments.
    void (*check)(const EditAreaStruct& a, const std::string& text);
  } cases[] = {
      {"key names and defaults", "answer",
       FirstLine("6,control+c,SHIFT+CONTROL+X,CONTROL+SHIFT+X,MENU+F4,RETURN,MENU") + "<stop>\n",
       [](const EditAreaStruct& a, const std::string& text) {
         // The count includes the two entries that can match no key, numbers 1 and 5; they keep
         // their places in the list.
         EXPECT_EQ(a.KeyCount, 6);
         // One digit per modifier: the first is Alt (MENU), the second Ctrl, the third Shift.
         // CONTROL+SHIFT+X thus gives "0110" and MENU+F4 gives "1000". Names are read in either
         // case, as control+c shows.
         EXPECT_EQ(a.Keys[0].Modifiers, "0100");
         EXPECT_EQ(a.Keys[0].VirtualKey, 67);
         EXPECT_EQ(a.Keys[1].VirtualKey, -1);  // Ctrl is tested before Shift
         EXPECT_EQ(a.Keys[2].Modifiers, "0110");
         EXPECT_EQ(a.Keys[2].VirtualKey, 88);
         EXPECT_EQ(a.Keys[3].Modifiers, "1000");
         EXPECT_EQ(a.Keys[3].VirtualKey, 115);
         EXPECT_EQ(a.Keys[4].Modifiers, "0000");
         EXPECT_EQ(a.Keys[4].VirtualKey, 13);
         // A prefix alone names no key: the entry never matches.
         EXPECT_EQ(a.Keys[5].Modifiers, "1000");
         EXPECT_EQ(a.Keys[5].VirtualKey, -1);
         // The corner comes from readtext and the size from the description: 100 + 300 = 400 and
         // 100 + 24 = 124.
         EXPECT_EQ(a.Rect, (platform::Rect{100, 100, 400, 124}));
         // This description stops after its keys, so the colours, limits and overwrite flag from
         // here on are the defaults.
         EXPECT_EQ(a.BackColour, 0xFFFFFFu);
         EXPECT_EQ(a.TextColour, 0u);
         EXPECT_EQ(a.SelBackColour, 0x800000u);
         EXPECT_EQ(a.SelTextColour, 0xFFFFFFu);
         EXPECT_EQ(a.MaxLength, 999);
         // A caret start beyond the text means its end: with this default the selection test finds
         // the caret at 6 in a text of six characters.
         EXPECT_EQ(a.CaretStart, 999);
         EXPECT_EQ(a.Overwrite, 0);
         EXPECT_EQ(text, "");
       }},
      {"colours and limits, text of two lines", "summa",
       FirstLine("0", ",251,251,251,255,0,0,0,0,255,1,2,3,10,1,2,3,0") + "Привет, <<<s>>>\nвторая\n<stop>\n",
       [](const EditAreaStruct& a, const std::string& text) {
         // Each colour is written as red, green, blue and packed with red lowest: 251,251,251
         // gives 0xFBFBFB, and 1,2,3 gives 0x030201.
         EXPECT_EQ(a.BackColour, 0xFBFBFBu);
         EXPECT_EQ(a.TextColour, 0x0000FFu);  // red in the low byte
         EXPECT_EQ(a.SelBackColour, 0xFF0000u);
         EXPECT_EQ(a.SelTextColour, 0x030201u);
         EXPECT_EQ(a.MaxLength, 10);
         EXPECT_EQ(a.CaretStart, 1);
         EXPECT_EQ(a.SelFirst, 2);
         EXPECT_EQ(a.SelLast, 3);
         // <<<s>>> is replaced by the value of s, the inner line break becomes \r\n, and the break
         // before <stop> is dropped. The result has 19 characters although MaxLength is 10: the
         // maximum does not shorten the description's own text here.
         EXPECT_EQ(text, "Привет, мир\r\nвторая");
       }},
      {"a '$' label types over", "$summa", FirstLine("0") + "<stop>\n",
       [](const EditAreaStruct& a, const std::string&) { EXPECT_EQ(a.Overwrite, 1); }},
      {"twelve names keep ten, the colours follow the twelfth", "many",
       FirstLine("12,F1,F2,F3,F4,F5,F6,F7,F8,F9,F10,F11,F12", ",1,2,3,0,0,0,0,0,0,0,0,0,50,0,0,0,1") + "<stop>\n",
       [](const EditAreaStruct& a, const std::string&) {
         EXPECT_EQ(a.KeyCount, 10);
         // 121 is the virtual key of F10, the tenth name. F11 and F12 are read past but not
         // stored; were they not consumed, the colours below would be taken from the wrong place.
         EXPECT_EQ(a.Keys[9].VirtualKey, 121);
         EXPECT_EQ(a.BackColour, 0x030201u);
         EXPECT_EQ(a.MaxLength, 50);
         EXPECT_EQ(a.Overwrite, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.label, c.section);
    ASSERT_EQ(Start(), std::nullopt);
    ASSERT_EQ(screen->Session->InputState, 1);
    // The area keeps the label as its header line, with the colon and line break, and with the '$'
    // where there is one.
    EXPECT_EQ(screen->EditArea.Name, c.label + ":\n");
    c.check(screen->EditArea, Text());
    // The screen goes before the window system it runs on is reset, so that the next case starts
    // with neither.
    screen.reset();
    platform::WindowSystem::Get().Reset();
  }
}

TEST_F(InputFieldTest, SelectionByShiftAndTheCaretKeys) {
  struct Case {
    const char* name;
    const char* events;
    // Both ends of the selection are inclusive character indexes, while the caret stands between
    // characters. Two steps right from 2 select characters 2 and 3 and leave the caret at 4. With
    // nothing selected both ends are -1.
    int sel_from, sel_to, caret;
  } cases[] = {
      {"shift+right twice from 2", "key HOME\nkey RIGHT\nkey RIGHT\nkey SHIFT+RIGHT\nkey SHIFT+RIGHT\n", 2, 3, 4},
      {"then shift+left leaves 2", "key HOME\nkey RIGHT\nkey RIGHT\nkey SHIFT+RIGHT\nkey SHIFT+RIGHT\nkey SHIFT+LEFT\n",
       2, 2, 3},
      {"and again clears", "key HOME\nkey RIGHT\nkey RIGHT\nkey SHIFT+RIGHT\nkey SHIFT+RIGHT\nkey SHIFT+LEFT\nkey SHIFT+LEFT\n",
       -1, -1, 2},
      {"shift+home from 4", "key END\nkey LEFT\nkey LEFT\nkey SHIFT+HOME\n", 0, 3, 0},
      {"shift+end from 1", "key HOME\nkey RIGHT\nkey SHIFT+END\n", 1, 5, 6},
      {"a caret key without shift clears", "key SHIFT+HOME\nkey HOME\n", -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build("f", FirstLine("0") + "абвгде\n<stop>\n");
    ASSERT_EQ(Start(), std::nullopt);
    ASSERT_NE(Field(), nullptr);
    EXPECT_EQ(Field()->CaretIndex, 6);  // the caret after the text
    headless->Play(c.events);
    EXPECT_EQ(Field()->SelFrom, c.sel_from);
    EXPECT_EQ(Field()->SelTo, c.sel_to);
    EXPECT_EQ(Field()->CaretIndex, c.caret);
    // The caret's x is measured inside the field: the width of the text to its left, so 0 at the
    // start.
    EXPECT_EQ(Field()->CaretX, Field()->TextWidth(c.caret));
    screen.reset();
    platform::WindowSystem::Get().Reset();
  }
}

TEST_F(InputFieldTest, EditingClipboardAndLimits) {
  // The maximum is tested before the mode: with five characters of five, a typed z is refused even
  // in overwrite, where the length would have stayed at 5. Cutting characters 1 and 2 of four
  // leaves the caret at 1, where the selection began.
  struct Case {
    const char* name;
    std::string section;
    std::string events;
    const char* text;
    int caret;
    const char* clipboard = "";
  } cases[] = {
      {"ctrl+x of characters 1 and 2", FirstLine("0") + "абвг\n<stop>\n",
       "key HOME\nkey RIGHT\nkey SHIFT+RIGHT\nkey SHIFT+RIGHT\nkey CONTROL+X\n", "аг", 1, "бв"},
      {"typing over a selection of three", FirstLine("0") + "абвгд\n<stop>\n", "key SHIFT+LEFT\nkey SHIFT+LEFT\nkey SHIFT+LEFT\ntype z\n",
       "абz", 3},
      {"backspace and delete", FirstLine("0") + "абвг\n<stop>\n", "key BACK\nkey HOME\nkey DELETE\n", "бв", 0},
      {"insert types in between", FirstLine("0") + "аб\n<stop>\n", "key LEFT\ntype q\n", "аqб", 2},
      {"overwrite replaces", FirstLine("0") + "абв\n<stop>\n", "key HOME\nkey INSERT\ntype qz\n", "qzв", 2},
      {"five characters of five: refused", FirstLine("0", ",255,255,255,0,0,0,0,0,128,255,255,255,5,999,0,0,0") +
                                                "абвгд\n<stop>\n",
       "type z\nkey HOME\ntype z\n", "абвгд", 0},
      {"overwrite refuses inside a full text", FirstLine("0", ",255,255,255,0,0,0,0,0,128,255,255,255,5,0,0,0,1") +
                                                   "абвгд\n<stop>\n",
       "type z\n", "абвгд", 0},
      {"a narrow field refuses what does not fit", FirstLine("0", "", 30) + "<stop>\n", "type WWWWWWWWWW\n", "WW", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build("f", c.section);
    // Emptied before each case, so the default expectation of "" shows that the case itself copied
    // nothing.
    platform::SetClipboardText("");
    ASSERT_EQ(Start(), std::nullopt);
    ASSERT_NE(Field(), nullptr);
    headless->Play(c.events);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(Field()->CaretIndex, c.caret);
    EXPECT_EQ(headless->ClipboardText(), c.clipboard);
    // Holds after each case, whatever was typed: the text is never wider than the field, since
    // there is no scrolling to show the rest.
    EXPECT_LE(Field()->TextWidth(Field()->Length), Field()->Area->Rect.Width());
    screen.reset();
    platform::WindowSystem::Get().Reset();
  }
}

TEST_F(InputFieldTest, PasteIsCutToTheMaximumAndTheWidth) {
  // Here the maximum is 8 and the caret starts at 0, so the paste goes in front of the two
  // letters. Forty digits and the letters are then cut to the first eight characters, and the
  // letters are lost.
  Build("f", FirstLine("0", ",255,255,255,0,0,0,0,0,128,255,255,255,8,0,0,0,0", 300) + "аб\n<stop>\n");
  ASSERT_EQ(Start(), std::nullopt);
  platform::SetClipboardText(platform::text::Cp1251FromUtf8("0123456789012345678901234567890123456789"));
  headless->Play("key CONTROL+V\n");
  EXPECT_EQ(Text(), "01234567");  // the pasted text before the rest, all cut to 8
  EXPECT_EQ(Field()->CaretIndex, 8);
  screen.reset();
  platform::WindowSystem::Get().Reset();
  // The width: a narrow field keeps what fits.
  Build("f", FirstLine("0", "", 40) + "<stop>\n");
  ASSERT_EQ(Start(), std::nullopt);
  platform::SetClipboardText("WWWWWWWWWWWWWWWWWWWW");
  headless->Play("key CONTROL+V\n");
  ASSERT_FALSE(Text().empty());
  // Fewer than the 20 letters pasted, so the width did cut the text; the default maximum of 999
  // could not have.
  EXPECT_LT(Text().size(), 20u);
  EXPECT_LE(Field()->TextWidth(Field()->Length), 40);
  // One more W must overflow the 40 pixels. This shows that the cut kept as much as fits, not
  // merely something short enough.
  const std::string longer = std::string(screen->Session->StrValues[kVarText].view()) + "W";
  EXPECT_GT(platform::text::TextExtent(*Field()->Font, longer).cx, 40);
}

TEST_F(InputFieldTest, KeysThatEndTheInput) {
  // In the log line, key= names the key that ended the input, or the one before it for an Enter
  // that is not allowed, and keys= holds the last character typed. With any_key set, A ends the
  // input at once: it is logged as the key, but the text and keys= stay empty.
  struct Case {
    const char* name;
    std::string section;
    const char* events;
    const char* text;
    const char* line;
  } cases[] = {
      // Enter always ends; not allowed, it leaves "key" to the key before it.
      {"enter", FirstLine("0") + "<stop>\n", "type da net\nkey RETURN\n", "danet",
       "welcome,1,[0],-1,-1,key=T,keys=t,menu=,rnd=0,time=0,count=0"},
      {"an allowed enter", FirstLine("1,RETURN") + "<stop>\n", "type da net\nkey RETURN\n", "danet",
       "welcome,1,[0],-1,-1,key=RETURN,keys=t,menu=,rnd=0,time=0,count=0"},
      {"blanks kept", FirstLine("0", "", 300, 0, 1) + "<stop>\n", "type da net\nkey RETURN\n", "da net",
       "welcome,1,[0],-1,-1,key=T,keys=t,menu=,rnd=0,time=0,count=0"},
      {"an allowed F1", FirstLine("1,F1") + "<stop>\n", "type ab\nkey F1\n", "ab",
       "welcome,1,[0],-1,-1,key=F1,keys=b,menu=,rnd=0,time=0,count=0"},
      {"an allowed ctrl+c", FirstLine("1,CONTROL+C") + "<stop>\n", "type ab\nkey CONTROL+C\n", "ab",
       "welcome,1,[0],-1,-1,key=CONTROL+C,keys=b,menu=,rnd=0,time=0,count=0"},
      {"any key ends before typing", FirstLine("0", "", 300, 1) + "<stop>\n", "key A\n", "",
       "welcome,1,[0],-1,-1,key=A,keys=,menu=,rnd=0,time=0,count=0"},
      // Entries that name modifiers alone never match: Ctrl, Shift, Alt and
      // the layout switch (twice, back to the first layout) in both orders of
      // release leave the field open for Enter.
      {"modifiers alone", FirstLine("4,SHIFT,CONTROL,MENU,MENU+SHIFT") + "<stop>\n",
       "key CONTROL\nkey SHIFT\nkey MENU\nkey MENU+SHIFT\n"
       "keydown SHIFT\nkeydown MENU\nkeyup SHIFT\nkeyup MENU\ntype ab\nkey RETURN\n",
       "ab", "welcome,1,[0],-1,-1,key=B,keys=b,menu=,rnd=0,time=0,count=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build("f", c.section);
    ASSERT_EQ(Start(), std::nullopt);
    // The added wait gives the interpreter time to resume after the ending key; the checks below
    // look at the state after that.
    headless->Play(std::string(c.events) + "wait 30\n");
    EXPECT_EQ(screen->Session->CurLine, 2);
    EXPECT_EQ(screen->EditField, nullptr);  // closed as the interpreter resumed
    EXPECT_EQ(Text(), c.text);
    // The log is closed before its file is read back from the course folder. One input must have
    // left exactly one line.
    screen->CloseAnswerLog();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], c.line);
    screen.reset();
    platform::WindowSystem::Get().Reset();
  }
}

TEST_F(InputFieldTest, MouseSelects) {
  Build("f", FirstLine("0") + "абвгде\n<stop>\n");
  ASSERT_EQ(Start(), std::nullopt);
  TSitEdit& f = *Field();
  // TextWidth counts from the field's left edge, which lies at x = 100 on the screen. The drag
  // runs from the boundary after one character to the one after four, so it covers characters 1 to
  // 3.
  const int x1 = 100 + f.TextWidth(1), x4 = 100 + f.TextWidth(4);
  headless->Play("down " + std::to_string(x1) + " 110\nmove " + std::to_string(x4) + " 110\nup " + std::to_string(x4) +
                 " 110\n");
  EXPECT_EQ(f.SelFrom, 1);
  EXPECT_EQ(f.SelTo, 3);
  EXPECT_EQ(f.CaretIndex, 4);
  // The selection is drawn in its colours: white on navy.
  headless->Play("wait 20\n");
  const platform::Surface shot = headless->Screenshot();
  // A point one pixel into character 2, near the top of the field, in the middle of the selection.
  const platform::Point p = f.ClientToScreen(platform::Point{f.TextWidth(2) + 1, 2});
  // The screenshot has blue in the low byte, the reverse of the area's colours: the navy that is
  // 0x800000 in SelBackColour reads 0x000080 here.
  EXPECT_EQ(shot.Pixel(p.x, p.y), 0x000080u);
}

TEST_F(InputFieldTest, ResumeWithTheFieldOpen) {
  Build("f", FirstLine("0") + "исходный\n<stop>\n");
  ASSERT_EQ(Start(), std::nullopt);
  headless->Play("key BACK\nkey BACK\n");
  EXPECT_EQ(Text(), "исходн");
  // The run is ended with the field still open, and the next Start resumes it through the marker
  // set below. Two of the eight characters are gone by then, so the saved text differs from the
  // description's.
  screen->EndRun(true);
  screen.reset();
  platform::WindowSystem::Get().Reset();
  start.StartMarker = "temp.$$$";
  ASSERT_EQ(Start(), std::nullopt);
  headless->Play("wait 500\n");
  ASSERT_EQ(screen->Session->InputState, 1);
  ASSERT_NE(Field(), nullptr);
  EXPECT_EQ(Text(), "исходн");  // the typed text, not the description's
  EXPECT_EQ(screen->EditArea.Rect, (platform::Rect{100, 100, 400, 124}));
  headless->Play("type 12\nkey RETURN\nwait 30\n");
  // The digits land after the restored text, so the caret came back at its end.
  EXPECT_EQ(Text(), "исходн12");
  EXPECT_EQ(screen->Session->CurLine, 2);
}

// A modifier released while Alt is held comes as a system key. The layout
// switch Shift+Alt (Shift down first and up first) must not leave Shift held
// in the field, or Home would select what was typed and the next character
// replace it; Ctrl left held would refuse every character.
TEST_F(InputFieldTest, ModifiersReleasedUnderAltAreReleasedInTheField) {
  struct Case {
    const char* name;
    const char* events;
    const char* text;
  } cases[] = {
      {"the layout switch, then home", "keydown SHIFT\nkeydown MENU\nkeyup SHIFT\nkeyup MENU\nkey HOME\ntype в\n",
       "вab"},
      {"ctrl under alt", "keydown CONTROL\nkeydown MENU\nkeyup CONTROL\nkeyup MENU\ntype c\n", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build("f", FirstLine("0", "", 300, 0, 1) + "<stop>\n");
    ASSERT_EQ(Start(), std::nullopt);
    headless->Play(std::string("type ab\n") + c.events);
    // No modifier may still count as held. The text checked at the end shows the same: a stuck
    // Shift would give "в" instead of "вab", a stuck Ctrl "ab" instead of "abc".
    EXPECT_EQ(Field()->ModState, "0000");
    EXPECT_EQ(Field()->SelFrom, -1);
    headless->Play("key RETURN\nwait 30\n");
    EXPECT_EQ(screen->Session->CurLine, 2);
    EXPECT_EQ(Text(), c.text);
    screen.reset();
    platform::WindowSystem::Get().Reset();
    // The first case switches the keyboard layout, so the US one is set again for the next case.
    platform::ActivateLayout(platform::kLayoutUs);
  }
}

// Numbers beyond the screen are kept to what it can show: a field so written
// is the field with the limit written in, and its arithmetic cannot overflow.
TEST_F(InputFieldTest, OutOfRangeNumbersMakeTheFieldOfTheirLimits) {
  // Inside this test the name hides the fixture's Field(), which is why the lambda below casts
  // EditField itself.
  struct Field {
    int x, y, width, height, font;
  };
  struct Case {
    const char* name;
    Field written, limit;
  } cases[] = {
      {"font size 2,000,000,000", {100, 100, 300, 24, 2000000000}, {100, 100, 300, 24, 450}},
      {"font size -2,000,000,000", {100, 100, 300, 24, -2000000000}, {100, 100, 300, 24, -450}},
      {"width and height near the limit", {100, 100, 2147483000, 2147483000, 12}, {100, 100, 1600, 1200, 12}},
      {"x and y near the limit", {2147483600, 2147483640, 300, 24, 12}, {800, 600, 300, 24, 12}},
      {"x and y near the negative limit", {-2147483600, -2147483640, 300, 24, 12}, {-800, -600, 300, 24, 12}},
  };
  // Runs one field from start to Enter and returns what it showed and the text it took. It returns
  // a value, so it can use EXPECT but not ASSERT.
  auto run = [&](const Field& f) {
    const std::string source = "[script]\nframe welcome main 0 0\n| readtext(f," + std::to_string(f.x) + "," +
                               std::to_string(f.y) + ") | |\n| readall | |\n[textarea.sit]\nf:\n" +
                               std::to_string(f.width) + "," + std::to_string(f.height) + ",0,1,Arial Cyr," +
                               std::to_string(f.font) + ",0,0,0,0\n<stop>\n";
    EXPECT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
    EXPECT_EQ(Start(), std::nullopt);
    EXPECT_EQ(screen->Session->InputState, 1);
    const TSitEdit& field = *dynamic_cast<TSitEdit*>(screen->EditField);
    // Copied out while the field is open, as Enter closes it. CharHeight comes from the font in
    // use, so it shows that the limited size reached the drawing and not only the area.
    const std::tuple<platform::Rect, int, int> shown{field.Area->Rect, field.Area->FontSize, field.CharHeight};
    headless->Play("type ab\nkey RETURN\nwait 30\n");
    EXPECT_EQ(screen->Session->CurLine, 1);
    const std::string text = Text();
    screen.reset();
    platform::WindowSystem::Get().Reset();
    return std::pair{shown, text};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The typed text is compared too. How much of "ab" fits depends on the font and width, so no
    // fixed text is expected, only the same one from both fields.
    EXPECT_EQ(run(c.written), run(c.limit));
  }
}

}  // namespace
}  // namespace screen_test
