// Cell ranges of rubber( on the headless display: the grids found in drawn
// pictures, their cell numbers, and whole frames in which the student spans a
// range with the mouse, driven by event files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "controls/excel_window.h"
#include "engine/screen/screen_resources.h"
#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

// A spreadsheet grid: a header row and column, then cols x rows data cells,
// each line one pixel wide; the lines cross the headers.
struct GridPicture {
  int left, top, header_w, header_h, col_w, row_h, cols, rows;
  uint32_t line;
  int Right() const { return left + header_w + col_w * cols; }
  int Bottom() const { return top + header_h + row_h * rows; }
  int CornerX() const { return left + header_w; }
  int CornerY() const { return top + header_h; }
  // The middle of a data cell.
  platform::Point Cell(int c, int r) const {
    return {CornerX() + c * col_w + col_w / 2, CornerY() + r * row_h + row_h / 2};
  }
  platform::Surface Draw() const {
    platform::Surface s(800, 600, 0xFFFFFF);
    for (int y = top; y <= Bottom(); ++y)
      for (int x = left; x <= Right(); ++x)
        if (y < CornerY() || x < CornerX()) s.SetPixel(x, y, 0xC0C0C0);
    for (int y = top; y <= Bottom(); ++y) {
      s.SetPixel(left, y, line);
      for (int c = 0; c <= cols; ++c) s.SetPixel(CornerX() + c * col_w, y, line);
    }
    for (int x = left; x <= Right(); ++x) {
      s.SetPixel(x, top, line);
      for (int r = 0; r <= rows; ++r) s.SetPixel(x, CornerY() + r * row_h, line);
    }
    return s;
  }
};

constexpr GridPicture kSheet{100, 100, 30, 18, 60, 20, 5, 3, 0x808080};

class RangeTest : public RunTest {
 protected:
  // A frame that waits in rubber(g) and then in readall, over the picture,
  // with the rubber.sit section g given by its data line.
  void Frame(const platform::Surface& picture, const std::string& data, const std::string& before = "") {
    Picture("main", picture);
    std::string source = "[script]\nframe welcome main 0 0\n";
    if (!before.empty()) source += "| " + before + " | |\n";
    source += "| rubber(g) | |\n| readall | |\n[rubber.sit]\ng:\n" + data + "\n";
    ASSERT_EQ(coursebuild::BuildCourse(source, CourseFolder()), "");
  }
  void Sheet(const std::string& before = "") {
    const GridPicture& g = kSheet;
    Frame(g.Draw(),
          Join({g.CornerX() + 1, g.CornerY() + 1, g.Right(), g.Bottom(), g.CornerX() + 1, g.CornerY() + 1, g.Right(),
                g.Bottom(), 1, 0, g.CornerX() + 5, g.CornerY() + 5}),
          before);
  }
  static std::string Join(const std::vector<int>& v) {
    std::string out;
    for (int n : v) out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
  }
  // Starts the run and lets the element open for input.
  void Open() {
    ASSERT_EQ(Start(), std::nullopt) << (boxes.empty() ? "" : platform::text::Utf8From1251(boxes[0]));
    headless->Wait(600);
  }
  std::string Menu() const { return std::string(screen->Session->StrValues[kVarMenu].view()); }
  std::vector<int> Edges() const {
    return std::vector<int>(screen->CellEdges.begin(), screen->CellEdges.begin() + screen->EdgeCount + 1);
  }
  static std::string Drag(platform::Point from, platform::Point to) {
    return "down " + std::to_string(from.x) + " " + std::to_string(from.y) + "\nmove " + std::to_string(to.x) +
           " " + std::to_string(to.y) + "\nup " + std::to_string(to.x) + " " + std::to_string(to.y) + "\nwait 10\n";
  }
  uint32_t Shown(int x, int y) { return headless->Screenshot().Pixel(x, y); }
  // A fresh display for the next case of a table.
  void Restart() {
    screen.reset();
    platform::WindowSystem::Get().Reset();
    headless = &platform::HeadlessScreen::Install({1024, 768});
    headless->echo_message_boxes = false;
  }
};

// The grids of drawn pictures: the lines found, the data area, the header
// strips, and a number of its own for every cell.
TEST_F(RangeTest, GridsAreFoundByTheirLinesAndEveryCellHasItsOwnNumber) {
  struct Case {
    const char* name;
    GridPicture grid;
    int kind;
    std::vector<int> edges;
    int first_row_edge;
    platform::Rect cell_area, grid_rect, column_strip, row_strip;
  };
  const GridPicture colour{200, 300, 0, 0, 50, 25, 4, 2, 0x0000FF};
  const std::vector<Case> cases = {
      {"grey sheet of five columns and three rows", kSheet, 0,
       {131, 191, 251, 311, 371, 431, 119, 139, 159, 179}, 6,
       {131, 119, 431, 179}, {130, 118, 430, 178}, {131, 99, 431, 119}, {3, 119, 131, 179}},
      {"grey sheet of three columns and two rows", {40, 60, 25, 15, 40, 16, 3, 2, 0x808080}, 0,
       {66, 106, 146, 186, 76, 92, 108}, 4,
       {66, 76, 186, 108}, {65, 75, 185, 107}, {66, 60, 186, 76}, {3, 76, 66, 108}},
      {"blue grid of four columns and two rows", colour, 2,
       {200, 251, 301, 351, 401, 300, 326, 351}, 5,
       {201, 301, 401, 351}, {199, 299, 402, 352}, {201, 296, 400, 299}, {121, 301, 201, 350}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GridPicture& g = c.grid;
    if (c.kind == 0) {
      // Point 1 inside the first data cell: the grid rectangle snaps to its lines.
      Frame(g.Draw(), Join({g.CornerX() + 1, g.CornerY() + 1, g.Right(), g.Bottom(), g.CornerX() + 1, g.CornerY() + 1,
                            g.Right(), g.Bottom(), 1, 0, g.CornerX() + 5, g.CornerY() + 5}));
    } else {
      // Points 1 and 2 on the outer corners, 3 and 4 inside the first and last cell.
      Frame(g.Draw(), Join({g.left, g.top, g.Right(), g.Bottom(), g.left + 1, g.top + 1, g.Right() - 1,
                            g.Bottom() - 1, 1, 2, g.left + 5, g.top + 5}));
    }
    Open();
    ASSERT_EQ(screen->Session->InputState, 5);
    EXPECT_EQ(Edges(), c.edges);
    EXPECT_EQ(screen->FirstRowEdge, c.first_row_edge);
    EXPECT_EQ(screen->Rubber->CellArea, c.cell_area);
    EXPECT_EQ(screen->Rubber->GridRect, c.grid_rect);
    EXPECT_EQ(screen->ColumnHeaderStrip, c.column_strip);
    EXPECT_EQ(screen->RowHeaderStrip, c.row_strip);
    ASSERT_NE(screen->ExcelWindow, nullptr);
    EXPECT_FALSE(screen->ExcelWindow->IsShown());
    // Row by row, column by column: the numbers run on without a gap or a repeat.
    for (int r = 0; r < g.rows; ++r)
      for (int col = 0; col < g.cols; ++col) {
        const platform::Point p = g.Cell(col, r);
        EXPECT_EQ(screen->RubberCellAt(p.x, p.y), r * g.cols + col) << "column " << col << " row " << r;
      }
    Restart();
  }
}

TEST_F(RangeTest, ADescriptionNotMarkedOneBuildsNothing) {
  const GridPicture& g = kSheet;
  Frame(g.Draw(), Join({g.left, g.top, g.Right(), g.Bottom(), 131, 119, 430, 178, 0, 0, 135, 123}));
  Open();
  EXPECT_EQ(screen->Session->InputState, 0);
  EXPECT_EQ(screen->ExcelWindow, nullptr);
  headless->Play("click 300 130\nwait 600\n");
  EXPECT_EQ(screen->Session->CurLine, 1);  // the plain wait of rubber( ended
}

// Drags over the cells give the first and the last cell, whichever way the
// drag went; a single click gives one cell twice.
TEST_F(RangeTest, DragsOverCellsGiveTheRangeInMenu) {
  struct Case {
    const char* name;
    platform::Point from, to;
    const char* menu;
    platform::Rect window;
  };
  const GridPicture& g = kSheet;
  const std::vector<Case> cases = {
      {"down and right", g.Cell(3, 0), g.Cell(4, 2), "0314", {309, 117, 433, 181}},
      {"up and left", g.Cell(4, 2), g.Cell(3, 0), "0314", {309, 117, 433, 181}},
      {"one cell", g.Cell(0, 1), g.Cell(0, 1), "0505", {129, 137, 193, 161}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet();
    Open();
    headless->Play(Drag(c.from, c.to));
    EXPECT_EQ(Menu(), c.menu);
    EXPECT_EQ(screen->Session->DragRect, c.window);
    EXPECT_EQ(screen->Session->DragX, c.to.x);
    EXPECT_EQ(screen->Session->DragY, c.to.y);
    EXPECT_EQ(screen->Session->InputState, 0);
    EXPECT_EQ(screen->ExcelWindow, nullptr);
    EXPECT_EQ(screen->Session->CurLine, 1);  // resumed at the release, now at readall
    const std::string log = ReadText(CourseFolder() / "answers.txt");
    EXPECT_NE(log.find(std::string("menu=") + c.menu), std::string::npos);
    Restart();
  }
}

// The range window over the screen: inverted, the active cell normal inside a
// frame, the fill handle at its corner; going back shrinks it to the active cell.
TEST_F(RangeTest, TheRangeShowsInvertedWithTheActiveCellNormal) {
  Sheet();
  Open();
  const GridPicture& g = kSheet;
  const platform::Point a = g.Cell(1, 0), b = g.Cell(2, 1);
  headless->Play("down " + std::to_string(a.x) + " " + std::to_string(a.y) + "\nmove " + std::to_string(b.x) + " " +
                 std::to_string(b.y) + "\nwait 10\n");
  ASSERT_NE(screen->ExcelWindow, nullptr);
  EXPECT_EQ(screen->ExcelWindow->Place(), (platform::Rect{189, 117, 313, 161}));
  EXPECT_EQ(Shown(b.x, b.y), 0x000000u);  // a white cell of the range, inverted
  EXPECT_EQ(Shown(a.x, a.y), 0xFFFFFFu);  // the active cell inside: inverted twice
  EXPECT_EQ(Shown(250, 139), 0x7F7F7Fu);  // a grey line inside the range
  EXPECT_EQ(Shown(189 + 3, 140), 0xFFFFFFu);  // the frame, black inverted
  EXPECT_EQ(Shown(400, 150), 0xFFFFFFu);  // outside the range
  std::unique_ptr<platform::DeviceContext> handle = LoadBitmapResource(405);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(Shown(313 - 6, 161 - 6), handle->GetPixel(0, 0));
  // Back onto the active cell: the range is that cell again, the uncovered cells shown as they are.
  headless->Play("move " + std::to_string(a.x) + " " + std::to_string(a.y) + "\nwait 10\n");
  EXPECT_EQ(screen->ExcelWindow->Place(), (platform::Rect{189, 117, 253, 141}));
  EXPECT_EQ(Shown(b.x, b.y), 0xFFFFFFu);
  headless->Play("up " + std::to_string(a.x) + " " + std::to_string(a.y) + "\nwait 10\n");
  EXPECT_EQ(Menu(), "0101");
  EXPECT_EQ(Shown(b.x, b.y), 0xFFFFFFu);  // the window is gone with the screen on
  EXPECT_EQ(Shown(a.x, a.y), 0xFFFFFFu);
}

TEST_F(RangeTest, HeaderPressesSelectWholeColumnsAndRows) {
  struct Case {
    const char* name;
    platform::Point from, to;
    const char* menu;
    platform::Rect window;
  };
  const std::vector<Case> cases = {
      {"column header, sideways by a column", {281, 110}, {341, 110}, "0213", {249, 117, 373, 181}},
      {"column header, down into the cells: still whole columns", {281, 110}, {281, 170}, "0212", {249, 117, 313, 181}},
      {"row header", {115, 149}, {115, 149}, "0509", {129, 137, 433, 161}},
      {"row header, down a row", {115, 149}, {115, 169}, "0514", {129, 137, 433, 181}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet();
    Open();
    headless->Play(Drag(c.from, c.to));
    EXPECT_EQ(Menu(), c.menu);
    EXPECT_EQ(screen->Session->DragRect, c.window);
    Restart();
  }
}

TEST_F(RangeTest, APressOutsideTheGridEndsTheElementWithNothing) {
  Sheet();
  Open();
  headless->Play("click 600 400\nwait 600\n");
  EXPECT_EQ(Menu(), "-1");
  EXPECT_EQ(screen->Session->DragRect, (platform::Rect{130, 118, 430, 178}));
  EXPECT_EQ(screen->Session->DragX, 600);
  EXPECT_EQ(screen->Session->DragY, 400);
  EXPECT_EQ(screen->Session->CurLine, 1);
}

// With the screen off the range stays on the frame, and only the range: the
// owl over the screen does not go into the picture.
TEST_F(RangeTest, WithTheScreenOffTheRangeStaysOnTheFrameAlone) {
  Sheet("screen(off)");
  Open();
  const GridPicture& g = kSheet;
  headless->Play(Drag(g.Cell(0, 0), g.Cell(1, 0)));
  EXPECT_EQ(Menu(), "0001");
  const platform::Surface& back = screen->BackBuffer->surface();
  EXPECT_EQ(back.Pixel(g.Cell(1, 0).x, g.Cell(1, 0).y), 0x000000u);
  EXPECT_EQ(back.Pixel(g.Cell(0, 0).x, g.Cell(0, 0).y), 0xFFFFFFu);
  EXPECT_EQ(back.Pixel(g.Cell(2, 0).x, g.Cell(2, 0).y), 0xFFFFFFu);
  ASSERT_NE(screen->Sova, nullptr);
  EXPECT_EQ(back.Pixel(778, 580), 0xFFFFFFu);  // under the owl: the frame's picture
  EXPECT_EQ(Shown(g.Cell(1, 0).x, g.Cell(1, 0).y), 0x000000u);
}

TEST_F(RangeTest, ARunSavedWhileARangeWaitsResumesWithIt) {
  Sheet();
  Open();
  headless->Play("key F12\nwait 10\n");
  ASSERT_TRUE(screen->RunEnded);
  start.StartMarker = "temp.$$$";
  ASSERT_EQ(Start(), std::nullopt);
  headless->Wait(300);
  ASSERT_EQ(screen->Session->InputState, 5);
  const GridPicture& g = kSheet;
  headless->Play(Drag(g.Cell(2, 2), g.Cell(0, 1)));
  EXPECT_EQ(Menu(), "0512");
  EXPECT_EQ(screen->Session->CurLine, 1);
}

// Alt and F10 resume at their release: the range ends first and its window
// goes.
TEST_F(RangeTest, AltOrF10EndsTheRangeBeforeTheScriptResumes) {
  for (const char* key : {"MENU", "F10"}) {
    SCOPED_TRACE(key);
    Sheet();
    Open();
    ASSERT_EQ(screen->Session->InputState, 5);
    headless->Play(std::string("key ") + key + "\nwait 20\n");
    EXPECT_EQ(screen->Session->CurLine, 1);
    EXPECT_EQ(screen->Session->InputState, 0);
    EXPECT_EQ(screen->ExcelWindow, nullptr);
    EXPECT_EQ(screen->Rubber, nullptr);
    EXPECT_EQ(Menu(), "-1");  // nothing spanned
    Restart();
  }
}

}  // namespace
}  // namespace screen_test
