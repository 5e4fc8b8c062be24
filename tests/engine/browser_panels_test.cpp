// Browser-style panels on the headless screen: the buttons found in drawn
// first pictures, the looks of the panel window by pixel probes (flat, raised,
// sunken, checked), the button in "menu" and in answers.txt, the tooltips on
// the virtual clock, modify, show, hide and delete, the switches of option(,
// and a run saved and resumed with a panel shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ie_button.h"
#include "controls/picture_window.h"
#include "controls/prompt_window.h"
#include "engine/run/answer_line.h"
#include "platform/graphics/blit.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

constexpr uint32_t kGray = 0x808080;
constexpr uint32_t kLtGray = 0xC0C0C0;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr int kHeight = 24;

// One drawn button of a first picture: raised (white top edge on row 0, grey
// right edge) or sunken (grey top edge on row 1, white right edge), from left
// to right (exclusive).
struct Edge {
  char kind;  // 'r' raised, 's' sunken
  int left, right;
};

platform::Surface FirstPicture(int width, const std::vector<Edge>& edges) {
  platform::Surface s(width, kHeight, kLtGray);
  for (const Edge& e : edges) {
    if (e.kind == 'r') {
      platform::FillRect(s, {e.left, 0, e.right - 1, 1}, kWhite);
      platform::FillRect(s, {e.right - 1, 0, e.right, kHeight}, kGray);
    } else {
      platform::FillRect(s, {e.left, 1, e.right - 1, 2}, kGray);
      platform::FillRect(s, {e.right - 1, 1, e.right, kHeight}, kWhite);
    }
  }
  return s;
}

// The panel "tools": plain 2-21, latched 30-49, text field 60-95, plain
// 100-119, each plain and latched one with a red icon; the rest picture holds
// the icons only.
const std::vector<Edge> kTools = {{'r', 2, 22}, {'r', 30, 50}, {'s', 60, 96}, {'r', 100, 120}};
platform::Surface Icons(platform::Surface s) {
  for (int left : {8, 36, 106}) platform::FillRect(s, {left, 8, left + 6, 14}, kRed);
  return s;
}

// n plain buttons 8 pixels wide side by side, and a section that lists them.
std::vector<Edge> Row(int n) {
  std::vector<Edge> edges;
  for (int i = 0; i < n; ++i) edges.push_back({'r', 8 * i, 8 * i + 8});
  return edges;
}
std::string Listed(const std::string& label, int n) {
  std::string s = label + ":\nrow,rowrest," + std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i) s += "0,\n";
  return s;
}

const std::string kToolsSection = "tools:\nraised,rest,4\n0,Назад\n3,Избранное\n2,\n0,Вперёд\n";
// The panel at (100, 200), shown; the frame then waits again after every answer.
const std::string kShown =
    "| option(iepanel,1) | |\n| iepanel(tools,create,100,200) | |\n| iepanel(tools,show) | |\n| readall | 4 |\n";

class PanelTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    platform::SetDoubleClickTime(500);
    Picture("raised", Icons(FirstPicture(140, kTools)));
    Picture("rest", Icons(platform::Surface(140, kHeight, kLtGray)));
    Picture("row", FirstPicture(280, Row(35)));
    Picture("rowrest", platform::Surface(280, kHeight, kLtGray));
  }
  void Build(const std::string& lines, const std::string& sections = kToolsSection) {
    const std::string source = "[script]\nframe welcome main 0 0\n" + lines + "[menu.sit]\n" + sections;
    ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
  }
  // A fresh headless screen for the next run of a table of cases.
  void Reinstall() {
    screen.reset();
    platform::WindowSystem::Get().Reset();
    headless = &platform::HeadlessScreen::Install({1024, 768});
    headless->echo_message_boxes = false;
    platform::SetDoubleClickTime(500);
  }
  // Starts the run and lets its first statements play: the script starts
  // some 500 ms into the run.
  std::optional<int> Run() {
    std::optional<int> code = Start();
    try {
      if (!code) headless->Wait(200);
    } catch (const ProcessExit& e) {
      code = e.code;
    }
    return code;
  }
  void Play(const std::string& events) { headless->Play(events); }
  uint32_t Back(int x, int y) { return screen->BackBuffer->surface().Pixel(x, y); }
  uint32_t Displayed(int x, int y) { return headless->Screenshot().Pixel(x, y); }
  std::string Menu() { return std::string(screen->Session->StrValues[kVarMenu].view()); }
  TIEButton& Window(int p) { return *screen->PanelWindows[static_cast<size_t>(p)]; }
  uint32_t Look(int p, int x, int y) { return Window(p).ShownPicture->GetPixel(x, y); }
  const SavePanel& Panel(int p) { return screen->Session->Panels[static_cast<size_t>(p)]; }
  // The answer lines after the first one of the run, their trailing zeros cut.
  std::vector<std::string> Answers() {
    const std::string all = ReadText(CourseFolder() / "answers.txt");
    std::vector<std::string> lines;
    for (size_t at = kAnswerLineSize; at + kAnswerLineSize <= all.size(); at += kAnswerLineSize) {
      const std::string line = all.substr(at, kAnswerLineSize);
      lines.push_back(line.substr(0, line.find('\0')));
    }
    return lines;
  }
  bool AnyBlack(const platform::Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (Look(0, x, y) == 0x000000u) return true;
    return false;
  }
};

TEST_F(PanelTest, ButtonsFoundByTheirEdges) {
  struct Case {
    const char* name;
    std::vector<Edge> edges;
    std::string section;
    std::vector<platform::Rect> buttons;
  } cases[] = {
      {"plain, latched, text field", kTools, "p:\nfirst,rest,4\n0,\n3,\n2,\n0,\n",
       {{2, 0, 22, kHeight}, {30, 0, 50, kHeight}, {60, 0, 96, kHeight}, {100, 0, 120, kHeight}}},
      // The column after the first segment's grey end is passed over; the one
      // after it is white, so the run goes on into the second segment.
      {"two segments joined", {{'r', 2, 12}, {'r', 13, 25}, {'r', 30, 50}}, "p:\nfirst,rest,2\n1,\n0,\n",
       {{2, 0, 25, kHeight}, {30, 0, 50, kHeight}}},
      // Here that column is light grey: the button is the second segment alone.
      {"two segments apart", {{'r', 2, 12}, {'r', 14, 26}, {'r', 30, 50}}, "p:\nfirst,rest,2\n1,\n0,\n",
       {{14, 0, 26, kHeight}, {30, 0, 50, kHeight}}},
      {"more listed than drawn", {{'r', 2, 22}, {'r', 30, 50}}, "p:\nfirst,rest,4\n0,\n0,\n0,\n0,\n",
       {{2, 0, 22, kHeight}, {30, 0, 50, kHeight}}},
      {"another state ends the search", {{'r', 2, 22}, {'r', 30, 50}}, "p:\nfirst,rest,2\n0,\nx,\n",
       {{2, 0, 22, kHeight}}},
      {"four white pixels make no button", {{'r', 2, 7}, {'r', 30, 50}}, "p:\nfirst,rest,2\n0,\n0,\n",
       {{30, 0, 50, kHeight}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reinstall();
    Picture("first", FirstPicture(140, c.edges));
    Build("| option(iepanel,1) | |\n| iepanel(p,create,10,20) | |\n| readall | |\n", c.section);
    ASSERT_EQ(Run(), std::nullopt);
    const TIEPanelStruct& ps = *screen->PanelStructs[0];
    ASSERT_EQ(ps.ButtonCount, static_cast<int>(c.buttons.size()));
    for (size_t i = 0; i < c.buttons.size(); ++i) EXPECT_EQ(ps.ButtonRects[i], c.buttons[i]) << i;
    EXPECT_EQ(ps.Rect, (platform::Rect{10, 20, 150, 20 + kHeight}));
    EXPECT_EQ(Window(0).GetWindowRect(), ps.Rect);
  }
}

TEST_F(PanelTest, ButtonsAreBoundedByTheStateField) {
  // 35 buttons drawn and listed: the state field holds 29 characters and its
  // terminating zero, so the 29 found are all that the record can describe.
  Build("| option(iepanel,1) | |\n| iepanel(row,create,0,0) | |\n| readall | |\n", Listed("row", 35));
  ASSERT_EQ(Run(), std::nullopt);
  EXPECT_EQ(screen->PanelStructs[0]->ButtonCount, 29);
  EXPECT_EQ(Panel(0).States, std::string(29, '0'));
  EXPECT_EQ(screen->PanelStructs[0]->ButtonRects[28], (platform::Rect{224, 0, 232, kHeight}));
}

TEST_F(PanelTest, NoButtonInTheFirstPictureIsAScriptError) {
  Picture("flat", platform::Surface(60, kHeight, kLtGray));
  Build("| option(iepanel,1) | |\n| iepanel(p,create,0,0) | |\n| readall | |\n", "p:\nflat,flat,1\n0,\n");
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(boxes.size(), 1u);
  const std::string text = platform::text::Utf8From1251(boxes[0]);
  EXPECT_EQ(text.substr(0, text.find('\r')), "В ie-панели кнопки не обнаружены");
}

TEST_F(PanelTest, ANewPanelIsHiddenUntilShownWithItsRestLooks) {
  // The show comes once the clock has fired the window's timer 54, which
  // builds the looks; only then has the back buffer a checked look to take.
  Build("| option(iepanel,1) | |\n| iepanel(tools,create,100,200) | |\n| settimer(1000) | |\n"
        "| iepanel(tools,show) | |\n| readall | |\n");
  ASSERT_EQ(Run(), std::nullopt);
  EXPECT_EQ(Panel(0).Free, 0);
  EXPECT_EQ(Panel(0).Visible, 0);
  EXPECT_EQ(Panel(0).Name, "tools:\n");
  EXPECT_EQ(Panel(0).States, "0320");
  EXPECT_EQ(Panel(0).Texts, "\n");
  EXPECT_EQ(Window(0).GetWindowRect(), (platform::Rect{100, 200, 240, 224}));
  EXPECT_FALSE(Window(0).IsShown());
  EXPECT_EQ(Back(100 + 10, 200 + 10), 0x336699u);  // nothing drawn for it
  EXPECT_EQ(Displayed(100 + 10, 200 + 10), 0x336699u);
  headless->Wait(1000);
  EXPECT_EQ(Panel(0).Visible, 1);
  EXPECT_TRUE(Window(0).IsShown());
  // Flat: the plain button's white and grey edges became light grey.
  EXPECT_EQ(Look(0, 5, 0), kLtGray);
  EXPECT_EQ(Look(0, 21, 5), kLtGray);
  EXPECT_EQ(Look(0, 10, 10), kRed);
  // Checked: sunken edges, a checkered ground, the icon one pixel right and down.
  EXPECT_EQ(Look(0, 30, 5), kGray);
  EXPECT_EQ(Look(0, 49, 5), kWhite);
  EXPECT_EQ(Look(0, 31, 1), kWhite);
  EXPECT_EQ(Look(0, 32, 1), kLtGray);
  EXPECT_EQ(Look(0, 42, 14), kRed);
  EXPECT_NE(Look(0, 36, 8), kRed);
  // The text field keeps the look of the rest picture.
  EXPECT_EQ(Look(0, 70, 1), kLtGray);
  // The display shows the window over the screen; the back buffer got the
  // same from the show.
  for (const platform::Point p : {platform::Point{5, 0}, {10, 10}, {31, 1}, {42, 14}, {36, 8}}) {
    EXPECT_EQ(Displayed(100 + p.x, 200 + p.y), Look(0, p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(Back(100 + p.x, 200 + p.y), Look(0, p.x, p.y)) << p.x << "," << p.y;
  }
}

TEST_F(PanelTest, HoverPressAndReleaseAnswerTheButton) {
  Build(kShown);
  ASSERT_EQ(Run(), std::nullopt);
  Play("wait 600\nmove 110 210\n");
  EXPECT_EQ(Window(0).HoverButton, 0);
  EXPECT_EQ(Look(0, 5, 0), kWhite);  // raised under the mouse
  EXPECT_EQ(Look(0, 21, 5), kGray);
  Play("down 110 210\n");
  // Sunken while held: grey top and left, white right, the face one pixel
  // right and down; the cursor is held inside the button.
  EXPECT_EQ(Look(0, 5, 0), kGray);
  EXPECT_EQ(Look(0, 2, 5), kGray);
  EXPECT_EQ(Look(0, 21, 5), kWhite);
  EXPECT_EQ(Look(0, 14, 14), kRed);
  EXPECT_NE(Look(0, 8, 8), kRed);
  EXPECT_EQ(Displayed(100 + 14, 200 + 14), kRed);
  EXPECT_EQ(platform::GetCursorClip(), (platform::Rect{102, 200, 122, 224}));
  Play("up 110 210\nwait 20\n");
  EXPECT_EQ(Menu(), "00");
  EXPECT_EQ(platform::GetCursorClip(), screen->CursorClip);
  EXPECT_EQ(Look(0, 5, 0), kWhite);  // raised again under the mouse
  EXPECT_EQ(screen->Session->CurLine, 3);
  // The latched button: sunken under the mouse, checkered again when left;
  // its press neither sinks it nor holds the cursor, its release answers.
  Play("wait 600\nmove 140 210\n");
  EXPECT_EQ(Look(0, 30, 0), kGray);
  EXPECT_EQ(Look(0, 31, 1), kLtGray);
  Play("move 125 210\n");
  EXPECT_EQ(Window(0).HoverButton, -1);
  EXPECT_EQ(Look(0, 42, 14), kRed);
  EXPECT_EQ(Look(0, 31, 1), kWhite);
  Play("move 140 210\ndown 140 210\n");
  EXPECT_EQ(Look(0, 31, 1), kLtGray);
  EXPECT_EQ(platform::GetCursorClip(), screen->CursorClip);
  Play("up 141 211\nwait 20\n");
  EXPECT_EQ(Menu(), "01");
  EXPECT_EQ(Answers(), (std::vector<std::string>{
                           "welcome,3,[0],110,210,key=VOID,keys=,menu=00,rnd=0,time=0,count=0\r\n",
                           "welcome,3,[0],141,211,key=VOID,keys=,menu=01,rnd=0,time=1,count=1\r\n"}));
}

TEST_F(PanelTest, TheButtonNumberInMenu) {
  struct Case {
    const char* name;
    std::string events;
    std::string menu;
  } cases[] = {
      {"button 3", "move 28 110\nclick 28 110\n", "03"},
      {"button 12", "move 100 110\nclick 100 110\n", "12"},
      // A release that no press on a button came before: the leading 0 and -1.
      {"no button pressed", "move 400 300\ndown 400 300\nmove 100 110\nup 100 110\n", "0-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reinstall();
    Build("| option(iepanel,1) | |\n| iepanel(row,create,0,100) | |\n| iepanel(row,show) | |\n| readall | 4 |\n",
          Listed("row", 35));
    ASSERT_EQ(Run(), std::nullopt);
    Play("wait 600\n" + c.events + "wait 20\n");
    EXPECT_EQ(Menu(), c.menu);
    EXPECT_EQ(Answers().size(), 1u);
  }
}

TEST_F(PanelTest, TooltipOpensAfterTheDoubleClickTime) {
  struct Case {
    int wait;
    bool open;
  } cases[] = {{499, false}, {500, true}, {501, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    Reinstall();
    Build(kShown);
    ASSERT_EQ(Run(), std::nullopt);
    Play("wait 600\nmove 110 210\nwait " + std::to_string(c.wait) + "\n");
    EXPECT_EQ(Window(0).TooltipShown, c.open ? 1 : 0);
    if (!c.open) continue;
    // At the cursor, 20 pixels down, with the button's text.
    const TPrompt& tip = *Window(0).Tooltip;
    EXPECT_EQ(tip.GetWindowRect().left, 110);
    EXPECT_EQ(tip.GetWindowRect().top, 230);
    EXPECT_EQ(tip.GetCaption(), "Назад"_cp1251);
    EXPECT_TRUE(tip.IsShown());
  }
}

TEST_F(PanelTest, TooltipFollowsTheHoverAndCloses) {
  Build(kShown);
  ASSERT_EQ(Run(), std::nullopt);
  Play("wait 600\nmove 110 210\nwait 500\n");
  ASSERT_EQ(Window(0).TooltipShown, 1);
  // To another button with a tooltip: the open tooltip moves and shows its text.
  Play("move 210 212\n");
  ASSERT_EQ(Window(0).TooltipShown, 1);
  const TPrompt& tip = *Window(0).Tooltip;
  const TPrompt other(nullptr, "Вперёд"_cp1251, 0, 0);
  EXPECT_EQ(tip.GetWindowRect(), (platform::Rect{210, 232, 210 + other.attributes.width, 232 + other.attributes.height}));
  for (int x = 0; x < other.Width; ++x)
    for (int y = 0; y < other.Height; ++y) ASSERT_EQ(tip.TextDC->GetPixel(x, y), other.TextDC->GetPixel(x, y));
  // A button without a tooltip closes it, and none opens while the mouse
  // stays on the buttons.
  Play("move 175 210\n");
  EXPECT_EQ(Window(0).TooltipShown, 0);
  EXPECT_EQ(Window(0).Tooltip, nullptr);
  Play("move 110 210\nwait 600\n");
  EXPECT_EQ(Window(0).TooltipShown, 0);
  // Off the buttons and back: the delay starts anew; a press closes it.
  Play("move 125 210\nmove 110 210\nwait 499\n");
  EXPECT_EQ(Window(0).TooltipShown, 0);
  Play("wait 1\n");
  EXPECT_EQ(Window(0).TooltipShown, 1);
  Play("move 125 210\n");
  EXPECT_EQ(Window(0).TooltipShown, 0);
  EXPECT_FALSE(Window(0).Captured);
  Play("move 110 210\nwait 500\ndown 110 210\n");
  EXPECT_EQ(Window(0).TooltipShown, 0);
  Play("up 110 210\nwait 20\n");
  EXPECT_EQ(Menu(), "00");
}

TEST_F(PanelTest, ModifyLatchesFreesAndWritesTheTextField) {
  Build("| option(iepanel,1) | |\n| iepanel(tools,create,100,200) | |\n| iepanel(tools,show) | |\n"
        "| settimer(100) | |\n| iepanel(tools,modify,0,3) | |\n| iepanel(tools,modify,2,\"http\") | |\n"
        "| iepanel(tools,modify,9,3) | |\n| settimer(1000) | |\n| iepanel(tools,modify,1,0) | |\n"
        "| iepanel(tools,modify,0,3) | |\n| readall | |\n");
  ASSERT_EQ(Run(), std::nullopt);
  EXPECT_EQ(Panel(0).States, "3320");
  EXPECT_EQ(Panel(0).Texts, "http\n");
  EXPECT_EQ(Look(0, 2, 5), kGray);  // button 0 latched
  EXPECT_EQ(Back(100 + 2, 200 + 5), kGray);
  EXPECT_EQ(Look(0, 64, 3), kWhite);  // the text field's white box
  EXPECT_EQ(Look(0, 63, 3), kLtGray);
  EXPECT_TRUE(AnyBlack({64, 3, 80, 20}));
  headless->Wait(1000);
  // Button 1 given back its flat look; a latched button stays latched by '3'.
  EXPECT_EQ(Panel(0).States, "3020");
  EXPECT_EQ(Look(0, 30, 5), kLtGray);
  EXPECT_EQ(Look(0, 36, 8), kRed);
  EXPECT_EQ(Look(0, 2, 5), kGray);
}

// An empty value names no state: the button keeps its own, and the others
// keep theirs (the latched button its look, later modifies their effect).
TEST_F(PanelTest, ModifyWithAnEmptyValueChangesThatButtonOnly) {
  Build("| option(iepanel,1) | |\n| iepanel(tools,create,100,200) | |\n| iepanel(tools,show) | |\n"
        "| settimer(100) | |\n| iepanel(tools,modify,1,) | |\n| iepanel(tools,modify,0,) | |\n"
        "| iepanel(tools,modify,3,3) | |\n| readall | 7 |\n");
  ASSERT_EQ(Run(), std::nullopt);
  EXPECT_EQ(Panel(0).States, "0323");
  for (const int x : {30, 100}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(Look(0, x, 5), kGray);  // latched: the sunken left edge
    EXPECT_EQ(Back(100 + x, 200 + 5), kGray);
  }
  EXPECT_EQ(Look(0, 2, 5), kLtGray);  // button 0 flat as before
  // The record keeps every state; the resumed panel finds all four buttons.
  Play("wait 600\nkey F12\nwait 10\n");
  ASSERT_TRUE(screen->RunEnded);
  const std::string saved = ReadText(CourseFolder() / "temp.$$$");
  ASSERT_EQ(saved.size(), SaveFile::kSize);
  EXPECT_EQ(saved.substr(48098 + 27, 5), std::string("0323\0", 5));
  Reinstall();
  start.StartMarker = "temp.$$$";
  ASSERT_EQ(Run(), std::nullopt);
  EXPECT_EQ(screen->PanelStructs[0]->ButtonCount, 4);
  Play("wait 600\nmove 210 210\nclick 210 210\nwait 20\n");
  EXPECT_EQ(Menu(), "03");
}

TEST_F(PanelTest, ModifyKeepsTheTextsWithinTheirField) {
  // An 80-character text, the statement continued over three lines.
  const std::string w(30, 'w');
  Build("| option(iepanel,1) | |\n| iepanel(two,create,0,0) | |\n| iepanel(two,modify,1,\"bb\") | |\n"
        "| iepanel(two,modify,0,\"" + w + ": | |\n| " + w + ": | |\n| " + w.substr(0, 20) + "\") | |\n"
        "| readall | |\n",
        "two:\nfields,fields,2\n2,\n2,\n");
  Picture("fields", FirstPicture(140, {{'s', 2, 60}, {'s', 70, 130}}));
  ASSERT_EQ(Run(), std::nullopt);
  // 63 characters: the long text cut so that both entries keep their line ends.
  EXPECT_EQ(Panel(0).Texts, std::string(59, 'w') + "\nbb\n");
}

TEST_F(PanelTest, ShowAndHideByNameAllAndUnknown) {
  Build("| option(iepanel,1) | |\n| iepanel(tools,create,100,200) | |\n| iepanel(row,create,0,100) | |\n"
        "| iepanel(all,show) | |\n| settimer(1000) | |\n| iepanel(all,hide) | |\n| settimer(1000) | |\n"
        "| iepanel(nope,show) | |\n| settimer(1000) | |\n| iepanel(row,hide) | |\n| readall | |\n",
        kToolsSection + Listed("row", 3));
  ASSERT_EQ(Run(), std::nullopt);
  EXPECT_EQ(Panel(0).Visible, 1);
  EXPECT_EQ(Panel(1).Visible, 1);
  EXPECT_TRUE(Window(0).IsShown());
  EXPECT_TRUE(Window(1).IsShown());
  headless->Wait(1000);
  EXPECT_EQ(Panel(0).Visible, 0);
  EXPECT_EQ(Panel(1).Visible, 0);
  EXPECT_FALSE(Window(0).IsShown());
  EXPECT_FALSE(Window(1).IsShown());
  headless->Wait(1000);
  // An unknown name shows the windows of all panels, their bytes kept.
  EXPECT_EQ(Panel(0).Visible, 0);
  EXPECT_TRUE(Window(0).IsShown());
  EXPECT_TRUE(Window(1).IsShown());
  headless->Wait(1000);
  EXPECT_TRUE(Window(0).IsShown());
  EXPECT_FALSE(Window(1).IsShown());
}

TEST_F(PanelTest, AMessageBoxHidesThePanelsAndShowsTheVisibleOnesAgain) {
  Build("| option(iepanel,1) | |\n| iepanel(tools,create,100,200) | |\n| iepanel(row,create,0,100) | |\n"
        "| iepanel(tools,show) | |\n| settimer(1000) | |\n| message(m,300,300,0) | |\n| readall | |\n",
        kToolsSection + Listed("row", 3) + "[message.sit]\nm:\nline\n<stop>\n");
  ASSERT_EQ(Run(), std::nullopt);
  ASSERT_TRUE(Window(0).IsShown());
  ASSERT_FALSE(Window(1).IsShown());
  headless->Wait(1000);
  ASSERT_TRUE(screen->MessageShown);
  EXPECT_EQ(screen->PendingElements, 0);
  // The hidden panel stays hidden; the shown one is back, and while its
  // window was away the back buffer held its picture.
  EXPECT_TRUE(Window(0).IsShown());
  EXPECT_FALSE(Window(1).IsShown());
  EXPECT_EQ(Back(100 + 42, 200 + 14), kRed);
  EXPECT_EQ(Panel(1).Visible, 0);
}

// A hover change under the message box gives that part of the box back to
// the message window: the arrow's corner, else the panel part, else nothing.
TEST_F(PanelTest, TheMessageBoxIsKeptOverThePanel) {
  struct Case {
    char style;
    platform::Rect arrow;  // relative to the box; empty: the box has none
  };
  const int w = 34, h = 43;
  for (const Case& c : {Case{'a', {0, 0, w, h}}, Case{'b', {-w, 0, 0, h}}, Case{'c', {-w, -h, 0, 0}},
                        Case{'d', {0, -h, w, 0}}, Case{'0', {}}}) {
    SCOPED_TRACE(c.style);
    Reinstall();
    Build(std::string("| option(iepanel,1) | |\n| iepanel(tools,create,100,200) | |\n| iepanel(tools,show) | |\n"
                      "| message(m,400,300,") + c.style + ") | |\n| readall | |\n",
          kToolsSection + "[message.sit]\nm:\nline\n<stop>\n");
    ASSERT_EQ(Run(), std::nullopt);
    headless->Wait(1000);
    ASSERT_TRUE(screen->MessageShown);
    const platform::Rect b = screen->MessageState.Box;
    // The arrow's corner of the box, in screen coordinates.
    platform::Rect a = b;
    if (!c.arrow.IsEmpty()) {
      const int x = c.arrow.left < 0 ? b.right : b.left, y = c.arrow.top < 0 ? b.bottom : b.top;
      a = c.arrow.Offset(x, y);
    }
    TIEButton& win = Window(0);
    TMatrWind& box = *screen->MessageWindow;
    box.Validate();
    EXPECT_FALSE(win.KeepMessageOnTop({b.right + 5, b.bottom + 5, b.right + 9, b.bottom + 9}));
    EXPECT_TRUE(box.InvalidArea().IsEmpty());
    EXPECT_TRUE(win.KeepMessageOnTop({a.left + 2, a.top + 2, a.left + 4, a.top + 4}));
    EXPECT_EQ(box.InvalidArea(), a.Offset(-b.left, -b.top));
    if (c.arrow.IsEmpty()) continue;
    // The panel part: the box less the arrow's row and column.
    box.Validate();
    const int px = c.arrow.left < 0 ? b.left + 2 : b.right - 4, py = c.arrow.top < 0 ? b.top + 2 : b.bottom - 4;
    EXPECT_TRUE(win.KeepMessageOnTop({px, py, px + 2, py + 2}));
    platform::Rect part = b;
    if (c.arrow.left < 0) part.right -= w; else part.left += w;
    if (c.arrow.top < 0) part.bottom -= h; else part.top += h;
    EXPECT_EQ(box.InvalidArea(), part.Offset(-b.left, -b.top));
  }
}

TEST_F(PanelTest, ASecondSwitchOnKeepsThePanels) {
  Build("| option(iepanel,1) | |\n| iepanel(tools,create,100,200) | |\n| iepanel(tools,show) | |\n"
        "| option(iepanel,1) | |\n| readall | 5 |\n");
  ASSERT_EQ(Run(), std::nullopt);
  EXPECT_EQ(Panel(0).Free, 0);
  EXPECT_TRUE(Window(0).IsShown());
  Play("wait 600\nmove 110 210\nclick 110 210\nwait 20\n");
  EXPECT_EQ(Menu(), "00");
}

TEST_F(PanelTest, AnEighthPanelReplacesPanelZero) {
  std::string lines = "| option(iepanel,1) | |\n";
  std::string sections;
  for (int i = 0; i < 8; ++i) {
    lines += "| iepanel(p" + std::to_string(i) + ",create,0," + std::to_string(30 * i) + ") | |\n";
    sections += Listed("p" + std::to_string(i), 2);
  }
  Picture("row", FirstPicture(40, Row(2)));
  Build(lines + "| readall | |\n", sections);
  ASSERT_EQ(Run(), std::nullopt);
  EXPECT_EQ(Panel(0).Name, "p7:\n");
  EXPECT_EQ(screen->PanelStructs[0]->Rect.top, 210);
  for (int i = 1; i < 7; ++i) EXPECT_EQ(Panel(i).Name.view(), "p" + std::to_string(i) + ":\n");
}

// A panel that goes away leaves the screen's picture where it was, in the
// back buffer and on the display; a panel hidden only while others draw (an
// unknown name) stays there, as it stays visible.
TEST_F(PanelTest, APanelTakenAwayLeavesTheFramesPicture) {
  std::string others;
  for (int i = 1; i < 7; ++i) others += "| iepanel(p" + std::to_string(i) + ",create,0," + std::to_string(30 * i) + ") | |\n";
  std::string sections = kToolsSection;
  for (int i = 1; i < 8; ++i) sections += Listed("p" + std::to_string(i), 2);
  struct Case {
    const char* name;
    std::string lines;
    bool stays;
  } cases[] = {
      {"delete", "| iepanel(tools,delete) | |\n", false},
      {"delete by index", "| delete(iepanel,0) | |\n", false},
      {"delete all", "| delete(iepanel,-1) | |\n", false},
      {"an eighth panel replaces it", others + "| iepanel(p7,create,0,300) | |\n", false},
      {"hide", "| iepanel(tools,hide) | |\n", false},
      {"hide all", "| iepanel(all,hide) | |\n", false},
      {"switched off", "| option(iepanel,0) | |\n", false},
      {"hidden by an unknown name", "| iepanel(nope,hide) | |\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reinstall();
    Picture("row", FirstPicture(40, Row(2)));
    Build("| option(iepanel,1) | |\n| iepanel(tools,create,100,200) | |\n| iepanel(tools,show) | |\n"
          "| settimer(100) | |\n" + c.lines + "| readall | 4 |\n",
          sections);
    ASSERT_EQ(Run(), std::nullopt);
    headless->Wait(200);
    if (screen->PanelWindows[0] != nullptr) {
      EXPECT_FALSE(Window(0).IsShown());
    }
    // The flat, the latched and the plain button's icon.
    for (const platform::Point p : {platform::Point{5, 0}, {42, 14}, {10, 10}}) {
      const uint32_t want = c.stays ? Look(0, p.x, p.y) : 0x336699u;
      EXPECT_EQ(Back(100 + p.x, 200 + p.y), want) << p.x << "," << p.y;
      EXPECT_EQ(Displayed(100 + p.x, 200 + p.y), want) << p.x << "," << p.y;
    }
    // A click there answers no button.
    Play("wait 600\nmove 110 210\nclick 110 210\nwait 20\n");
    EXPECT_EQ(Menu(), "");
  }
}

TEST_F(PanelTest, DeleteFreesTheSlotAndLongLabelsAreCut) {
  Build("| option(iepanel,1) | |\n| iepanel(averyverylonglabel,create,0,0) | |\n| iepanel(tools,create,0,50) | |\n"
        "| iepanel(averyverylonglabel,show) | |\n| delete(iepanel,0) | |\n| delete(iepanel,7) | |\n"
        "| delete(menu,1) | |\n| readall | |\n",
        "averyverylon:\nraised,rest,2\n0,\n0,\n" + kToolsSection);
  ASSERT_EQ(Run(), std::nullopt);
  EXPECT_EQ(Panel(0).Free, 1);
  EXPECT_EQ(Panel(0).Name, "averyverylon:\n");
  EXPECT_FALSE(screen->PanelStructs[0]);
  EXPECT_FALSE(Window(0).IsShown());
  EXPECT_EQ(Panel(1).Free, 0);
  EXPECT_TRUE(screen->PanelStructs[1]);
}

TEST_F(PanelTest, OptionSwitches) {
  Build("| option(iepanel,1) | |\n| iepanel(tools,create,0,0) | |\n| iepanel(row,create,0,50) | |\n"
        "| option(settext,1) | |\n| option(winkey,1) | |\n| option(winkey,1) | |\n| settimer(1000) | |\n"
        "| option(iepanel,0) | |\n| option(settext,0) | |\n| option(winkey,0) | |\n| iepanel(tools,create,0,0) | |\n"
        "| readall | |\n",
        kToolsSection + Listed("row", 3));
  ASSERT_EQ(Run(), std::nullopt);
  const SaveFile& s = *screen->Session;
  EXPECT_EQ(s.IEPanelOption, 1);
  EXPECT_EQ(s.SetTextOption, 1);
  EXPECT_EQ(s.WinKeyOption, 1);
  const auto& calls = headless->Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowTaskBar off"), 1);
  headless->Wait(1000);
  // Switched off: the seven windows closed, every slot free, and iepanel( has
  // no effect any more; the task bar is back.
  EXPECT_EQ(s.IEPanelOption, 0);
  EXPECT_EQ(s.SetTextOption, 0);
  EXPECT_EQ(s.WinKeyOption, 0);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(screen->PanelWindows[static_cast<size_t>(i)], nullptr);
    EXPECT_EQ(Panel(i).Free, 1);
  }
  EXPECT_TRUE(Called("ShowTaskBar on"));
  EXPECT_EQ(s.CurLine, 11);
}

// The answer reaches the interpreter once: a panel click while it does not
// wait for the student (a task typed out, a wait on the clock) is no answer.
TEST_F(PanelTest, AClickWhileTheScriptIsBusyIsNoSecondResume) {
  struct Case {
    const char* name;
    std::string busy;
  } cases[] = {{"the task window types", "| addtask(t1,300,300) | |\n"}, {"a wait on the clock", "| settimer(1500) | |\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reinstall();
    start.Settings = "000100000";
    Build("| option(iepanel,1) | |\n| iepanel(tools,create,100,200) | |\n| iepanel(tools,show) | |\n"
          "| int n=0 | |\n" + c.busy + "| n=n+1 | |\n| readall | |\n",
          kToolsSection + "[task.sit]\nt1:\n" + std::string(60, 'a') + "\n" + std::string(60, 'b') + "\n<color>\n<stop>\n");
    ASSERT_EQ(Run(), std::nullopt);
    ASSERT_EQ(screen->Session->CurLine, 4);
    Play("move 110 210\nclick 110 210\nwait 1500\n");
    EXPECT_FALSE(screen->RunEnded);
    EXPECT_EQ(screen->Session->CurLine, 6);
    EXPECT_EQ(Menu(), "");
    EXPECT_EQ(Answers().size(), 0u);
    Play("wait 600\nmove 110 210\nclick 110 210\nwait 20\n");
    EXPECT_EQ(Menu(), "00");
    EXPECT_TRUE(screen->RunEnded);  // the readall was the frame's last line
  }
}

TEST_F(PanelTest, ARunSavedWithAPanelResumesWithIt) {
  start.Settings = "000000000";
  Build("| option(iepanel,1) | |\n| option(winkey,1) | |\n| iepanel(tools,create,100,200) | |\n"
        "| iepanel(tools,show) | |\n| iepanel(tools,modify,1,0) | |\n| iepanel(tools,modify,2,\"http\") | |\n"
        "| readall | 7 |\n");
  ASSERT_EQ(Run(), std::nullopt);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Play("wait 600\nkey F12\nwait 10\n");
    ASSERT_TRUE(screen->RunEnded);
    EXPECT_TRUE(Called("ShowTaskBar on"));
    // The panel's record in temp.$$$, byte for byte.
    const std::string saved = ReadText(CourseFolder() / "temp.$$$");
    ASSERT_EQ(saved.size(), SaveFile::kSize);
    const std::string panel = saved.substr(48098, SavePanel::kSize);
    EXPECT_EQ(panel.substr(0, 8), std::string("tools:\n\0", 8));
    EXPECT_EQ(panel.substr(15, 12), std::string("\x64\0\0\0\xc8\0\0\0\0\0\0\0", 12));  // X 100, Y 200, slot 0
    EXPECT_EQ(panel.substr(27, 5), std::string("0020\0", 5));
    EXPECT_EQ(panel[57], '\0');  // in use
    EXPECT_EQ(panel.substr(58, 6), std::string("http\n\0", 6));
    EXPECT_EQ(panel[122], '\1');  // visible
    Reinstall();
    start.StartMarker = "temp.$$$";
    ASSERT_EQ(Run(), std::nullopt);
    EXPECT_TRUE(Called("ShowTaskBar off"));
    ASSERT_NE(screen->PanelWindows[0], nullptr);
    EXPECT_TRUE(Window(0).IsShown());
    EXPECT_EQ(Window(0).GetWindowRect(), (platform::Rect{100, 200, 240, 224}));
    EXPECT_EQ(screen->PanelStructs[0]->ButtonCount, 4);
    // The stored text is in its field again, and the texts do not grow.
    EXPECT_EQ(Panel(0).Texts, "http\n");
    EXPECT_TRUE(AnyBlack({64, 3, 80, 20}));
    EXPECT_EQ(Look(0, 30, 5), kLtGray);  // button 1 flat, as modified
    EXPECT_EQ(Displayed(100 + 10, 200 + 10), kRed);
    for (int i = 1; i < 7; ++i) EXPECT_FALSE(Window(i).IsShown());
  }
  // The resumed panel answers.
  Play("wait 600\nmove 110 210\nclick 110 210\nwait 20\n");
  EXPECT_EQ(Menu(), "00");
}

}  // namespace
}  // namespace screen_test
