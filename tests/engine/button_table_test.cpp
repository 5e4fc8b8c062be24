// The button table of table( on the headless screen: the grid found in a drawn
// picture, the highlighted block and its caption while the mouse moves, the
// row and column in "menu" on the press, the back buffer given back after it.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/blit.h"
#include "platform/text/text_out.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

constexpr uint32_t kGray = 0x808080;
constexpr uint32_t kLtGray = 0xC0C0C0;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kNavy = 0x000080;

// A grid from (corner, corner): white cells cw x ch with grey top and left
// edges, gaps of light grey, on a w x h picture.
platform::Surface GridPicture(int w, int h, int corner, int cw, int ch, int gap) {
  platform::Surface s(w, h, kLtGray);
  for (int top = corner; top + ch <= h; top += ch + gap) {
    for (int left = corner; left + cw <= w; left += cw + gap) {
      platform::FillRect(s, {left, top, left + cw, top + ch}, kWhite);
      platform::FillRect(s, {left, top, left + cw, top + 1}, kGray);
      platform::FillRect(s, {left, top, left + 1, top + ch}, kGray);
    }
  }
  return s;
}

class ButtonTableTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    platform::SetDoubleClickTime(500);
    Picture("grid", GridPicture(250, 200, 3, 20, 16, 2));
  }
  void Play(const std::string& events) { headless->Play(events); }
  uint32_t Shown(int x, int y) { return screen->BackBuffer->surface().Pixel(x, y); }
  std::string Var(int slot) { return std::string(screen->Session->StrValues[slot].view()); }
  // Whether any pixel of the caption bar (on the screen at 100, 50) is black.
  bool CaptionHasText() {
    const platform::Rect bar = screen->TableCaption.Offset(100, 50);
    for (int y = bar.top; y < bar.bottom; ++y)
      for (int x = bar.left; x < bar.right; ++x)
        if (Shown(x, y) == 0x000000u) return true;
    return false;
  }
};

TEST_F(ButtonTableTest, GridFoundFromTheEdgeColours) {
  Course({{"table(grid,100,50)", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  ASSERT_EQ(screen->Session->InputState, 9);
  EXPECT_EQ(screen->Session->InputName, "grid");
  EXPECT_EQ(screen->TableColumns, 11);  // (250 - 3) / 22
  EXPECT_EQ(screen->TableRows, 10);     // (200 - 3) / 18
  EXPECT_EQ(screen->CellCount, 110);
  EXPECT_EQ(screen->CharCells[12], (platform::Rect{25, 21, 45, 37}));
  // From one gap below the last row to 3 above the bottom; the right end is
  // the last column's right edge.
  EXPECT_EQ(screen->TableCaption, (platform::Rect{3, 185, 243, 197}));
  // The highlighted picture differs from the plain one only inside the cells,
  // one pixel in from their edges.
  const platform::DeviceContext& plain = *screen->SelectedCellDC;
  const platform::DeviceContext& lit = *screen->NormalCellDC;
  int inside = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 250; ++x) {
      bool in = false;
      for (int i = 0; i < screen->CellCount && !in; ++i) {
        const platform::Rect& c = screen->CharCells[i];
        in = x > c.left && x < c.right - 1 && y > c.top && y < c.bottom - 1;
      }
      if (in) {
        ++inside;
        ASSERT_EQ(lit.GetPixel(x, y), kNavy) << x << "," << y;
      } else {
        ASSERT_EQ(lit.GetPixel(x, y), plain.GetPixel(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(inside, 110 * 18 * 14);
  // The plain picture is on the screen at the statement's point.
  EXPECT_EQ(Shown(100 + 10, 50 + 10), kWhite);
  EXPECT_EQ(Shown(100 + 3, 50 + 3), kGray);
}

TEST_F(ButtonTableTest, BlockFollowsTheMouseAndThePressAnswers) {
  Course({{"table(grid,100,50)", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  const std::shared_ptr<const platform::Font> before_font = screen->TableSavedFont;
  Play("wait 600\n");  // input opens after the double-click time
  // Row 1, column 2: the middle of cell 13 at (3 + 44, 3 + 18).
  Play("move " + std::to_string(100 + 57) + " " + std::to_string(50 + 29) + "\n");
  EXPECT_EQ(screen->TableCell, 13);
  EXPECT_EQ(Shown(100 + 10, 50 + 10), kNavy);  // cell 0 lies in the block
  EXPECT_EQ(Shown(100 + 57, 50 + 29), kNavy);  // cell 13
  EXPECT_EQ(Shown(100 + 79, 50 + 29), kWhite);  // column 3 lies outside
  EXPECT_EQ(Shown(100 + 10, 50 + 47), kWhite);  // row 2 lies outside
  EXPECT_TRUE(CaptionHasText());
  // The gap between two cells belongs half to each: x = 3 + 20 is cell 0's.
  Play("move " + std::to_string(100 + 23) + " " + std::to_string(50 + 10) + "\n");
  EXPECT_EQ(screen->TableCell, 0);
  EXPECT_EQ(Shown(100 + 57, 50 + 29), kWhite);
  // Off the grid: the old block is given back, the caption says Отмена.
  Play("move 700 500\n");
  EXPECT_EQ(screen->TableCell, -1);
  EXPECT_EQ(Shown(100 + 10, 50 + 10), kWhite);
  EXPECT_TRUE(CaptionHasText());
  // The press takes the cell under the mouse.
  Play("move " + std::to_string(100 + 57) + " " + std::to_string(50 + 29) + "\nclick " + std::to_string(100 + 57) +
       " " + std::to_string(50 + 29) + "\nwait 520\n");
  EXPECT_EQ(Var(kVarMenu), "0102");
  EXPECT_EQ(screen->Session->InputState, 0);
  EXPECT_EQ(screen->Session->CurLine, 1);
  // The frame's picture is composed again under the table, the element's
  // pictures freed and the back buffer's font given back.
  EXPECT_EQ(Shown(100 + 10, 50 + 10), 0x336699u);
  EXPECT_FALSE(screen->SelectedCellDC);
  EXPECT_FALSE(screen->NormalCellDC);
  EXPECT_EQ(screen->BackBuffer->CurrentFont(), before_font);
  EXPECT_FALSE(screen->TableSavedFont);
}

TEST_F(ButtonTableTest, PressOutsideTheGridAnswersMinusOne) {
  Course({{"table(grid,100,50)", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  Play("wait 600\nmove 700 500\nclick 700 500\nwait 520\n");
  EXPECT_EQ(Var(kVarMenu), "-1");
  EXPECT_EQ(screen->Session->InputState, 0);
}

TEST_F(ButtonTableTest, PictureWithoutAGridHasNoCells) {
  Picture("flat", platform::Surface(60, 40, kLtGray));
  Course({{"table(flat,10,10)", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  EXPECT_EQ(screen->CellCount, 0);
  Play("wait 600\nmove 20 20\nclick 20 20\nwait 520\n");
  EXPECT_EQ(Var(kVarMenu), "-1");
}

// A run saved while a table waits resumes with the table: drawn, highlighting,
// and its press answering in "menu" instead of the answer of the table before.
TEST_F(ButtonTableTest, ARunSavedWhileTheTableWaitsResumesWithIt) {
  Course({{"table(grid,100,50)", ""}, {"table(grid,100,50)", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  const std::string cell13 = std::to_string(100 + 57) + " " + std::to_string(50 + 29);
  Play("wait 600\nmove " + cell13 + "\nclick " + cell13 + "\nwait 520\n");
  ASSERT_EQ(Var(kVarMenu), "0102");
  ASSERT_EQ(screen->Session->CurLine, 1);
  Play("wait 600\nkey F12\nwait 10\n");
  ASSERT_TRUE(screen->RunEnded);
  const std::string saved = ReadText(CourseFolder() / "temp.$$$");
  ASSERT_EQ(saved.size(), SaveFile::kSize);
  screen.reset();
  platform::WindowSystem::Get().Reset();
  start.StartMarker = "temp.$$$";
  ASSERT_EQ(Start(), std::nullopt);
  EXPECT_EQ(screen->Session->InputState, 9);
  EXPECT_EQ(Shown(100 + 10, 50 + 10), kWhite);  // the plain table on the frame's picture
  EXPECT_EQ(screen->CellCount, 110);
  Play("wait 600\nmove " + cell13 + "\n");
  EXPECT_EQ(screen->TableCell, 13);
  EXPECT_EQ(Shown(100 + 57, 50 + 29), kNavy);
  EXPECT_TRUE(CaptionHasText());
  Play("move 110 60\nclick 110 60\nwait 520\n");
  EXPECT_EQ(Var(kVarMenu), "0000");
  EXPECT_EQ(screen->Session->InputState, 0);
  EXPECT_EQ(screen->Session->CurLine, 2);
  EXPECT_EQ(Shown(100 + 10, 50 + 10), 0x336699u);  // the frame's picture composed again
  const std::string log = ReadText(CourseFolder() / "answers.txt");
  ASSERT_GE(log.size(), 128u);
  const std::string last = log.substr(log.size() - 128);
  EXPECT_EQ(last.substr(0, last.find("menu=") + 9), "welcome,1,[1],110,60,key=VOID,keys=,menu=0000");
}

TEST_F(ButtonTableTest, GridOfMoreCellsThanTheTableHoldsKeepsWholeRows) {
  // 4 x 4 cells with gaps of 1: 160 columns and 120 rows on 800 x 600.
  Picture("big", GridPicture(800, 600, 1, 4, 4, 1));
  Course({{"table(big,0,0)", ""}, {"readall", ""}});
  ASSERT_EQ(Start(), std::nullopt);
  EXPECT_EQ(screen->TableColumns, 159);
  EXPECT_EQ(screen->TableRows, 1024 / 159);
  EXPECT_EQ(screen->CellCount, 159 * (1024 / 159));
}

}  // namespace
}  // namespace screen_test
