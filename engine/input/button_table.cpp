// The button table of table(: a grid of cells over the table picture; the
// block from the first cell to the one under the mouse is highlighted and a
// press takes it.
#include <string>

#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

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

void TScrnWindow::TableMouseMove(int x, int y) {
  int c = TableCellAt(x, y);
  if (c == -1) {
    TableCaptionText = "Отмена"_cp1251;
  } else {
    std::string caption = std::to_string(c / TableColumns + 1) + " x " + std::to_string(c % TableColumns + 1) +
                          std::string(" Таблица"_cp1251);
    TableCaptionText = caption;
  }
  TableCell = c;
}

void TScrnWindow::EndButtonTable() {
  StoreSelection(9);
  Session->InputState = 0;
}
