// Range selection over a cell grid: the rubber( statement, the set-up that
// finds the grid's lines in the picture, and the press, drag and end of a
// range shown by the cell-range window.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/display_colors.h"
#include "common/string_helpers.h"
#include "engine/elements/description_limits.h"
#include "controls/excel_window.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/screen_resources.h"
#include "engine/screen/scrn_window.h"
#include "platform/input/cursor.h"

namespace {

constexpr int kWidth = TScrnWindow::kScreenWidth;
constexpr int kHeight = TScrnWindow::kScreenHeight;
// The column edges take at most half of the edge table, so the rows always
// find room behind them.
constexpr int kMaxColumnEdges = TScrnWindow::kCellEdges / 2;

bool Inside(const platform::Rect& r, int x, int y) { return r.Contains({x, y}); }

// x of the first pixel of colour c from x on, stepping by dx along row y; -1
// when the walk leaves the picture first.
int FindInRow(const platform::DeviceContext& pic, int x, int y, int dx, uint32_t c, int limit) {
  for (; x >= 0 && x < kWidth && (dx > 0 ? x <= limit : x >= limit); x += dx) {
    if (pic.GetPixel(x, y) == c) return x;
  }
  return -1;
}

int FindInColumn(const platform::DeviceContext& pic, int x, int y, int dy, uint32_t c, int limit) {
  for (; y >= 0 && y < kHeight && (dy > 0 ? y <= limit : y >= limit); y += dy) {
    if (pic.GetPixel(x, y) == c) return y;
  }
  return -1;
}

// One more edge of a grid: the area's start becomes one past the first line
// pixel from the corner, then the next line pixel after the last edge (up to
// the area's end) adds the edge one past it; with none left, the area ends at
// the last edge. Along a row (columns) or down a column (rows) at `scan`.
bool AppendEdge(TScrnWindow& w, const platform::DeviceContext& pic, bool columns, int scan, int corner,
                uint32_t colour, int& area_start, int& area_end, int max_edges) {
  auto find = [&](int from, int limit) {
    return columns ? FindInRow(pic, from, scan, 1, colour, limit) : FindInColumn(pic, scan, from, 1, colour, limit);
  };
  const int first = find(corner, columns ? kWidth - 1 : kHeight - 1);
  if (first >= 0) area_start = first + 1;
  int32_t& last = w.CellEdges[static_cast<size_t>(w.EdgeCount)];
  const int next = w.EdgeCount + 1 < max_edges ? find(last + 1, area_end) : -1;
  if (next < 0) {
    area_end = last;
    return false;
  }
  w.CellEdges[static_cast<size_t>(++w.EdgeCount)] = next + 1;
  return true;
}

}  // namespace

bool TScrnWindow::RubberCmd() {
  FixedString<15>& name = Session->InputName;
  ArgPos = 7;  // behind "rubber("
  name = StrArg(")");
  name.Append(":\n");
  PendingElements |= 0x10;
  ArmTimer(64, 1);
  InputBlocked = 1;
  return false;
}

std::unique_ptr<platform::DeviceContext> TScrnWindow::ResourceBitmap(int id) { return LoadBitmapResource(id); }

void TScrnWindow::SetupRubber(const char* name) {
  char label[32];
  std::strncpy(label, name, sizeof label - 1);
  label[sizeof label - 1] = 0;
  SitPos = FindSitSection("rubber", label);
  std::strncpy(LineBuffer, ReadSitLine(ToolText.get(), SitPos), sizeof LineBuffer - 1);
  UnscrambleCurLine();
  auto field = [this](int n) { return Atoi(DescField(n, LineBuffer)); };
  if (field(8) != 1) return;  // nothing is built
  const int kind = field(9);
  if (kind == kSelectableText) {
    SetupWordRubber();
    return;
  }
  if (kind != kGreyGrid && kind != kColourGrid) return;
  auto x = [&](int n) { return description_limits::ScreenX(field(n)) + PictureOrigin.x; };
  auto y = [&](int n) { return description_limits::ScreenY(field(n)) + PictureOrigin.y; };
  Rubber = std::make_unique<RubberStruct>();
  RubberStruct& r = *Rubber;
  r.GridRect = {x(0), y(1), x(2), y(3)};
  r.CellArea = {x(4), y(5), x(6), y(7)};
  r.Corner = {x(10), y(11)};
  EdgeCount = 0;
  FirstRowEdge = 0;
  CellEdges.fill(0);

  if (kind == kGreyGrid) {
    // The grey lines are read from the frame as composed, without the windows over it.
    std::unique_ptr<platform::DeviceContext> pic = CreateScreenBitmap(kWidth, kHeight);
    ComposeMatrices(*pic);
    r.Corner = GridCorner(*pic, r.Corner.x, r.Corner.y);
    const uint32_t grey = *GridLineColour(kGreyGrid);
    platform::Rect& g = r.GridRect;
    auto snap = [](int found, int given) { return found >= 0 ? found : given; };
    const int x1 = g.left;
    g.left = snap(FindInRow(*pic, x1, g.top, -1, grey, 0), g.left);
    g.top = snap(FindInColumn(*pic, x1, g.top, -1, grey, 0), g.top);
    g.right = snap(FindInRow(*pic, g.right, g.top - 5, -1, grey, 0), g.right);
    g.bottom = snap(FindInColumn(*pic, g.left - 5, g.bottom, -1, grey, 0), g.bottom);
    CellEdges[0] = r.Corner.x + 1;
    while (NextColumnEdge(*pic)) {
    }
    FirstRowEdge = EdgeCount + 1;
    CellEdges[static_cast<size_t>(++EdgeCount)] = r.Corner.y + 1;
    while (NextRowEdge(*pic)) {
    }
    const int first_row = CellEdges[static_cast<size_t>(FirstRowEdge)];
    const int h = EdgeCount > FirstRowEdge ? CellEdges[static_cast<size_t>(FirstRowEdge) + 1] - first_row : 0;
    ColumnHeaderStrip = {r.CellArea.left, r.CellArea.top - h, r.CellArea.right, r.CellArea.top};
    RowHeaderStrip = {3, r.CellArea.top, r.CellArea.left, r.CellArea.bottom};
  } else {
    r.Corner = ScanBoxCorner(r.Corner.x, r.Corner.y, -1, -1);
    platform::Point p3 = ScanBoxCorner(r.CellArea.left, r.CellArea.top, -1, -1);
    platform::Point p4 = ScanBoxCorner(r.CellArea.right, r.CellArea.bottom, 1, 1);
    platform::Point p1 = ScanBoxCorner(r.GridRect.left, r.GridRect.top, -1, -1);
    platform::Point p2 = ScanBoxCorner(r.GridRect.right, r.GridRect.bottom, 1, 1);
    r.CellArea = {p3.x, p3.y, p4.x, p4.y};
    r.GridRect = {p1.x, p1.y, p2.x, p2.y};
    ColumnHeaderStrip = {p3.x, p3.y - 5, p4.x, p3.y - 2};
    RowHeaderStrip = {p3.x - 80, p3.y, p3.x, p4.y};
    const uint32_t line = BackBuffer->GetPixel(r.Corner.x, r.Corner.y);
    CellEdges[0] = r.Corner.x;
    while (NextColumnEdgeOf(line)) {
    }
    FirstRowEdge = EdgeCount + 1;
    CellEdges[static_cast<size_t>(++EdgeCount)] = r.Corner.y;
    while (NextRowEdgeOf(line)) {
    }
  }
  ExcelWindow = new TExcelWind(this, *this, r.GridRect, PictureOrigin, kind == kGreyGrid);
  if (IsCreated()) ExcelWindow->Create();
  Session->InputState = 5;
}

// Left along the point's row to the grey line, then up its column to the next.
platform::Point TScrnWindow::GridCorner(const platform::DeviceContext& pic, int x, int y) {
  const uint32_t grey = *GridLineColour(kGreyGrid);
  const int gx = FindInRow(pic, x, y, -1, grey, 0);
  const int gy = FindInColumn(pic, x, y, -1, grey, 0);
  return {gx >= 0 ? gx : x, gy >= 0 ? gy : y};
}

// The edges of a grey grid from its header row, 5 pixels above the corner,
// and its header column, 5 pixels left of it.
bool TScrnWindow::NextColumnEdge(const platform::DeviceContext& pic) {
  RubberStruct& r = *Rubber;
  return AppendEdge(*this, pic, true, r.Corner.y - 5, r.Corner.x, *GridLineColour(kGreyGrid), r.CellArea.left,
                    r.CellArea.right, kMaxColumnEdges);
}

bool TScrnWindow::NextRowEdge(const platform::DeviceContext& pic) {
  RubberStruct& r = *Rubber;
  return AppendEdge(*this, pic, false, r.Corner.x - 5, r.Corner.y, *GridLineColour(kGreyGrid), r.CellArea.top,
                    r.CellArea.bottom, kCellEdges);
}

// From (x, y) across the pixels of (x, y)'s colour, along the corner's row and
// then its column: walking left or up ends on the first pixel of another
// colour, walking right or down one pixel beyond it.
platform::Point TScrnWindow::ScanBoxCorner(int x, int y, int dx, int dy) {
  const platform::DeviceContext& pic = *BackBuffer;
  const platform::Point corner = Rubber->Corner;
  const uint32_t c = pic.GetPixel(x, y);
  int sx = x;
  while (sx > 0 && sx < kWidth - 1 && pic.GetPixel(sx, corner.y) == c) sx += dx;
  int sy = y;
  while (sy > 0 && sy < kHeight - 1 && pic.GetPixel(corner.x, sy) == c) sy += dy;
  return {dx > 0 ? sx + 1 : sx, dy > 0 ? sy + 1 : sy};
}

// The edges of a colour grid from the row below the corner and the column right of it.
bool TScrnWindow::NextColumnEdgeOf(uint32_t colour) {
  RubberStruct& r = *Rubber;
  return AppendEdge(*this, *BackBuffer, true, r.Corner.y + 1, r.Corner.x, colour, r.CellArea.left, r.CellArea.right,
                    kMaxColumnEdges);
}

bool TScrnWindow::NextRowEdgeOf(uint32_t colour) {
  RubberStruct& r = *Rubber;
  return AppendEdge(*this, *BackBuffer, false, r.Corner.x + 1, r.Corner.y, colour, r.CellArea.top,
                    r.CellArea.bottom, kCellEdges);
}

namespace {

// The column edges [q - 1, q] and the row edges [r - 1, r] around a point:
// the first edge right of (below) it, the last one when none is.
int ColumnEdgeAt(const TScrnWindow& w, int x) {
  int q = 1;
  while (q < w.FirstRowEdge - 1 && x >= w.CellEdges[static_cast<size_t>(q)]) ++q;
  return q;
}

int RowEdgeAt(const TScrnWindow& w, int y) {
  int r = w.FirstRowEdge + 1;
  while (r < w.EdgeCount && y >= w.CellEdges[static_cast<size_t>(r)]) ++r;
  return r;
}

}  // namespace

bool TScrnWindow::RubberStart(int x, int y) {
  if (!Rubber || ExcelWindow == nullptr || FirstRowEdge < 2 || EdgeCount <= FirstRowEdge) return false;
  PressPoint = {x, y};
  const RubberStruct& g = *Rubber;
  const int q = ColumnEdgeAt(*this, x);
  const int r = RowEdgeAt(*this, y);
  const int left = CellEdges[static_cast<size_t>(q - 1)] - 2, right = CellEdges[static_cast<size_t>(q)] + 2;
  const int top = CellEdges[static_cast<size_t>(r - 1)] - 2, bottom = CellEdges[static_cast<size_t>(r)] + 2;
  platform::Rect range;
  platform::Rect clip;
  if (Inside(ExcelWindow->Place(), x, y)) {
    range = {left, top, right, bottom};
    clip = g.CellArea;
  } else if (Inside(ColumnHeaderStrip, x, y)) {
    range = {left, g.CellArea.top - 2, right, g.CellArea.bottom + 2};
    clip = ColumnHeaderStrip;
  } else if (Inside(RowHeaderStrip, x, y)) {
    range = {g.CellArea.left - 2, top, g.CellArea.right + 2, bottom};
    clip = RowHeaderStrip;
  } else {
    return false;
  }
  if (IsCreated()) platform::ClipCursor(ClientToScreen(clip.Offset(PictureOrigin.x, PictureOrigin.y)));
  ExcelWindow->ActiveCell = range;
  ExcelWindow->MoveOnto(range);
  ExcelWindow->Show(platform::ShowCommand::ShowNoActivate);
  LastDragPoint = {x, y};
  return true;
}

void TScrnWindow::RubberDrag(int x, int y) {
  if (!Rubber || ExcelWindow == nullptr) return;
  const platform::Rect present = ExcelWindow->Place();
  const platform::Rect& active = ExcelWindow->ActiveCell;
  platform::Rect next = present;
  if (!Inside(RowHeaderStrip, x, y)) {
    const int q = ColumnEdgeAt(*this, x);
    next.left = std::min(CellEdges[static_cast<size_t>(q - 1)] - 2, active.left);
    next.right = std::max(CellEdges[static_cast<size_t>(q)] + 2, active.right);
  }
  if (!Inside(ColumnHeaderStrip, x, y)) {
    const int r = RowEdgeAt(*this, y);
    next.top = std::min(CellEdges[static_cast<size_t>(r - 1)] - 2, active.top);
    next.bottom = std::max(CellEdges[static_cast<size_t>(r)] + 2, active.bottom);
  }
  LastDragPoint = {x, y};
  if (next == present) return;
  // The strips of the old range that the new one no longer covers.
  const platform::Point o = PictureOrigin;
  const platform::Rect strips[] = {
      {present.left, present.top, present.right, next.top},
      {present.left, next.bottom, present.right, present.bottom},
      {present.left, present.top, next.left, present.bottom},
      {next.right, present.top, present.right, present.bottom},
  };
  for (const platform::Rect& s : strips) {
    platform::Rect part = s.Intersect(present);
    if (!part.IsEmpty()) InvalidateRect(part.Offset(o.x, o.y), false);
  }
  ExcelWindow->MoveOnto(next);
}

platform::Rect TScrnWindow::RubberWindowRect() const {
  return ExcelWindow != nullptr ? ExcelWindow->Place() : platform::Rect{};
}

// Column + row x columns; a point beyond the last edge counts as column or row 0.
int TScrnWindow::RubberCellAt(int x, int y) const {
  int column = 0;
  for (int q = 0; q < FirstRowEdge; ++q) {
    if (CellEdges[static_cast<size_t>(q)] > x) {
      column = q - 1;
      break;
    }
  }
  int row = 0;
  for (int r = FirstRowEdge; r <= EdgeCount; ++r) {
    if (CellEdges[static_cast<size_t>(r)] > y) {
      row = r - FirstRowEdge - 1;
      break;
    }
  }
  // FirstRowEdge column edges bound FirstRowEdge - 1 columns.
  const int columns = FirstRowEdge - 1;
  return std::max(column, 0) + std::max(row, 0) * columns;
}

void TScrnWindow::EndRubber(int x, int y) {
  SaveFile& s = *Session;
  // A window made before the screen had one is shown by its style alone.
  const bool shown = ExcelWindow != nullptr &&
                     (ExcelWindow->IsCreated() ? ExcelWindow->IsShown()
                                               : (ExcelWindow->attributes.style & platform::style::kVisible) != 0);
  if (shown && s.ScreenOn == 0) {
    // The range stays on the frame: its own picture goes into the back buffer
    // (a copy of the display would take the owl, hints and panels in with it).
    const platform::Rect place = ExcelWindow->Place();
    ExcelWindow->Compose();
    if (ExcelWindow->FillHandle) ExcelWindow->DrawFillHandle();
    BackBuffer->Blit(place.left, place.top, place.Width(), place.Height(), ExcelWindow->WindowPicture(), 0, 0);
  }
  if (shown) StoreSelection(5);
  else s.StrValues[kVarMenu] = "-1";
  s.DragX = x;
  s.DragY = y;
  s.DragRect = RubberWindowRect();
  if (ExcelWindow != nullptr) {
    const platform::Rect place = ExcelWindow->Place();
    delete ExcelWindow;  // destroys the window and detaches it from the screen
    ExcelWindow = nullptr;
    InvalidateRect(place.Offset(PictureOrigin.x, PictureOrigin.y), false);
  }
  if (IsCreated()) platform::ClipCursor(CursorClip);
  RubberActive = 0;
  s.InputState = 0;
  Rubber.reset();
}
