#include "tools/demoart/demo_pictures.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/font/font.h"
#include "platform/graphics/device_context.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"
#include "tools/artwork/canvas.h"
#include "tools/artwork/file_writers.h"

namespace demoart {
namespace {

using artwork::Edge3D;
using artwork::FillRect;
using artwork::FrameRect;
using platform::Surface;

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGray = 0x808080, kLtGray = 0xC0C0C0;
constexpr uint32_t kNavy = 0x000080, kTeal = 0x008080, kNote = 0xFFFFE1, kDarkRed = 0x800000, kYellow = 0xFFFF00;

// Text in the dialog face of the simulated programs, 1251 from UTF-8.
void Text(Surface& s, int x, int y, const char* utf8, uint32_t colour, int points = 8, bool bold = false) {
  platform::DeviceContext dc(s);
  platform::FontSpec spec{"MS Sans Serif", platform::HeightForPoints(points), bold ? 700 : 400, false, false};
  auto font = platform::Font::Create(spec);
  if (!font) font = platform::Font::DefaultScreenFont();
  dc.SelectFont(font);
  dc.SetTextColor(colour);
  dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
  platform::text::TextOut(dc, x, y, platform::text::Cp1251FromUtf8(utf8));
}

void Button(Surface& s, int x, int y, int w, int h, const char* label, bool pressed) {
  FillRect(s, x, y, w, h, kLtGray);
  Edge3D(s, x, y, w, h, !pressed);
  int shift = pressed ? 1 : 0;
  Text(s, x + 12 + shift, y + (h - 13) / 2 + shift, label, kBlack);
}

// The status line at the foot of a program window.
void StatusBar(Surface& s) {
  FillRect(s, 4, 550, 792, 18, kLtGray);
  Edge3D(s, 4, 550, 792, 18, false);
  Text(s, 10, 552, "Готово", kBlack);
}

// The task bar with its start button and, when given, the pressed button of
// the open program.
void TaskBar(Surface& s, const char* program) {
  FillRect(s, 0, 572, 800, 28, kLtGray);
  FillRect(s, 0, 573, 800, 1, kWhite);
  Button(s, 2, 575, 60, 22, "Пуск", false);
  if (program) Button(s, 66, 575, 160, 22, program, true);
}

// A window frame with its caption bar, as the simulated programs draw it.
void WindowFrame(Surface& s, int x, int y, int w, int h, const char* title, bool active) {
  FillRect(s, x, y, w, h, kLtGray);
  Edge3D(s, x, y, w, h, true);
  FillRect(s, x + 3, y + 3, w - 6, 18, active ? kNavy : kGray);
  Text(s, x + 8, y + 5, title, active ? kWhite : kLtGray, 8, true);
  for (int i = 0; i < 3; ++i) {
    int bx = x + w - 3 - 18 * (3 - i);
    FillRect(s, bx, y + 5, 16, 14, kLtGray);
    Edge3D(s, bx, y + 5, 16, 14, true);
  }
  artwork::Line(s, x + w - 16, y + 8, x + w - 9, y + 15, kBlack);
  artwork::Line(s, x + w - 9, y + 8, x + w - 16, y + 15, kBlack);
}

void FolderIcon(Surface& s, int x, int y) {
  FillRect(s, x, y, 14, 5, kYellow);
  FrameRect(s, x, y, 14, 5, kBlack);
  FillRect(s, x, y + 4, 34, 24, kYellow);
  FrameRect(s, x, y + 4, 34, 24, kBlack);
  FillRect(s, x + 2, y + 8, 30, 1, kWhite);
}

void PageIcon(Surface& s, int x, int y) {
  FillRect(s, x, y, 26, 32, kWhite);
  FrameRect(s, x, y, 26, 32, kBlack);
  for (int i = 0; i < 5; ++i) FillRect(s, x + 4, y + 6 + 5 * i, 18, 1, kNavy);
}

Surface Desktop() {
  Surface s(800, 600, kTeal);
  // "Мой компьютер": a monitor.
  FillRect(s, 52, 30, 32, 24, kLtGray);
  Edge3D(s, 52, 30, 32, 24, true);
  FillRect(s, 56, 34, 24, 16, kNavy);
  FillRect(s, 60, 56, 16, 4, kGray);
  Text(s, 30, 64, "Мой компьютер", kWhite);
  // "Редактор": a page with lines and a pen.
  FillRect(s, 56, 120, 26, 32, kWhite);
  FrameRect(s, 56, 120, 26, 32, kBlack);
  for (int i = 0; i < 5; ++i) FillRect(s, 60, 126 + 5 * i, 18, 1, kNavy);
  artwork::Line(s, 74, 146, 88, 128, kDarkRed, 2);
  Text(s, 42, 156, "Редактор", kWhite);
  // "Архив": a folder that takes documents dragged onto it.
  FolderIcon(s, 52, 210);
  Text(s, 52, 244, "Архив", kWhite);
  // Task bar with the start button and the clock, left of the owl that the
  // screen keeps in the bottom-right corner (44 pixels wide).
  TaskBar(s, nullptr);
  FillRect(s, 686, 576, 66, 20, kLtGray);
  Edge3D(s, 686, 576, 66, 20, false);
  Text(s, 702, 579, "12:00", kBlack);
  return s;
}

// Tool bar button i of the editor: its left edge and its picture.
constexpr int kToolLeft = 8, kToolStep = 26, kToolTop = 47;

void ToolButton(Surface& s, int i) {
  const int x = kToolLeft + kToolStep * i, y = kToolTop;
  FillRect(s, x, y, 24, 22, kLtGray);
  Edge3D(s, x, y, 24, 22, true);
  switch (i) {
    case 0:  // new document: a blank page
      FillRect(s, x + 7, y + 4, 11, 14, kWhite);
      FrameRect(s, x + 7, y + 4, 11, 14, kBlack);
      break;
    case 1:  // open: a yellow folder
      FillRect(s, x + 5, y + 7, 14, 10, kYellow);
      FrameRect(s, x + 5, y + 7, 14, 10, kBlack);
      break;
    case 2:  // save: a diskette
      FillRect(s, x + 5, y + 4, 14, 14, kNavy);
      FillRect(s, x + 7, y + 5, 10, 6, kWhite);
      FillRect(s, x + 9, y + 13, 6, 4, kLtGray);
      break;
    case 4:  // insert table: a small grid
      FillRect(s, x + 5, y + 5, 14, 12, kWhite);
      FrameRect(s, x + 5, y + 5, 14, 12, kBlack);
      FillRect(s, x + 5, y + 9, 14, 1, kBlack);
      FillRect(s, x + 5, y + 13, 14, 1, kBlack);
      FillRect(s, x + 9, y + 5, 1, 12, kBlack);
      FillRect(s, x + 14, y + 5, 1, 12, kBlack);
      break;
    case 5:  // bold
      Text(s, x + 8, y + 4, "Ж", kBlack, 9, true);
      break;
    default:  // print: a printer
      FillRect(s, x + 5, y + 9, 14, 7, kGray);
      FillRect(s, x + 8, y + 5, 8, 5, kWhite);
      FrameRect(s, x + 8, y + 5, 8, 5, kBlack);
      break;
  }
}

Surface FormatPanel(bool raised);

// Copies a whole picture into another at (x, y).
void Paste(Surface& to, int x, int y, const Surface& from) {
  for (int row = 0; row < from.height; ++row)
    for (int col = 0; col < from.width; ++col) to.SetPixel(x + col, y + row, from.Pixel(col, row));
}

// The formatting panel's place in the editor's tool bar.
constexpr int kPanelX = 170, kPanelY = 46;

Surface Editor() {
  Surface s(800, 600, kLtGray);
  WindowFrame(s, 0, 0, 800, 572, "Редактор - Документ1", true);
  // The menu bar: words on light grey, far enough apart for the bar scan.
  const char* menu[] = {"Файл", "Правка", "Вид", "Формат", "Справка"};
  int mx[] = {10, 50, 106, 142, 200};
  for (int i = 0; i < 5; ++i) Text(s, mx[i], 25, menu[i], kBlack);
  FillRect(s, 4, 42, 792, 1, kGray);
  FillRect(s, 4, 43, 792, 1, kWhite);
  for (int i = 0; i < 6; ++i) ToolButton(s, i);
  // The formatting panel at rest, as its window shows it: the screen hides
  // the panel windows while a button table is open, and the tool bar must
  // look the same then.
  Paste(s, kPanelX, kPanelY, FormatPanel(false));
  FillRect(s, 8, 76, 784, 470, kWhite);
  Edge3D(s, 6, 74, 788, 474, false);
  // The document: the title line (typed by the student) stays empty; the
  // deadline line at (40, 240) is laid over it as a text block.
  const char* lines[] = {"Понедельник: подготовка материалов к занятию.", "Вторник: проверка практических работ.",
                         "Среда: консультация для студентов.", "Четверг: занятие в компьютерном классе.",
                         "Пятница: подведение итогов."};
  for (int i = 0; i < 5; ++i) Text(s, 40, 124 + 20 * i, lines[i], kBlack);
  StatusBar(s);
  // The task bar stays under the window.
  TaskBar(s, "Редактор");
  return s;
}

// The formatting panel of the editor, a browser-style panel at (kPanelX, kPanelY):
// bold, italic, underline, the font field, left and centred alignment. The
// first picture has every button raised (a white top row ending in a grey
// right edge) and the field sunken (a grey second row ending in a white
// edge); the second is the panel at rest.
constexpr int kPanelW = 208, kPanelH = 24;
struct PanelButton {
  int left, right;
  bool field;
};
constexpr PanelButton kPanelButtons[] = {{2, 24, false},    {26, 48, false},   {50, 72, false},
                                         {78, 150, true},  {156, 178, false}, {180, 202, false}};

void AlignIcon(Surface& s, int x, int y, bool centred) {
  const int widths[] = {12, 8, 12, 6};
  for (int i = 0; i < 4; ++i) FillRect(s, x + (centred ? (12 - widths[i]) / 2 : 0), y + 3 * i, widths[i], 1, kBlack);
}

Surface FormatPanel(bool raised) {
  Surface s(kPanelW, kPanelH, kLtGray);
  const char* letters[] = {"Ж", "К", "Ч"};
  for (int i = 0; i < 3; ++i) {
    const PanelButton& b = kPanelButtons[i];
    Text(s, b.left + 7, 5, letters[i], kBlack, 9, i == 0);
  }
  FillRect(s, 56, 18, 9, 1, kBlack);  // the underline of "Ч"
  const PanelButton& field = kPanelButtons[3];
  FillRect(s, field.left + 1, 2, field.right - field.left - 2, kPanelH - 4, kWhite);
  Text(s, field.left + 4, 5, "Arial Cyr", kBlack);
  AlignIcon(s, kPanelButtons[4].left + 5, 6, false);
  AlignIcon(s, kPanelButtons[5].left + 5, 6, true);
  if (!raised) return s;
  for (const PanelButton& b : kPanelButtons) {
    if (b.field) {
      FillRect(s, b.left, 1, b.right - b.left - 1, 1, kGray);
      FillRect(s, b.left, 1, 1, kPanelH - 2, kGray);
      FillRect(s, b.right - 1, 1, 1, kPanelH - 2, kWhite);
      FillRect(s, b.left, kPanelH - 2, b.right - b.left, 1, kWhite);
    } else {
      FillRect(s, b.left, 0, b.right - b.left - 1, 1, kWhite);
      FillRect(s, b.left, 0, 1, kPanelH, kWhite);
      FillRect(s, b.right - 1, 0, 1, kPanelH, kGray);
      FillRect(s, b.left + 1, kPanelH - 1, b.right - b.left - 1, 1, kGray);
    }
  }
  return s;
}

// The save dialog, laid at (200, 150): the folder list (a list element at
// (100, 44) of the dialog with its scroll bar) and the file name field
// (filled by a text block) stay empty.
Surface SaveDialog() {
  Surface s(400, 220, kLtGray);
  WindowFrame(s, 0, 0, 400, 220, "Сохранение документа", true);
  Text(s, 20, 46, "Папка:", kBlack);
  FillRect(s, 100, 44, 280, 48, kWhite);
  Edge3D(s, 98, 42, 284, 52, false);
  Text(s, 20, 112, "Имя файла:", kBlack);
  FillRect(s, 100, 108, 280, 22, kWhite);
  Edge3D(s, 98, 106, 284, 26, false);
  Button(s, 170, 170, 100, 26, "Сохранить", false);
  Button(s, 290, 170, 90, 26, "Отмена", false);
  return s;
}

// The dialog's folder list as the lesson leaves it, for the attestation's
// question on the dialog: «Отчёты» chosen, the list scrolled to it, laid at
// the list's place (100, 44) of the dialog.
Surface SavedFolderList() {
  constexpr int kW = 280, kH = 48, kRow = 12, kBar = 16;
  Surface s(kW, kH, kWhite);
  const char* folders[] = {"Проекты", "Расписание", "Отчёты", "Фотографии"};
  for (int i = 0; i < 4; ++i) {
    if (i == 2) FillRect(s, 0, i * kRow, kW - kBar, kRow, kNavy);
    Text(s, 2, i * kRow - 1, folders[i], i == 2 ? kWhite : kBlack);
  }
  FillRect(s, kW - kBar, 0, kBar, kH, kLtGray);
  for (int i = 0; i < 2; ++i) {
    const int y = i == 0 ? 0 : kH - kBar;
    Edge3D(s, kW - kBar, y, kBar, kBar, true);
    for (int k = 0; k < 4; ++k) {
      const int row = i == 0 ? y + 5 + k : y + 10 - k;
      FillRect(s, kW - kBar + 8 - k, row, 2 * k + 1, 1, kBlack);
    }
  }
  FillRect(s, kW - kBar, 30, kBar, 8, kLtGray);
  Edge3D(s, kW - kBar, 30, kBar, 8, true);
  return s;
}

// "Сохранить" of the dialog: the upper half as it stands, the lower half pressed.
Surface SaveButton() {
  Surface s(100, 52, kLtGray);
  Button(s, 0, 0, 100, 26, "Сохранить", false);
  Button(s, 0, 26, 100, 26, "Сохранить", true);
  return s;
}

// The table size picker of table(: 4 columns and 3 rows of cells 22 x 20
// with a grey top and left edge and 2-pixel light grey gaps, from (1, 1).
// The player counts (height - 1) / 22 rows, so the caption strip under the
// last gap (the height of one cell less two, to the picture's last row but
// one) holds a line of text without making a fourth row.
constexpr int kGridCols = 4, kGridRows = 3, kGridCellW = 22, kGridCellH = 20, kGridGap = 2, kGridOrigin = 1;
constexpr int kGridCaptionH = kGridCellH - kGridOrigin - 1;

Surface TableGrid() {
  const int w = kGridOrigin + kGridCols * (kGridCellW + kGridGap);
  const int h = kGridOrigin + kGridRows * (kGridCellH + kGridGap) + kGridGap + kGridCaptionH + kGridOrigin;
  Surface s(w, h, kLtGray);
  for (int r = 0; r < kGridRows; ++r)
    for (int c = 0; c < kGridCols; ++c) {
      const int x = kGridOrigin + c * (kGridCellW + kGridGap), y = kGridOrigin + r * (kGridCellH + kGridGap);
      FillRect(s, x, y, kGridCellW, kGridCellH, kWhite);
      FillRect(s, x, y, kGridCellW, 1, kGray);
      FillRect(s, x, y, 1, kGridCellH, kGray);
    }
  return s;
}

// The table of two rows and three columns put into the document.
Surface DocTable() {
  Surface s(301, 41, kWhite);
  for (int r = 0; r <= 2; ++r) FillRect(s, 0, 20 * r, 301, 1, kBlack);
  for (int c = 0; c <= 3; ++c) FillRect(s, 100 * c, 0, 1, 41, kBlack);
  Text(s, 6, 4, "День", kBlack, 8, true);
  Text(s, 106, 4, "Занятия", kBlack, 8, true);
  Text(s, 206, 4, "Итог", kBlack, 8, true);
  return s;
}

// The saved document on the desktop: a page and its name, on the desktop's colour.
Surface DocIcon() {
  Surface s(60, 56, kTeal);
  PageIcon(s, 17, 2);
  Text(s, 14, 38, "Отчёт", kWhite);
  return s;
}

// The page that flies from the task bar to the desktop.
Surface FlyingPage() {
  Surface s(26, 32, kWhite);
  PageIcon(s, 0, 0);
  return s;
}

// The «Пуск» menu, a picture menu opened above the start button: its first
// level at (2, 470) with a navy band at the left, the «Программы» submenu
// beside it. Each item's highlighted look is a picture of its own.
constexpr int kMenuItemH = 24, kStartW = 170, kBand = 22, kProgramsW = 140;
constexpr const char* kStartItems[] = {"Программы", "Документы", "Настройка", "Завершение работы..."};
constexpr const char* kProgramItems[] = {"Калькулятор", "Редактор", "Таблица"};

void SubmenuArrow(Surface& s, int x, int y, uint32_t colour) {
  for (int i = 0; i < 4; ++i) FillRect(s, x + i, y + i, 1, 7 - 2 * i, colour);
}

Surface MenuLevel(const char* const* items, int count, int w, int band, int arrows) {
  Surface s(w, 6 + count * kMenuItemH, kLtGray);
  Edge3D(s, 0, 0, w, 6 + count * kMenuItemH, true);
  if (band > 0) FillRect(s, 3, 3, band, count * kMenuItemH, kNavy);
  for (int i = 0; i < count; ++i) {
    Text(s, band + 12, 3 + i * kMenuItemH + 5, items[i], kBlack);
    if (i < arrows) SubmenuArrow(s, w - 14, 3 + i * kMenuItemH + 9, kBlack);
  }
  return s;
}

// An item of a menu level in its highlighted look: white on navy.
Surface MenuItemLit(const char* text, int w, bool arrow) {
  Surface s(w, kMenuItemH, kNavy);
  Text(s, 9, 5, text, kWhite);
  if (arrow) SubmenuArrow(s, w - 11, 9, kWhite);
  return s;
}

// The spreadsheet: a window with a tool bar («Автосумма» and its arrow at
// (112, 47)), the formula bar, and a grid of four columns and eight rows
// with grey lines, its header row and column on light grey; the hours of the
// week in column B, B7 left empty for the sum.
struct SheetGrid {
  int left, top, header_w, header_h, row_h, rows;
  int widths[4];
  int CornerX() const { return left + header_w; }
  int CornerY() const { return top + header_h; }
  int ColumnX(int c) const {
    int x = CornerX();
    for (int i = 0; i < c; ++i) x += widths[i];
    return x;
  }
  int Right() const { return ColumnX(4); }
  int Bottom() const { return CornerY() + rows * row_h; }
};
constexpr SheetGrid kSheet{8, 100, 30, 20, 20, 8, {120, 70, 70, 70}};

Surface Sheet() {
  Surface s(800, 600, kLtGray);
  WindowFrame(s, 0, 0, 800, 572, "Таблица - Книга1", true);
  const char* menu[] = {"Файл", "Правка", "Вид", "Вставка", "Формат", "Сервис"};
  int mx[] = {10, 50, 106, 142, 200, 254};
  for (int i = 0; i < 6; ++i) Text(s, mx[i], 25, menu[i], kBlack);
  FillRect(s, 4, 42, 792, 1, kGray);
  FillRect(s, 4, 43, 792, 1, kWhite);
  for (int i = 0; i < 4; ++i) ToolButton(s, i);
  // «Автосумма»: a sigma drawn with lines, then its arrow button.
  FillRect(s, 112, 47, 24, 22, kLtGray);
  Edge3D(s, 112, 47, 24, 22, true);
  artwork::Line(s, 118, 52, 129, 52, kBlack);
  artwork::Line(s, 118, 52, 124, 58, kBlack);
  artwork::Line(s, 124, 58, 118, 64, kBlack);
  artwork::Line(s, 118, 64, 129, 64, kBlack);
  FillRect(s, 136, 47, 12, 22, kLtGray);
  Edge3D(s, 136, 47, 12, 22, true);
  for (int i = 0; i < 3; ++i) FillRect(s, 139 + i, 56 + i, 5 - 2 * i, 1, kBlack);
  // The formula bar: the cell's name and its contents (filled by a text block).
  FillRect(s, 8, 74, 50, 20, kWhite);
  Edge3D(s, 6, 72, 54, 24, false);
  Text(s, 14, 78, "B7", kBlack);
  FillRect(s, 66, 74, 726, 20, kWhite);
  Edge3D(s, 64, 72, 730, 24, false);
  // The worksheet.
  FillRect(s, 8, 100, 784, 446, kWhite);
  const SheetGrid& g = kSheet;
  FillRect(s, g.left, g.top, g.Right() - g.left, g.header_h, kLtGray);
  FillRect(s, g.left, g.top, g.header_w, g.Bottom() - g.top, kLtGray);
  for (int c = 0; c <= 4; ++c) FillRect(s, g.ColumnX(c), g.top, 1, g.Bottom() - g.top + 1, kGray);
  FillRect(s, g.left, g.top, 1, g.Bottom() - g.top + 1, kGray);
  for (int r = 0; r <= g.rows; ++r) FillRect(s, g.left, g.CornerY() + r * g.row_h, g.Right() - g.left + 1, 1, kGray);
  FillRect(s, g.left, g.top, g.Right() - g.left + 1, 1, kGray);
  // Header labels clear of the rows and columns that the grid scan reads.
  const char* columns[] = {"A", "B", "C", "D"};
  for (int c = 0; c < 4; ++c) Text(s, g.ColumnX(c) + g.widths[c] / 2 - 3, g.top + 2, columns[c], kBlack);
  for (int r = 0; r < g.rows; ++r) {
    char label[2] = {static_cast<char>('1' + r), 0};
    Text(s, g.left + 10, g.CornerY() + r * g.row_h + 4, label, kBlack);
  }
  const char* days[] = {"День", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Итого"};
  const char* hours[] = {"Часы", "2", "4", "3", "5", "4"};
  for (int r = 0; r < 7; ++r) Text(s, g.ColumnX(0) + 4, g.CornerY() + r * g.row_h + 4, days[r], kBlack, 8, r == 0 || r == 6);
  for (int r = 0; r < 6; ++r) Text(s, g.ColumnX(1) + 4, g.CornerY() + r * g.row_h + 4, hours[r], kBlack, 8, r == 0);
  StatusBar(s);
  TaskBar(s, "Таблица");
  return s;
}

// The cells B2:B6 selected, laid over the sheet at (kSheet.ColumnX(1),
// kSheet.CornerY() + kSheet.row_h) once the range is taken: the active cell B2
// white, the others navy, a black frame round the block, as a spreadsheet
// leaves a selection after the button is released.
Surface SelectedHours() {
  const SheetGrid& g = kSheet;
  const int w = g.widths[1] + 1, h = 5 * g.row_h + 1;
  Surface s(w, h, kWhite);
  const char* hours[] = {"2", "4", "3", "5", "4"};
  for (int r = 0; r < 5; ++r) {
    if (r > 0) FillRect(s, 0, r * g.row_h, w, g.row_h, kNavy);
    Text(s, 4, r * g.row_h + 4, hours[r], r > 0 ? kWhite : kBlack);
  }
  FrameRect(s, 0, 0, w, h, kBlack);
  FrameRect(s, 1, 1, w - 2, h - 2, kBlack);
  return s;
}

// The functions of «Автосумма», a picture list menu at (112, 70): the list
// as it stands and with every item highlighted.
constexpr const char* kFunctions[] = {"Сумма", "Среднее", "Число", "Максимум", "Минимум"};
constexpr int kFunctionsW = 110, kFunctionH = 18;

Surface Functions(bool lit) {
  Surface s(kFunctionsW, 4 + 5 * kFunctionH, kWhite);
  FrameRect(s, 0, 0, kFunctionsW, 4 + 5 * kFunctionH, kBlack);
  for (int i = 0; i < 5; ++i) {
    if (lit) FillRect(s, 2, 2 + i * kFunctionH, kFunctionsW - 4, kFunctionH, kNavy);
    Text(s, 8, 2 + i * kFunctionH + 3, kFunctions[i], lit ? kWhite : kBlack);
  }
  return s;
}

Surface Note(const char* line1, const char* line2) {
  Surface s(320, 50, kNote);
  FrameRect(s, 0, 0, 320, 50, kBlack);
  Text(s, 10, 8, line1, kBlack, 8, true);
  Text(s, 10, 27, line2, kBlack);
  return s;
}

std::vector<int16_t> Tones(std::initializer_list<double> freqs, double seconds_each, int rate) {
  std::vector<int16_t> out;
  const double kPi = 3.14159265358979323846;
  for (double f : freqs) {
    int n = static_cast<int>(seconds_each * rate);
    for (int i = 0; i < n; ++i) {
      double fade = 1.0 - static_cast<double>(i) / n;
      out.push_back(static_cast<int16_t>(9000 * fade * std::sin(2 * kPi * f * i / rate)));
    }
  }
  return out;
}

}  // namespace

bool WriteDemoArt(const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  struct Picture {
    const char* name;
    Surface picture;
  };
  std::vector<Picture> pictures;
  pictures.push_back({"desk", Desktop()});
  pictures.push_back({"editor", Editor()});
  pictures.push_back({"savedlg", SaveDialog()});
  pictures.push_back({"btnsave", SaveButton()});
  pictures.push_back({"savelist", SavedFolderList()});
  pictures.push_back({"grid", TableGrid()});
  pictures.push_back({"doctable", DocTable()});
  pictures.push_back({"docicon", DocIcon()});
  pictures.push_back({"flydoc", FlyingPage()});
  pictures.push_back({"fmtup", FormatPanel(true)});
  pictures.push_back({"fmtrest", FormatPanel(false)});
  pictures.push_back({"startmnu", MenuLevel(kStartItems, 4, kStartW, kBand, 1)});
  for (int i = 0; i < 4; ++i) {
    static constexpr const char* kLit[] = {"sm_prog", "sm_docs", "sm_set", "sm_off"};
    pictures.push_back({kLit[i], MenuItemLit(kStartItems[i], kStartW - kBand - 6, i == 0)});
  }
  pictures.push_back({"progmnu", MenuLevel(kProgramItems, 3, kProgramsW, 0, 0)});
  for (int i = 0; i < 3; ++i) {
    static constexpr const char* kLit[] = {"pm_calc", "pm_edit", "pm_sheet"};
    pictures.push_back({kLit[i], MenuItemLit(kProgramItems[i], kProgramsW - 6, false)});
  }
  pictures.push_back({"sheet", Sheet()});
  pictures.push_back({"hoursel", SelectedHours()});
  pictures.push_back({"funcs", Functions(false)});
  pictures.push_back({"funcsh", Functions(true)});
  pictures.push_back({"hint1", Note("Запустите редактор", "Дважды щёлкните по значку «Редактор»")});
  pictures.push_back({"hint2", Note("Сохраните отчёт", "Откройте меню «Файл», выберите «Сохранить»")});
  pictures.push_back({"hint4", Note("Осталось немного", "Нажмите кнопку «Сохранить»")});
  pictures.push_back({"attend", Note("Аттестация окончена", "Щёлкните мышью, чтобы узнать оценку")});
  pictures.push_back({"wrong", Note("Не туда!", "Попробуйте ещё раз")});
  for (const Picture& p : pictures) {
    std::string path = folder + "/" + p.name + ".bmp";
    if (!artwork::SaveFile(path, artwork::WriteBmp(p.picture, 24))) {
      if (error) *error = "cannot write " + path;
      return false;
    }
  }
  constexpr int kRate = 22050;
  struct Sound {
    const char* name;
    std::vector<int16_t> samples;
  } sounds[] = {
      {"hint", Tones({880, 1320}, 0.12, kRate)},
      {"wrong", Tones({220, 196}, 0.18, kRate)},
      {"right", Tones({523, 659, 784, 1047}, 0.1, kRate)},
  };
  for (const Sound& snd : sounds) {
    std::string path = folder + "/" + snd.name + ".wav";
    if (!artwork::SaveFile(path, artwork::WriteWav(snd.samples, kRate))) {
      if (error) *error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

}  // namespace demoart
