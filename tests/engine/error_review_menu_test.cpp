// The error review of wrong menu answers on the headless screen: an
// attestation answered by mouse on every menu kind (an Office-97 bar taken
// from the frame picture, an Office-97 drop-down, a picture menu and a
// picture list menu), then the review of each errors.mst record, asserting
// the displayed pixels of the path the answer chose, of nothing else opened,
// and of the marker where the mouse was released; the author panel keeps out
// of the marker's way.
#include <string>
#include <vector>

#include "common/workplace_folders.h"
#include "controls/menu_window.h"
#include "controls/picture_window.h"
#include "engine/author/author_panel.h"
#include "platform/graphics/blit.h"
#include "platform/widgets/widgets.h"
#include "platform/window/dialog.h"
#include "platform/window/frame_window.h"
#include "resources/resources.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

constexpr uint32_t kDesk = 0x336699;    // the frame picture under the menus
constexpr uint32_t kLtGray = 0xC0C0C0;  // menu colour and the picture menus' normal look
constexpr uint32_t kNavy = 0x000080;    // the Office-97 highlight
constexpr uint32_t kGreen = 0x00AA00;   // the picture menus' highlighted look

// Navy highlight, white highlighted text, grey menu, black text, spare black,
// grey greyed text.
constexpr const char* kColours = "0,0,128,255,255,255,192,192,192,0,0,0,0,0,0,128,128,128";

std::string OfficeHeader(int x, int y, int bar_flag, int count) {
  return std::to_string(x) + "," + std::to_string(y) + ",0,Arial Cyr,8," + std::to_string(bar_flag) + ",0," +
         kColours + "," + std::to_string(count);
}

// A menu bar of three words (dark blocks on light grey) at the top of the desk.
platform::Surface BarPicture() {
  platform::Surface s(800, 600, kDesk);
  platform::FillRect(s, {0, 0, 800, 40}, kLtGray);
  for (int left : {10, 62, 114}) platform::FillRect(s, {left, 4, left + 40, 12}, 0x000000);
  return s;
}

// Six questions, every answer recorded wrong: the bar "main" three times
// (Файл > Сохранить как > Шаблон; Правка on the bar with its menu open;
// nothing), the drop-down "ctx" (Копировать, below Формат and its submenu),
// the picture menu "$pic" (its second item, below one with a submenu) and the
// picture list menu "^lst" (its third item).
const std::string kAttestation =
    "[attestation]\nframe welcome main 0 0\n"
    "| answer(6) | |\n"
    "| readmenu(main) | |\n| actmenu | |\n| note(0) | |\n"
    "| actmenu | |\n| note(0) | |\n"
    "| readall | |\n| actmenu | |\n| note(0) | |\n"
    "| readmenu(ctx) | |\n| actmenu | |\n| note(0) | |\n"
    "| readmenu($pic) | |\n| actmenu | |\n| note(0) | |\n"
    "| list(^lst,500,100,0) | |\n| note(0) | |\n"
    "| answer(0) | |\n| end | |\n"
    "[menu.sit]\nmain:\n" +
    OfficeHeader(0, 0, 0, 3) +
    "\n&Файл,1,3\n&Открыть,1,0\n=,0,0\nСохранить &как,1,2\nДокумент,1,0\nШаблон,1,0\n"
    "&Правка,1,2\nКопировать,1,0\nВставить,1,0\n&Вид,1,0\n"
    "ctx:\n" +
    OfficeHeader(300, 200, 1, 3) +
    "\nФормат,1,2\nШрифт,1,0\nАбзац,1,0\nКопировать,1,0\nВставить,1,0\n"
    "$pic:\n100,300,0,ptop,1,0,2\n0,pi0,100,300,1,psub,200,300\n0,ps0,200,300,0\n0,pi1,100,320,0\n"
    "[list.sit]\n^lst:\nlsth,lstn,0,0,0,0,0,0,3\n0,0,0,100,20\n0,0,20,100,40\n0,0,40,100,60\n";

// Below the bar's light-grey strip, where the menu of Файл hangs when it is open.
constexpr platform::Rect kUnderFile{10, 42, 50, 50};

class ErrorReviewMenuTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // The program's dialogs, the author panel among them, as velan builds them.
    platform::InstallWidgets(resources::Velan());
    platform::SetDoubleClickTime(500);
    ClassFolder = platform::file::WindowsPathOf(temp.path().string()) + "\\";
    WorkplaceFolder = ClassFolder;
    ErrorCount = 0;
    Picture("main", BarPicture());
    Picture("ptop", platform::Surface(100, 40, kLtGray));
    Picture("psub", platform::Surface(100, 40, kLtGray));
    for (const char* highlighted : {"pi0", "pi1", "ps0"}) Picture(highlighted, platform::Surface(100, 20, kGreen));
    Picture("lstn", platform::Surface(100, 60, kLtGray));
    Picture("lsth", platform::Surface(100, 60, kGreen));
    ASSERT_EQ(coursebuild::BuildCourse(kAttestation, CourseFolder(), coursebuild::FlowCheck::Off), "");
    AnswerEveryQuestion();
  }
  void TearDown() override {
    RunTest::TearDown();
    platform::SetDialogBuilder(nullptr);
    platform::SetDialogInputFilter(nullptr);
    platform::SetFrameInputFilter(nullptr);
    ClassFolder.Clear();
    WorkplaceFolder.Clear();
  }
  TBitmapMenu& Level(int i) { return *screen->MenuWindows[static_cast<size_t>(i)]; }
  // The screen point in the middle of item `item` of open level `level`.
  platform::Point At(int level, int item) {
    const platform::Rect& at = Level(level).Node->LevelRect;
    const platform::Rect& r = Level(level).Node->Child(item)->ItemRect;
    return {at.left + (r.left + r.right) / 2, at.top + (r.top + r.bottom) / 2};
  }
  void Move(platform::Point p, int wait) {
    headless->Play("move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait " + std::to_string(wait) +
                   "\n");
  }
  void Release(platform::Point p) {
    headless->Play("click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 600\n");
    released.push_back(p);
  }
  std::string Menu() const { return std::string(screen->Session->StrValues[kVarMenu].view()); }
  void AnswerEveryQuestion() {
    start.Exam = 1;
    start.Settings = "000000000";
    ASSERT_EQ(Start(), std::nullopt);
    headless->Wait(600);
    ASSERT_EQ(screen->Session->InputState, 4);
    // Файл, then Сохранить как, which opens its submenu after the double-click time.
    Move(At(0, 0), 100);
    Move(At(1, 2), 700);
    ASSERT_TRUE(Level(2).IsShown());
    Move(At(2, 1), 100);
    Release(At(2, 1));
    ASSERT_EQ(Menu(), "000201");
    // Правка, released on the bar while its menu hangs open below it.
    headless->Wait(600);
    Move(At(0, 1), 100);
    ASSERT_TRUE(Level(1).IsShown());
    Release(At(0, 1));
    ASSERT_EQ(Menu(), "01");
    // Away from the menu, then a release over nothing.
    headless->Wait(600);
    Release({700, 500});
    headless->Wait(600);
    Move({700, 502}, 100);
    Release({700, 502});
    ASSERT_EQ(Menu(), "9999");
    headless->Wait(600);
    Move(At(0, 1), 100);
    Release(At(0, 1));
    ASSERT_EQ(Menu(), "01");
    headless->Wait(600);
    Move(At(0, 1), 100);
    Release(At(0, 1));
    ASSERT_EQ(Menu(), "01");
    headless->Wait(600);
    Move(At(0, 2), 100);
    Release(At(0, 2));
    ASSERT_EQ(Menu(), "02");
    ASSERT_EQ(ReadText(CourseFolder() / "errors.mst").size(), 6 * SaveFile::kSize);
  }
  // A fresh display, and the error review of the errors.mst record of question q.
  void Review(int q, const char* settings = "000000000") {
    screen.reset();
    platform::WindowSystem::Get().Reset();
    headless = &platform::HeadlessScreen::Install({1024, 768});
    headless->echo_message_boxes = false;
    start.Exam = 0;
    start.Settings = settings;
    start.StartMarker = "Ошибка "_cp1251 + std::to_string(q);
    ASSERT_EQ(Start(true), std::nullopt);
    ASSERT_EQ(screen->Session->InputState, 4);
    shown = headless->Screenshot();
  }
  // Displayed pixels of a screen rectangle in the colour, outside the marker.
  int Count(const platform::Rect& r, uint32_t colour) const {
    const platform::Rect marker = screen->MarkerWindow->GetWindowRect();
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        n += !marker.Contains({x, y}) && shown.Pixel(x, y) == colour;
    return n;
  }
  // The screen rectangle of item `item` of level `level`.
  platform::Rect Item(int level, int item) {
    const platform::Rect& at = Level(level).Node->LevelRect;
    return Level(level).Node->Child(item)->ItemRect.Offset(at.left, at.top);
  }
  // The levels whose windows show, from the top.
  int LevelsShown() {
    int n = 0;
    while (n < 10 && Level(n).IsShown()) ++n;
    for (int i = n; i < 10; ++i) EXPECT_FALSE(Level(i).IsShown()) << "level " << i << " below a hidden one";
    return n;
  }
  // The marker at the release point of question q, every pixel of it that its
  // mask lets through on the display.
  void ExpectMarkerShown(int q) {
    const platform::Point p = released[static_cast<size_t>(ReleaseOf(q))];
    const TMatrWind& marker = *screen->MarkerWindow;
    EXPECT_EQ(marker.GetWindowRect(), (platform::Rect{p.x, p.y, p.x + 30, p.y + 19}));
    int visible = 0, wrong = 0;
    for (int y = 0; y < 19; ++y)
      for (int x = 0; x < 30; ++x) {
        if (marker.MaskDC->GetPixel(x, y) != ColorBlack) continue;
        ++visible;
        wrong += shown.Pixel(p.x + x, p.y + y) != marker.PictureDC->GetPixel(x, y);
      }
    EXPECT_GT(visible, 20);
    EXPECT_EQ(wrong, 0) << "pixels of the marker covered";
  }
  // Releases by question: the third question's answer is the second release of it.
  static int ReleaseOf(int q) { return q <= 2 ? q - 1 : q; }

  std::vector<platform::Point> released;
  platform::Surface shown{1, 1, 0};
};

TEST_F(ErrorReviewMenuTest, OfficeBarShowsThePathChosenThroughTwoSubmenus) {
  Review(1);
  ASSERT_EQ(LevelsShown(), 3);
  EXPECT_GT(Count(Item(0, 0), kNavy), 50) << "Файл";
  EXPECT_EQ(Count(Item(0, 1), kNavy), 0);
  EXPECT_GT(Count(Item(1, 2), kNavy), 50) << "Сохранить как";
  EXPECT_EQ(Count(Item(1, 0), kNavy), 0);
  EXPECT_EQ(Level(1).Node, screen->Menu->Root->Child(0));
  EXPECT_GT(Count(Item(2, 1), kNavy), 50) << "Шаблон";
  EXPECT_EQ(Count(Item(2, 0), kNavy), 0);
  ExpectMarkerShown(1);
}

// A path that ends on the bar shows the bar's item alone: the first item's
// menu, which the rebuild of the wait opened, is closed again.
TEST_F(ErrorReviewMenuTest, OfficeBarItemAloneOpensNoOtherMenu) {
  Review(2);
  EXPECT_EQ(LevelsShown(), 1);
  EXPECT_GT(Count(Item(0, 1), kNavy), 50) << "Правка";
  EXPECT_EQ(Count(Item(0, 0), kNavy), 0);
  EXPECT_EQ(Count(kUnderFile, kDesk), kUnderFile.Width() * kUnderFile.Height()) << "the desk under Файл";
  ExpectMarkerShown(2);
}

TEST_F(ErrorReviewMenuTest, NothingChosenShowsTheMenuWithNothingChosen) {
  Review(3);
  EXPECT_EQ(LevelsShown(), 1);
  EXPECT_EQ(Count(screen->Menu->Root->LevelRect, kNavy), 0);
  EXPECT_EQ(Count(kUnderFile, kDesk), kUnderFile.Width() * kUnderFile.Height()) << "the desk under Файл";
  ExpectMarkerShown(3);
}

TEST_F(ErrorReviewMenuTest, OfficeDropDownShowsTheItemAndNoSubmenuOfAnother) {
  Review(4);
  EXPECT_EQ(LevelsShown(), 1);
  EXPECT_GT(Count(Item(0, 1), kNavy), 50) << "Копировать";
  EXPECT_EQ(Count(Item(0, 0), kNavy), 0) << "Формат";
  const platform::Rect top = screen->Menu->Root->LevelRect;
  EXPECT_EQ(Count({top.right, top.top, top.right + 40, top.top + 30}, kDesk), 40 * 30)
      << "the desk right of the menu";
  ExpectMarkerShown(4);
}

TEST_F(ErrorReviewMenuTest, PictureMenuShowsTheItemAndNoSubmenuOfAnother) {
  Review(5);
  EXPECT_EQ(LevelsShown(), 1);
  EXPECT_GT(Count({100, 320, 200, 340}, kGreen), 1500) << "the second item";
  EXPECT_EQ(Count({100, 300, 200, 320}, kLtGray), 100 * 20) << "the first item";
  EXPECT_EQ(Count({200, 300, 300, 340}, kDesk), 100 * 40) << "no submenu";
  ExpectMarkerShown(5);
}

TEST_F(ErrorReviewMenuTest, PictureListMenuShowsTheItemChosen) {
  Review(6);
  EXPECT_EQ(LevelsShown(), 1);
  EXPECT_GT(Count({500, 140, 600, 160}, kGreen), 1500) << "the third item";
  EXPECT_EQ(Count({500, 100, 600, 140}, kLtGray), 100 * 40) << "the first two";
  ExpectMarkerShown(6);
}

// A student sees no author panel; in author mode the panel stands where it
// hides neither the marker nor the menu path, and its caption moves it.
TEST_F(ErrorReviewMenuTest, AuthorPanelOnlyInAuthorModeAndAsideOfTheMarker) {
  Review(1);
  EXPECT_EQ(screen->Author, nullptr);
  Review(1, "000000100");
  ASSERT_NE(screen->Author, nullptr);
  const platform::Rect panel = screen->Author->GetWindowRect();
  EXPECT_TRUE(panel.Intersect(screen->MarkerWindow->GetWindowRect()).IsEmpty());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(panel.Intersect(Level(i).GetWindowRect()).IsEmpty()) << "level " << i;
  ExpectMarkerShown(1);
  EXPECT_GT(Count(Item(2, 1), kNavy), 50) << "Шаблон";
  // The panel goes elsewhere by its caption; the review goes on under it.
  const platform::Rect before = panel;
  const std::string from = std::to_string(before.left + 40) + " " + std::to_string(before.top + 8);
  const std::string to = std::to_string(before.left - 260) + " " + std::to_string(before.top + 308);
  headless->Play("down " + from + "\nmove " + to + "\nup " + to + "\nwait 50\n");
  EXPECT_EQ(screen->Author->GetWindowRect(), before.Offset(-300, 300));
  EXPECT_FALSE(screen->RunEnded);
}

}  // namespace
}  // namespace screen_test
