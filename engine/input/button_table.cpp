// The button table of table(: the grid found in the picture by its edge
// colours, the block from the first cell to the one under the mouse
// highlighted with its size in the caption bar, and a press that takes it.
#include <algorithm>
#include <string>

#include "common/display_colors.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"

using namespace platform::text::literals;

namespace {

// The length of the run of colour c from (x, y) in steps of (dx, dy).
int RunOf(const platform::DeviceContext& pic, int x, int y, int dx, int dy, uint32_t c) {
  int n = 0;
  while (x < pic.Width() && y < pic.Height() && pic.GetPixel(x, y) == c) {
    ++n;
    x += dx;
    y += dy;
  }
  return n;
}

}  // namespace

bool TScrnWindow::TableCmd() {
  LoadButtonTable();
  return false;
}

void TScrnWindow::LoadButtonTable() {
  SaveFile& s = *Session;
  ShowSimWindows(false);
  ArgPos = 6;
  s.InputName = StrArg(",");
  s.InputX = IntArg(",");
  s.InputY = IntArg(")");
  BuildButtonTable();
  PendingElements |= 0x100;
  ArmTimer(64, 1);
  InputBlocked = 1;
}

// The table of the record's picture at its point: also the resume of a run
// saved while the table waited.
void TScrnWindow::BuildButtonTable() {
  SaveFile& s = *Session;
  SelectedCellDC = LoadMatrixFile(std::string(s.InputName.view()) + std::string(PictureExt.view()));
  const int w = LoadedWidth;
  const int h = LoadedHeight;
  const platform::DeviceContext& plain = *SelectedCellDC;
  // The corner: the first grey pixel on the diagonal. Without one there is no
  // grid: the table has no cells and a press answers as outside it.
  int corner = 0;
  for (int i = 1; i <= 9 && corner == 0; ++i)
    if (plain.GetPixel(i, i) == ColorGray) corner = i;
  CellCount = TableRows = TableColumns = 0;
  int cw = 0, gw = 0, ch = 0, gh = 0;
  if (corner > 0) {
    cw = RunOf(plain, corner, corner, 1, 0, ColorGray);
    gw = RunOf(plain, corner + cw, corner, 1, 0, ColorLtGray);
    ch = RunOf(plain, corner, corner, 0, 1, ColorGray);
    gh = RunOf(plain, corner, corner + ch, 0, 1, ColorLtGray);
    TableColumns = (w - corner) / (cw + gw);
    TableRows = (h - corner) / (ch + gh);
    // CharCells holds 1,024 cells: a larger grid keeps the rows that fit.
    if (TableColumns > kTableCells) TableColumns = kTableCells;
    if (TableColumns > 0 && TableRows * TableColumns > kTableCells) TableRows = kTableCells / TableColumns;
    CellCount = TableRows * TableColumns;
  }
  for (int r = 0; r < TableRows; ++r) {
    for (int c = 0; c < TableColumns; ++c) {
      const int left = corner + c * (cw + gw);
      const int top = corner + r * (ch + gh);
      CharCells[r * TableColumns + c] = {left, top, left + cw, top + ch};
    }
  }
  NormalCellDC = LoadMatrixFile(std::string(s.InputName.view()) + std::string(PictureExt.view()));
  for (int i = 0; i < CellCount; ++i) {
    const platform::Rect& c = CharCells[i];
    NormalCellDC->FillRect({c.left + 1, c.top + 1, c.right - 1, c.bottom - 1}, 0x000080);  // navy
  }
  TableCaption = {corner, corner + gh + TableRows * (ch + gh), corner + TableColumns * (cw + gw) - gw, h - corner};
  BackBuffer->Blit(s.InputX, s.InputY, w, h, *SelectedCellDC, 0, 0);
  // The caption's drawing objects; EndButtonTable gives the old ones back.
  TableSavedFont = BackBuffer->CurrentFont();
  TableSavedBack = BackBuffer->SetBackgroundColor(ColorLtGray);
  TableSavedText = BackBuffer->SetTextColor(ColorBlack);
  TableObjectsSaved = 1;
  MakeFont(*BackBuffer, "Arial Cyr", 8, false, false, false);
  InvalidatePictureRect({s.InputX, s.InputY, s.InputX + w, s.InputY + h});
  TableCell = -1;
}

void TScrnWindow::InvalidatePictureRect(const platform::Rect& rect) {
  InvalidateRect(rect.Offset(PictureOrigin.x, PictureOrigin.y), true);
}

int TScrnWindow::TableCellAt(int x, int y) const {
  x -= Session->InputX;
  y -= Session->InputY;
  int gx = CellCount > 1 ? CharCells[1].left - CharCells[0].right : 0;
  int gy = TableRows > 1 && TableColumns < CellCount ? CharCells[TableColumns].top - CharCells[0].bottom : 0;
  for (int i = 0; i < CellCount && i < kTableCells; ++i) {
    const platform::Rect& c = CharCells[i];
    if (x >= c.left - gx / 2 && x < c.right + gx / 2 && y >= c.top - gy / 2 && y < c.bottom + gy / 2) return i;
  }
  return -1;
}

platform::Rect TScrnWindow::TableBlockRect(int cell) const {
  if (cell < 0 || cell >= CellCount) return {};
  const SaveFile& s = *Session;
  return {CharCells[0].left + s.InputX, CharCells[0].top + s.InputY, CharCells[cell].right + s.InputX,
          CharCells[cell].bottom + s.InputY};
}

void TScrnWindow::DrawTableCaption(std::string_view text) {
  const SaveFile& s = *Session;
  const platform::Rect bar = TableCaption.Offset(s.InputX, s.InputY);
  TableCaptionText = text;
  BackBuffer->FillRect({bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1}, ColorLtGray);
  const int width = platform::text::TextExtent(*BackBuffer, text).cx;
  platform::text::TextOut(*BackBuffer, bar.left + (bar.Width() - width) / 2, bar.top, text);
  InvalidatePictureRect(bar);
}

// Copies the part of an element picture under the block of a cell.
void TScrnWindow::CopyTableBlock(int cell, const platform::DeviceContext& from) {
  const platform::Rect block = TableBlockRect(cell);
  if (block.Width() <= 0 || block.Height() <= 0) return;
  BackBuffer->Blit(block.left, block.top, block.Width(), block.Height(), from, block.left - Session->InputX,
                   block.top - Session->InputY);
}

void TScrnWindow::TableMouseMove(int x, int y) {
  if (!SelectedCellDC || !NormalCellDC) return;
  const int c = TableCellAt(x, y);
  if (c == -1) {
    DrawTableCaption("Отмена"_cp1251);
    CopyTableBlock(TableCell, *SelectedCellDC);
    InvalidatePictureRect(TableBlockRect(TableCell));
  } else {
    const std::string caption = std::to_string(c / TableColumns + 1) + " x " + std::to_string(c % TableColumns + 1) +
                                std::string(" Таблица"_cp1251);
    DrawTableCaption(caption);
    if (c == TableCell) return;
    CopyTableBlock(TableCell, *SelectedCellDC);
    CopyTableBlock(c, *NormalCellDC);
    const SaveFile& s = *Session;
    InvalidatePictureRect({s.InputX, s.InputY, s.InputX + SelectedCellDC->Width(), s.InputY + SelectedCellDC->Height()});
  }
  TableCell = c;
}

void TScrnWindow::EndButtonTable() {
  SaveFile& s = *Session;
  StoreSelection(9);
  if (TableObjectsSaved) {
    BackBuffer->SelectFont(TableSavedFont);
    BackBuffer->SetBackgroundColor(TableSavedBack);
    BackBuffer->SetTextColor(TableSavedText);
    TableSavedFont.reset();
    TableObjectsSaved = 0;
  }
  ShowSimWindows(true);
  platform::Rect area{s.InputX, s.InputY, s.InputX, s.InputY};
  if (SelectedCellDC) area = {s.InputX, s.InputY, s.InputX + SelectedCellDC->Width(), s.InputY + SelectedCellDC->Height()};
  FreeMemDC(SelectedCellDC);
  FreeMemDC(NormalCellDC);
  RedrawRect(area, s.ScreenOn == 1);
  if (s.ScreenOn == 1) UpdateWindow();
  s.InputState = 0;
}
