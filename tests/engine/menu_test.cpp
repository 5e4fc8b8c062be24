// Simulated menus on the headless screen: descriptions loaded from menu.sit and
// list.sit, levels drawn and placed, navigation by mouse and keys with the
// timers 62 and 63 fired by the virtual clock, the path in "menu" and the
// answer-log line, and a resume with a menu open.
#include <gtest/gtest.h>

#include <string>

#include "controls/menu_window.h"
#include "controls/picture_window.h"
#include "controls/task_window.h"
#include "engine/run/answer_line.h"
#include "platform/graphics/blit.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

constexpr uint32_t kLtGray = 0xC0C0C0;

// A bar of three words: dark blocks on light grey, 12 columns apart.
platform::Surface BarPicture() {
  platform::Surface s(800, 600, 0x336699);
  platform::FillRect(s, {0, 0, 800, 40}, kLtGray);
  for (int left : {10, 62, 114}) platform::FillRect(s, {left, 4, left + 40, 12}, 0x000000);
  return s;
}

// Colours: navy highlight, white highlighted text, grey menu, black text,
// spare black, grey greyed text.
constexpr const char* kColours = "0,0,128,255,255,255,192,192,192,0,0,0,0,0,0,128,128,128";

std::string OfficeHeader(int x, int y, int popup, int bar_flag, int style, int count, int font_size = 8) {
  return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(popup) + ",Arial Cyr," +
         std::to_string(font_size) + "," +
         std::to_string(bar_flag) + "," + std::to_string(style) + "," + kColours + "," + std::to_string(count);
}

// Items of the bar menu "main": Файл (Открыть, separator, Сохранить), Правка
// (Копировать, greyed Вставить), Вид.
std::string MainItems() {
  return "&Файл,1,3\n&Открыть,1,0\n=,0,0\nСохранить &как,1,0\n&Правка,1,2\nКопировать,1,0\nВставить,0,0\n&Вид,1,0\n";
}

class MenuTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    platform::SetDoubleClickTime(500);
    Picture("main", BarPicture());
  }
  // A course whose welcome frame runs the lines, with the tool-file parts;
  // without the builder's checks for a course that is to fail in the run.
  void Build(const std::string& lines, const std::string& tools,
             coursebuild::FlowCheck check = coursebuild::FlowCheck::On) {
    const std::string source = "[script]\nframe welcome main 0 0\n" + lines + tools;
    ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder(), check), "");
  }
  TBitmapMenu& Level(int i) { return *screen->MenuWindows[static_cast<size_t>(i)]; }
  // The screen point in the middle of item `item` of open level `level`.
  std::string At(int level, int item) {
    const platform::Rect& at = Level(level).Node->LevelRect;
    const platform::Rect& r = Level(level).Node->Child(item)->ItemRect;
    return std::to_string(at.left + (r.left + r.right) / 2) + " " + std::to_string(at.top + (r.top + r.bottom) / 2);
  }
  void Play(const std::string& events) { headless->Play(events); }
  std::string Var(int slot) { return std::string(screen->Session->StrValues[slot].view()); }
  // The answer lines after the start line, without their padding.
  std::vector<std::string> Lines() {
    const std::string all = ReadText(CourseFolder() / "answers.txt");
    std::vector<std::string> out;
    for (size_t at = kAnswerLineSize; at + kAnswerLineSize <= all.size(); at += kAnswerLineSize) {
      const std::string cell = all.substr(at, kAnswerLineSize);
      out.push_back(cell.substr(0, cell.find("\r\n")));
    }
    return out;
  }
};

// The frame: the bar menu, then a wait that keeps the run going.
const std::string kBarFrame = "| readmenu(main) | |\n| actmenu | |\n| readall | |\n";
const std::string kBarTools = "[menu.sit]\nmain:\n" + OfficeHeader(0, 0, 0, 0, 0, 3) + "\n" + MainItems();

TEST_F(MenuTest, BarScanTakesTheItemsFromTheFramePicture) {
  Build(kBarFrame, kBarTools);
  ASSERT_EQ(Start(), std::nullopt);
  ASSERT_EQ(screen->Session->InputState, 4);
  const TBitmapMenu& bar = Level(0);
  const int h = bar.ItemHeight;
  ASSERT_GT(h, 0);
  // Blocks at 10-49, 62-101 and 114-153: item 0 starts a column after the
  // first dark one, the gaps of 12 are shared half and half, and the bar
  // window begins at the first item's left edge.
  const SubMenuBitmapStruct& root = *screen->Menu->Root;
  EXPECT_EQ(root.LevelRect, (platform::Rect{5, 0, 160, h}));
  EXPECT_EQ(root.Child(0)->ItemRect, (platform::Rect{0, 0, 51, h - 1}));
  EXPECT_EQ(root.Child(1)->ItemRect, (platform::Rect{52, 0, 103, h - 1}));
  EXPECT_EQ(root.Child(2)->ItemRect, (platform::Rect{104, 0, 155, h - 1}));
  EXPECT_TRUE(bar.IsShown());
  // The normal look is the frame's strip; the highlighted look recolours it.
  EXPECT_EQ(bar.PlainDC->GetPixel(20, 6), 0x000000u);
  EXPECT_EQ(bar.HighlightedDC->GetPixel(20, 6), 0xFFFFFFu);  // text becomes highlighted text
  EXPECT_EQ(bar.HighlightedDC->GetPixel(20, 1), 0x000080u);    // the menu colour becomes the highlight's
}

TEST_F(MenuTest, DescriptionsReadIntoTheTree) {
  Build(kBarFrame, "[menu.sit]\nmain:\n" + OfficeHeader(0, 0, 0, 0, 1, 3) + ",strip\n" +
                       "Файл,1,2,0\nA#B,0,0,2\n=,1,0,0\n&Правка,1,0,1\nx&&y,1,0,0\n");
  Picture("strip", platform::Surface(92, 21, kLtGray));
  ASSERT_EQ(Start(), std::nullopt);
  const MenuBitmapStruct& m = *screen->Menu;
  EXPECT_EQ(m.Style, 1);
  EXPECT_EQ(m.BarTop, 1);
  EXPECT_EQ(m.HighlightBack, 0x800000u);  // red in the low byte
  EXPECT_EQ(m.GreyedText, 0x808080u);
  EXPECT_EQ(m.StripName, "strip.bmp");
  const SubMenuBitmapStruct& file = *m.Root->Child(0);
  EXPECT_EQ(file.Text, "Файл"_cp1251);
  EXPECT_EQ(file.HotKey, -1);
  EXPECT_EQ(file.Icon, -1);  // icon number 0
  EXPECT_EQ(file.ChildCount, 2);
  EXPECT_EQ(file.Child(0)->Text, "A,B");
  EXPECT_EQ(file.Child(0)->Enabled, 0);
  EXPECT_EQ(file.Child(0)->Icon, 1);
  EXPECT_TRUE(file.Child(1)->IsSeparator());
  EXPECT_EQ(file.Child(1)->Icon, -1);
  EXPECT_EQ(m.Root->Child(1)->Text, "Правка"_cp1251);
  EXPECT_EQ(m.Root->Child(1)->HotKey, 0);
  EXPECT_EQ(m.Root->Child(1)->Icon, 0);
  EXPECT_EQ(m.Root->Child(2)->Text, "x&y");  // only the first '&' goes
  EXPECT_EQ(m.Root->Child(2)->HotKey, 1);
  EXPECT_EQ(screen->Session->MenuName, "main:\n");
}

TEST_F(MenuTest, MalformedDescriptionsEndInTheirReports) {
  struct Case {
    const char* name;
    std::string tools;
    const char* message;
  } cases[] = {
      {"style 1 without its strip", "[menu.sit]\nmain:\n" + OfficeHeader(0, 0, 0, 0, 1, 0) + "\n",
       "Меню стиля Office-97 должно иметь матрицу кнопок"},
      {"51 children", "[menu.sit]\nmain:\n" + OfficeHeader(0, 0, 0, 0, 0, 51) + "\n", "Ошибка при загрузке меню"},
      {"eleven levels", [] {
         std::string t = "[menu.sit]\nmain:\n" + OfficeHeader(0, 0, 0, 1, 0, 1) + "\n";
         for (int i = 0; i < 11; ++i) t += "a,1,1\n";
         return t + "b,1,0\n";
       }(),
       "Ошибка при загрузке меню"},
      {"no such label", "[menu.sit]\nother:\n" + OfficeHeader(0, 0, 0, 0, 0, 0) + "\n", "Идентификатор не найден"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    Build(kBarFrame, c.tools, coursebuild::FlowCheck::Off);
    EXPECT_EQ(Start(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string text = platform::text::Utf8From1251(boxes[0]);
    EXPECT_EQ(text.substr(0, text.find('\r')), c.message) << text;
    screen.reset();
    platform::WindowSystem::Get().Reset();
  }
}

TEST_F(MenuTest, MouseOnTheBarOpensAndChoosesWithTheTimers) {
  Build(kBarFrame, kBarTools);
  ASSERT_EQ(Start(), std::nullopt);
  Play("wait 600\nmove " + At(0, 1) + "\nwait 9\n");
  EXPECT_EQ(Level(0).SelectedItem, 1);
  EXPECT_EQ(screen->MenuLevel, 0);  // the bar opens after 10 ms
  Play("wait 2\n");
  ASSERT_EQ(screen->MenuLevel, 1);
  EXPECT_TRUE(Level(1).IsShown());
  // Moving to another bar item with children closes the open one at once.
  Play("move " + At(0, 0) + "\n");
  EXPECT_EQ(screen->MenuLevel, 0);
  EXPECT_FALSE(Level(1).IsShown());
  Play("wait 20\n");
  ASSERT_EQ(screen->MenuLevel, 1);
  // The drop-down's item 2 (after the separator), then the click.
  const std::string item = At(1, 2);
  Play("move " + item + "\nclick " + item + "\nwait 520\n");
  EXPECT_EQ(screen->Session->CurLine, 2);
  EXPECT_FALSE(Level(0).IsShown());
  EXPECT_FALSE(Level(1).IsShown());
  EXPECT_EQ(Var(kVarMenu), "0002");
  screen->CloseAnswerLog();
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "welcome,1,[1]," + std::string(item).replace(item.find(' '), 1, ",") +
                          ",key=VOID,keys=,menu=0002,rnd=0,time=1,count=0");
}

TEST_F(MenuTest, ChildlessBarItemClosesTheSubmenuAfterTheDoubleClickTime) {
  Build(kBarFrame, kBarTools);
  ASSERT_EQ(Start(), std::nullopt);
  Play("wait 600\nmove " + At(0, 1) + "\nwait 20\n");
  ASSERT_EQ(screen->MenuLevel, 1);
  Play("move " + At(0, 2) + "\nwait 499\n");
  EXPECT_EQ(screen->MenuLevel, 1);
  EXPECT_EQ(Level(0).SelectedItem, 2);
  Play("wait 2\n");
  EXPECT_EQ(screen->MenuLevel, 0);
  EXPECT_FALSE(Level(1).IsShown());
  // Released over the bar item: its number alone.
  Play("click " + At(0, 2) + "\nwait 520\n");
  EXPECT_EQ(Var(kVarMenu), "02");
}

TEST_F(MenuTest, DropDownSubmenuWaitsTheDoubleClickTime) {
  Build("| readmenu(pop) | |\n| actmenu | |\n| readall | |\n",
        "[menu.sit]\npop:\n" + OfficeHeader(100, 100, 0, 1, 0, 3) +
            "\nОдин,1,0\nДва,1,2\nА,1,0\nБ,1,0\nТри,1,0\n");
  ASSERT_EQ(Start(), std::nullopt);
  ASSERT_EQ(screen->Session->InputState, 4);
  Play("wait 600\nmove " + At(0, 1) + "\nwait 499\n");
  EXPECT_EQ(screen->MenuLevel, 0);
  Play("wait 2\n");
  ASSERT_EQ(screen->MenuLevel, 1);
  // The submenu hangs from the item's right edge, 3 pixels in and up.
  const platform::Rect& top = Level(0).Node->LevelRect;
  const platform::Rect& item = Level(0).Node->Child(1)->ItemRect;
  EXPECT_EQ(Level(1).Node->LevelRect.left, top.left + item.right - 3);
  EXPECT_EQ(Level(1).Node->LevelRect.top, top.top + item.top - 3);
  // Resting on another item of the top level closes it after the double-click time.
  Play("move " + At(0, 2) + "\nwait 499\n");
  EXPECT_EQ(screen->MenuLevel, 1);
  Play("wait 2\n");
  EXPECT_EQ(screen->MenuLevel, 0);
  // A release outside every level with nothing selected at the top.
  Play("move 700 500\nclick 700 500\nwait 520\n");
  EXPECT_EQ(Var(kVarMenu), "9999");
}

TEST_F(MenuTest, KeysMoveOverTheLevels) {
  struct Case {
    const char* name;
    const char* keys;
    const char* menu;
    const char* key;
  } cases[] = {
      // Down on the bar selects the first item, Down again opens its submenu,
      // Down skips the separator; Enter on a childless item ends the menu.
      {"down down down return", "key DOWN\nkey DOWN\nkey DOWN\nkey RETURN\n", "0002", "RETURN"},
      {"up wraps to the last stop", "key DOWN\nkey DOWN\nkey UP\nkey UP\nkey ESCAPE\nkey ESCAPE\n", "00", "ESCAPE"},
      {"right walks the bar and opens", "key RIGHT\nkey RIGHT\nkey DOWN\nkey RETURN\n", "0101", "RETURN"},
      {"left from the first wraps to the last", "key DOWN\nkey LEFT\nkey RETURN\n", "02", "RETURN"},
      {"other keys are kept", "key DOWN\nkey A\nkey ESCAPE\n", "00", "ESCAPE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(kBarFrame, kBarTools);
    ASSERT_EQ(Start(), std::nullopt);
    Play(std::string("wait 600\n") + c.keys + "wait 520\n");
    EXPECT_EQ(screen->Session->CurLine, 2);
    EXPECT_EQ(Var(kVarMenu), c.menu);
    screen->CloseAnswerLog();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 19), "welcome,1,[0],-1,-1");  // no click point
    EXPECT_NE(lines[0].find(std::string(",key=") + c.key + ","), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(std::string(",menu=") + c.menu + ","), std::string::npos) << lines[0];
    screen.reset();
    platform::WindowSystem::Get().Reset();
  }
}

TEST_F(MenuTest, StyleOneSkipsGreyedItemsWithTheKeys) {
  Build("| readmenu(pop) | |\n| actmenu(0) | |\n| readall | |\n",
        "[menu.sit]\npop:\n" + OfficeHeader(100, 100, 0, 1, 1, 5) +
            ",strip\nа,1,0,0\nб,1,0,0\nв,1,0,0\nг,1,0,0\nд,0,0,0\n");
  Picture("strip", platform::Surface(92, 21, kLtGray));
  ASSERT_EQ(Start(), std::nullopt);
  EXPECT_EQ(Level(0).SelectedItem, 0);  // actmenu(0) preselects
  EXPECT_EQ(Level(0).ItemHeight, 21);
  Play("wait 600\nkey DOWN\nkey DOWN\nkey DOWN\n");
  EXPECT_EQ(Level(0).SelectedItem, 3);
  Play("key DOWN\n");
  EXPECT_EQ(Level(0).SelectedItem, 0);  // item 4 is greyed
  Play("key RIGHT\nwait 520\n");         // not used by a drop-down top: the end
  EXPECT_EQ(Var(kVarMenu), "00");
  screen->CloseAnswerLog();
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_NE(Lines()[0].find(",key=RIGHT,"), std::string::npos) << Lines()[0];
}

TEST_F(MenuTest, DropDownGeometry) {
  // Two items and a separator; the size does not depend on the position.
  struct Case {
    const char* name;
    int x, y;
    bool at_right, at_bottom;
  } cases[] = {
      {"inside", 100, 100, false, false},
      {"past the right edge ends at its x", 780, 100, true, false},
      {"past the bottom ends at its y", 100, 590, false, true},
      {"both", 790, 595, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build("| readmenu(pop) | |\n| actmenu | |\n| readall | |\n",
          "[menu.sit]\npop:\n" + OfficeHeader(c.x, c.y, 0, 1, 0, 3) + "\nОдин,1,0\n=,0,0\nДва,1,0\n");
    ASSERT_EQ(Start(), std::nullopt);
    const TBitmapMenu& w = Level(0);
    const int ih = w.ItemHeight;
    EXPECT_EQ(w.Height, 2 * ih + (ih - ih / 2) + 6);
    const platform::Rect& r = w.Node->LevelRect;
    EXPECT_EQ(r.Width(), w.Width);
    EXPECT_EQ(r.Height(), w.Height);
    EXPECT_EQ(r.left, c.at_right ? c.x - w.Width : c.x);
    EXPECT_EQ(r.top, c.at_bottom ? c.y - w.Height : c.y);
    EXPECT_EQ(w.GetWindowRect(), screen->ClientToScreen(r));
    // Items: 3 in from the sides, the separator half an item high.
    const SubMenuBitmapStruct& n = *w.Node;
    EXPECT_EQ(n.Child(0)->ItemRect, (platform::Rect{3, 3, w.Width - 3, ih + 3}));
    EXPECT_EQ(n.Child(1)->ItemRect, (platform::Rect{3, ih + 3, w.Width - 3, ih + ih / 2 + 3}));
    EXPECT_EQ(n.Child(2)->ItemRect, (platform::Rect{3, 2 * ih - ih / 2 + 3, w.Width - 3, 3 * ih - ih / 2 + 3}));
    // The frame: white inner line at the top left, black outer line at the bottom right.
    EXPECT_EQ(w.PlainDC->GetPixel(1, 5), 0xFFFFFFu);
    EXPECT_EQ(w.PlainDC->GetPixel(5, w.Height - 1), 0x000000u);
    EXPECT_EQ(w.PlainDC->GetPixel(5, w.Height - 2), 0x808080u);
    screen.reset();
    platform::WindowSystem::Get().Reset();
  }
}

TEST_F(MenuTest, SubmenuAtTheRightEdgeOpensLeftOfItsParent) {
  Build("| readmenu(pop) | |\n| actmenu(0) | |\n| readall | |\n",
        "[menu.sit]\npop:\n" + OfficeHeader(700, 100, 0, 1, 0, 1) + "\nа,1,1\nОчень длинный пункт меню,1,0\n");
  ASSERT_EQ(Start(), std::nullopt);
  ASSERT_EQ(screen->MenuLevel, 1);  // actmenu(0) opens the preselected item's submenu
  const platform::Rect& parent = Level(0).Node->LevelRect;
  const platform::Rect& sub = Level(1).Node->LevelRect;
  EXPECT_EQ(sub.right, parent.left + 6);
  EXPECT_EQ(sub.Width(), Level(1).Width);
}

TEST_F(MenuTest, PopupOpensAtEachClick) {
  Build("| readall | |\n| readmenu(pop) | |\n| actmenu | |\n| readall | |\n| actmenu | |\n| readall | |\n",
        "[menu.sit]\npop:\n" + OfficeHeader(0, 0, 1, 1, 0, 2) + "\nОдин,1,0\nДва,1,0\n");
  ASSERT_EQ(Start(), std::nullopt);
  Play("wait 300\nclick 200 150\nwait 1200\n");
  ASSERT_EQ(screen->Session->InputState, 4);
  EXPECT_EQ(Level(0).Node->LevelRect.left, 200);
  EXPECT_EQ(Level(0).Node->LevelRect.top, 150);
  Play("click 300 250\nwait 520\n");  // outside: 9999, the next wait
  EXPECT_EQ(Var(kVarMenu), "9999");
  Play("wait 300\nclick 400 300\nwait 1200\n");
  ASSERT_EQ(screen->Session->InputState, 4);
  EXPECT_EQ(Level(0).Node->LevelRect.left, 400);  // the cached level moves with the click
  EXPECT_EQ(Level(0).Node->LevelRect.top, 300);
  EXPECT_EQ(Level(0).GetWindowRect().left, screen->ClientToScreen(platform::Point{400, 300}).x);
}

TEST_F(MenuTest, PictureMenuAndListMenuPaths) {
  // A picture menu: a 100 x 20 bar at (100, 20) with two items; the second
  // opens a 60 x 40 level at (150, 40) with two items.
  Picture("bar", platform::Surface(100, 20, 0x111111));
  Picture("b1", platform::Surface(50, 20, 0xAA0000));
  Picture("b2", platform::Surface(50, 20, 0x00AA00));
  Picture("sub", platform::Surface(60, 40, 0x222222));
  Picture("s1", platform::Surface(60, 20, 0x0000AA));
  Picture("s2", platform::Surface(60, 20, 0xAAAA00));
  Picture("lst", platform::Surface(80, 60, 0x333333));
  Picture("lsth", platform::Surface(80, 60, 0x444444));
  Build("| readmenu($pic) | |\n| actmenu | |\n| list(^lm,200,300,0) | |\n| readall | |\n",
        "[menu.sit]\n$pic:\n100,20,0,bar,0,0,2\n0,b1,100,20,0\n0,b2,150,20,2,sub,150,40\n0,s1,150,40,0\n0,s2,150,60,0\n"
        "[list.sit]\n^lm:\nlsth,lst,0,0,0,0,0,0,3\n0,0,0,80,20\n0,0,20,80,40\n0,0,40,80,60\n");
  ASSERT_EQ(Start(), std::nullopt);
  const SubMenuBitmapStruct& root = *screen->Menu->Root;
  EXPECT_EQ(root.LevelRect, (platform::Rect{100, 20, 200, 40}));
  EXPECT_EQ(root.Child(1)->ItemRect, (platform::Rect{50, 0, 100, 20}));
  EXPECT_EQ(root.Child(1)->Child(1)->ItemRect, (platform::Rect{0, 20, 60, 40}));
  // The highlighted look holds each item's own picture.
  EXPECT_EQ(root.HighlightLook->GetPixel(60, 5), 0x00AA00u);
  Play("wait 600\nmove 175 30\nwait 20\n");
  ASSERT_EQ(screen->MenuLevel, 1);
  EXPECT_EQ(Level(0).ShownDC->GetPixel(60, 5), 0x00AA00u);  // highlighted
  Play("move 180 70\nclick 180 70\nwait 520\n");
  EXPECT_EQ(Var(kVarMenu), "0101");
  // The list menu: one level at the list( point.
  Play("wait 1200\n");
  ASSERT_EQ(screen->Session->InputState, 4);
  EXPECT_EQ(screen->Session->MenuName, "^lm:\n");
  EXPECT_EQ(Level(0).Node->LevelRect, (platform::Rect{200, 300, 280, 360}));
  Play("move 240 345\nclick 240 345\nwait 520\n");
  EXPECT_EQ(Var(kVarMenu), "02");
  EXPECT_EQ(Level(0).ShownDC, nullptr);
}

TEST_F(MenuTest, ResumeWithAMenuOpen) {
  Build(kBarFrame, kBarTools);
  ASSERT_EQ(Start(), std::nullopt);
  Play("wait 600\nmove " + At(0, 2) + "\nwait 20\nkey F12\nwait 50\n");
  EXPECT_EQ(screen->RunEnded, 1);
  screen.reset();
  platform::WindowSystem::Get().Reset();
  start.StartMarker = "temp.$$$";
  ASSERT_EQ(Start(), std::nullopt);
  EXPECT_EQ(screen->Session->InputState, 4);
  ASSERT_TRUE(screen->Menu);
  // The first item highlighted and its submenu open.
  EXPECT_EQ(Level(0).SelectedItem, 0);
  EXPECT_EQ(screen->MenuLevel, 1);
  EXPECT_TRUE(Level(1).IsShown());
  // Input opens 200 ms after the rebuild.
  EXPECT_EQ(screen->InputBlocked, 1);
  Play("wait 1000\n");
  EXPECT_EQ(screen->InputBlocked, 0);
  const std::string item = At(1, 0);
  Play("move " + item + "\nclick " + item + "\nwait 520\n");
  EXPECT_EQ(Var(kVarMenu), "0000");
  EXPECT_EQ(screen->Session->CurLine, 2);
}

// Alt and F10 come as system keys; their release resumes the script, and the
// open menu ends first, as with any other key that ends it: the path in
// "menu", every level hidden, and a later actmenu opens on a clean screen. A
// key that armed timer 601 just before does not resume a second time.
TEST_F(MenuTest, AltOrF10EndsTheMenuBeforeTheScriptResumes) {
  struct Case {
    const char* events;
    const char* key;
    const char* keys = "";
  } cases[] = {
      {"key MENU\n", "MENU"},
      {"key F10\n", "F10"},
      // The first Escape closes the submenu, the second is not used by the bar.
      {"key ESCAPE\nkey ESCAPE\nwait 100\nkey MENU\n", "ESCAPE+MENU", "\x1B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Build("| readmenu(main) | |\n| actmenu | |\n| readall | |\n| actmenu | |\n| readall | |\n", kBarTools);
    ASSERT_EQ(Start(), std::nullopt);
    Play("wait 600\nmove " + At(0, 1) + "\nwait 20\n");
    ASSERT_EQ(screen->MenuLevel, 1);
    Play(std::string(c.events) + "wait 20\n");
    EXPECT_EQ(screen->Session->CurLine, 2);
    EXPECT_EQ(screen->Session->InputState, 0);
    EXPECT_EQ(Var(kVarMenu), "01");  // Правка, nothing chosen in its drop-down
    EXPECT_FALSE(Level(0).IsShown());
    EXPECT_FALSE(Level(1).IsShown());
    // Nothing else resumes the script in this wait.
    Play("wait 1000\n");
    EXPECT_EQ(screen->Session->CurLine, 2);
    // The next menu, with the pointer off it: its bar alone, no submenu left
    // over from the first.
    Play("move 700 500\nkey A\nwait 1200\n");
    ASSERT_EQ(screen->Session->CurLine, 3);
    ASSERT_EQ(screen->Session->InputState, 4);
    EXPECT_TRUE(Level(0).IsShown());
    EXPECT_FALSE(Level(1).IsShown());
    screen->CloseAnswerLog();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("welcome,1,[0],-1,-1,key=") + c.key + ",keys=" + c.keys +
                            ",menu=01,rnd=0,time=0,count=0");
    screen.reset();
    platform::WindowSystem::Get().Reset();
  }
}

// Numbers beyond the screen in a description are kept to what it can show:
// each menu opens as the one with the limit written in (an icon past every
// strip is no icon), and none overflows the arithmetic of its looks.
TEST_F(MenuTest, OutOfRangeNumbersOpenAsTheirLimits) {
  struct Case {
    const char* name;
    int x, y, font, icon;  // as written
    int same_x, same_y, same_font, same_icon;  // what they open as
  } cases[] = {
      {"icon number 2,000,000,000", 100, 100, 8, 2000000000, 100, 100, 8, 0},
      {"icon number -2,147,483,648", 100, 100, 8, -2147483647 - 1, 100, 100, 8, 0},
      {"font size 2,000,000,000", 100, 100, 2000000000, 2, 100, 100, 450, 2},
      {"font size -2,000,000,000", 100, 100, -2000000000, 2, 100, 100, -450, 2},
      {"x and y near the limit", 2147483000, 2147483000, 8, 2, 800, 600, 8, 2},
      {"x and y near the negative limit", -2147483000, -2147483000, 8, 2, -800, -600, 8, 2},
  };
  auto open = [&](int x, int y, int font, int icon) {
    Build("| readmenu(pop) | |\n| actmenu(0) | |\n| readall | |\n",
          "[menu.sit]\npop:\n" + OfficeHeader(x, y, 0, 1, 1, 2, font) + ",strip\nОдин,1,0," +
              std::to_string(icon) + "\nДва,1,0,2\n");
    platform::Surface strip(92, 21, kLtGray);
    platform::FillRect(strip, {25, 2, 40, 18}, 0x0000FF);
    Picture("strip", strip);
    EXPECT_EQ(Start(), std::nullopt);
    EXPECT_EQ(screen->Session->InputState, 4);
    struct Look {
      platform::Rect at;
      platform::Surface plain, highlighted;
    } look{Level(0).Node->LevelRect, Level(0).PlainDC->surface(), Level(0).HighlightedDC->surface()};
    screen.reset();
    platform::WindowSystem::Get().Reset();
    return look;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto written = open(c.x, c.y, c.font, c.icon);
    const auto limit = open(c.same_x, c.same_y, c.same_font, c.same_icon);
    EXPECT_EQ(written.at, limit.at);
    EXPECT_TRUE(written.plain == limit.plain);
    EXPECT_TRUE(written.highlighted == limit.highlighted);
  }
}

// The places of picture menus and list menus likewise: near the limit they
// open as at the screen's edge.
TEST_F(MenuTest, OutOfRangePlacesOfPictureAndListMenusOpenAsTheirLimits) {
  Picture("bar", platform::Surface(100, 20, 0x111111));
  Picture("b1", platform::Surface(50, 20, 0xAA0000));
  Picture("lst", platform::Surface(80, 60, 0x333333));
  struct Case {
    const char* name;
    std::string frame, tools;
  };
  auto picture_menu = [](const std::string& x, const std::string& item_x) {
    return Case{"picture menu", "| readmenu($pic) | |\n| actmenu | |\n| readall | |\n",
                "[menu.sit]\n$pic:\n" + x + ",20,0,bar,0,0,1\n0,b1," + item_x + ",20,0\n"};
  };
  auto list_menu = [](const std::string& x, const std::string& right) {
    return Case{"list menu", "| list(^lm," + x + ",300,0) | |\n| readall | |\n",
                "[list.sit]\n^lm:\nlst,lst,0,0,0,0,0,0,1\n0,-2147483000,0," + right + ",20\n"};
  };
  const std::pair<Case, Case> cases[] = {
      {picture_menu("2147483000", "-2147483000"), picture_menu("800", "-800")},
      {list_menu("2147483000", "2147483000"), list_menu("800", "800")},
  };
  auto open = [&](const Case& c) {
    Build(c.frame, c.tools);
    EXPECT_EQ(Start(), std::nullopt);
    EXPECT_EQ(screen->Session->InputState, 4);
    const SubMenuBitmapStruct& root = *screen->Menu->Root;
    const std::pair<platform::Rect, platform::Rect> rects{root.LevelRect, root.Child(0)->ItemRect};
    screen.reset();
    platform::WindowSystem::Get().Reset();
    return rects;
  };
  for (const auto& [written, limit] : cases) {
    SCOPED_TRACE(written.name);
    EXPECT_EQ(open(written), open(limit));
  }
}

// The task list is a popup over the screen: while a menu is open a picture of
// it stands in its place, under the menu levels, and the list comes back when
// the menu ends. With the screen off the run shows the same.
TEST_F(MenuTest, TaskListGivesWayToTheMenuAndComesBack) {
  for (const char* screen_switch : {"screen(on)", "screen(off)"}) {
    SCOPED_TRACE(screen_switch);
    Build("| addtask(t0,500,300) | |\n| " + std::string(screen_switch) + " | |\n| readall | |\n"
              "| readmenu(pop) | |\n| actmenu | |\n| readall | |\n",
          "[menu.sit]\npop:\n" + OfficeHeader(460, 280, 0, 1, 0, 3) + "\nОдин,1,0\nДва,1,0\nТри,1,0\n" +
              "[task.sit]\nt0:\nПервое задание\n<color>\n<stop>\n");
    ASSERT_EQ(Start(), std::nullopt);
    Play("wait 1000\n");
    const platform::Rect list = screen->Session->TaskListRect;
    ASSERT_FALSE(list.IsEmpty());
    ASSERT_EQ(screen->Session->CurLine, 2);
    const platform::Surface before = headless->Screenshot();
    Play("click 100 500\nwait 600\n");
    ASSERT_EQ(screen->Session->InputState, 4);
    ASSERT_NE(screen->MenuTaskStandIn, nullptr);
    EXPECT_EQ(screen->MenuTaskStandIn->GetWindowRect(), list);
    EXPECT_FALSE(screen->TaskWindow->IsShown());
    // Where the level lies over the list the level shows, elsewhere the list's picture.
    const TBitmapMenu& top = Level(0);
    const platform::Rect level = top.GetWindowRect();
    ASSERT_TRUE(level.left < list.left && level.top < list.top && level.right > list.left &&
                level.bottom > list.top);
    const platform::Surface during = headless->Screenshot();
    int over = 0;
    for (int y = list.top; y < list.bottom; ++y)
      for (int x = list.left; x < list.right; ++x) {
        if (level.Contains({x, y})) {
          ++over;
          ASSERT_EQ(during.Pixel(x, y), top.ShownDC->GetPixel(x - level.left, y - level.top)) << x << "," << y;
        } else {
          ASSERT_EQ(during.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
        }
      }
    EXPECT_GT(over, 0);
    const std::string item = At(0, 2);
    Play("move " + item + "\nclick " + item + "\nwait 600\n");
    EXPECT_EQ(Var(kVarMenu), "02");
    EXPECT_EQ(screen->MenuTaskStandIn, nullptr);
    EXPECT_TRUE(screen->TaskWindow->IsShown());
    const platform::Surface after = headless->Screenshot();
    for (int y = list.top; y < list.bottom; ++y)
      for (int x = list.left; x < list.right; ++x) ASSERT_EQ(after.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
    screen.reset();
    platform::WindowSystem::Get().Reset();
  }
}

}  // namespace
}  // namespace screen_test
