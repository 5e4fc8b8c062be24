// The selectable text of rubber(: a text laid over the picture in which the
// student marks characters, words and lines with the mouse, or with Shift and
// the arrow keys, Home and End beside a blinking caret. Each character has a
// cell; a marked cell shows the text's selected colours.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/string_helpers.h"
#include "engine/elements/description_limits.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/scrn_window.h"
#include "platform/font/font.h"
#include "platform/input/caret.h"
#include "platform/input/input_router.h"
#include "platform/text/text_out.h"

namespace {

constexpr int kVkEnd = 35, kVkHome = 36, kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
constexpr int kCaretWidth = 2;

// Lines count from the text's own top, where they are drawn.
int TextTop(const TScrnWindow& w) { return w.TextRubber->TextOrigin.top; }

}  // namespace

// Bytes from 0xC0 up are the Cyrillic letters А to я in CP1251. The cast is needed because a
// signed char would make them negative and fail the test.
bool TScrnWindow::IsWordChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u >= 0xC0;
}

// Reads the description, then the text lines, draws the text and builds one cell for each
// character. On entry LineBuffer must hold the description line, and every field has to be read
// before the loop below reuses that buffer.
void TScrnWindow::SetupWordRubber() {
  namespace limits = description_limits;
  auto field = [this](int n) { return Atoi(DescField(n, LineBuffer)); };
  auto colour = [&](int n) { return platform::Rgb(field(n), field(n + 1), field(n + 2)); };
  auto x = [&](int n) { return limits::ScreenX(field(n)) + PictureOrigin.x; };
  auto y = [&](int n) { return limits::ScreenY(field(n)) + PictureOrigin.y; };
  TextRubber = std::make_unique<WordRubberStruct>();
  WordRubberStruct& t = *TextRubber;
  t.TextBox = {x(0), y(1), x(2), y(3)};
  t.TextOrigin = {x(4), y(5), x(6), y(7)};
  t.FontName = DescField(10, LineBuffer);
  t.FontSize = limits::PointSize(field(11));
  t.Bold = field(12);
  t.Italic = field(13);
  t.Underline = field(14);
  t.TextColor = colour(15);
  t.BackColor = colour(18);
  t.SelTextColor = colour(21);
  t.SelBackColor = colour(24);
  t.Alignment = field(27);
  t.CaretPos = {limits::ScreenX(field(28)), limits::ScreenY(field(29))};
  t.SelStart = {limits::ScreenX(field(30)), limits::ScreenY(field(31))};
  t.SelEnd = {limits::ScreenX(field(32)), limits::ScreenY(field(33))};
  // At least 1, so that lines and cells keep a height even when the field is zero.
  t.LineHeight = std::max(limits::ScreenHeight(field(34)), 1);
  // MakeFont changes the back buffer's font. The old one is kept to be put back after drawing, and
  // the new one is also used for measuring and for the two cell pictures.
  const std::shared_ptr<const platform::Font> before = BackBuffer->CurrentFont();
  MakeFont(*BackBuffer, t.FontName.view(), t.FontSize, t.Bold != 0, t.Italic != 0, t.Underline != 0);
  const std::shared_ptr<const platform::Font> font = BackBuffer->CurrentFont();

  // The lines up to "<stop>", with their variables; as many as the line table
  // and the cells hold (one cell stays for the end of the text).
  std::vector<std::string> lines;
  size_t chars = 0;
  for (;;) {
    std::strncpy(LineBuffer, ReadSitLine(ToolText.get(), SitPos), sizeof LineBuffer - 1);
    UnscrambleCurLine();
    std::string line = LineBuffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // The end line is tested before variables are substituted, so a variable's value cannot end
    // the text early.
    if (line == "<stop>") break;
    // Lines that no longer fit are read and dropped rather than ending the loop, so reading still
    // goes on to the end line.
    if (static_cast<int>(lines.size()) == kTextLines || chars + 1 >= static_cast<size_t>(kTableCells)) continue;
    line = SubstVars(line.c_str());
    // A line needs one cell more than its characters, for its end. If the table had 10 cells and 5
    // were used, 3 characters would fit: 5 + 3 + 1 = 9, and the last cell stays for the end of the
    // text. The check above keeps the subtraction from going below zero.
    line = line.substr(0, std::min(line.size(), static_cast<size_t>(kTableCells - 2) - chars));
    chars += line.size() + 1;
    lines.push_back(line);
  }
  t.LineCount = static_cast<int32_t>(lines.size());

  // Where each line starts; the end of the text counts as one more, empty line.
  const int room = t.TextBox.right - t.TextBox.left + t.TextOrigin.left - t.TextOrigin.right;
  auto line_x = [&](const std::string& text) {
    const int w = platform::text::TextExtent(*font, text).cx;
    int x = t.TextOrigin.right;
    if (t.Alignment == 1) x += (room - w) / 2;
    else if (t.Alignment == 2) x += room - w;
    return x;
  };
  std::vector<int> xs;
  for (const std::string& line : lines) xs.push_back(line_x(line));
  xs.push_back(line_x(""));
  // Leading blanks of the first line get no cells. The line's start moves right by their width, so
  // the visible text stays where the alignment put it.
  if (!lines.empty()) {
    const size_t blanks = lines[0].find_first_not_of(' ') == std::string::npos ? lines[0].size()
                                                                               : lines[0].find_first_not_of(' ');
    xs[0] += platform::text::TextExtent(*font, lines[0].substr(0, blanks)).cx;
    lines[0].erase(0, blanks);
  }

  // The text in its normal and its selected colours, in the back buffer and in
  // the two pictures the cells are copied from.
  const int bw = std::max(t.TextBox.Width(), 1), bh = std::max(t.TextBox.Height(), 1);
  NormalCellDC = CreateScreenBitmap(bw, bh);
  SelectedCellDC = CreateScreenBitmap(bw, bh);
  NormalCellDC->FillRect({0, 0, bw, bh}, t.BackColor);
  SelectedCellDC->FillRect({0, 0, bw, bh}, t.BackColor);
  for (platform::DeviceContext* dc : {NormalCellDC.get(), SelectedCellDC.get()}) {
    dc->SelectFont(font);
    dc->SetBackgroundMode(platform::BackgroundMode::Opaque);
  }
  NormalCellDC->SetTextColor(t.TextColor);
  NormalCellDC->SetBackgroundColor(t.BackColor);
  SelectedCellDC->SetTextColor(t.SelTextColor);
  SelectedCellDC->SetBackgroundColor(t.SelBackColor);
  platform::DeviceContext& back = *BackBuffer;
  const uint32_t old_text = back.SetTextColor(t.TextColor);
  const uint32_t old_back = back.SetBackgroundColor(t.BackColor);
  const platform::BackgroundMode old_mode = back.SetBackgroundMode(platform::BackgroundMode::Opaque);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The added blank paints the area of the line-end cell, so a marked line end shows the
    // selected background too.
    const std::string shown = lines[i] + " ";
    const int y = t.TextOrigin.top + static_cast<int>(i) * t.LineHeight;
    platform::text::TextOut(back, xs[i], y, shown);
    platform::text::TextOut(*NormalCellDC, xs[i] - t.TextBox.left, y - t.TextBox.top, shown);
    platform::text::TextOut(*SelectedCellDC, xs[i] - t.TextBox.left, y - t.TextBox.top, shown);
  }
  // The back buffer is shared with other drawing, so its font, colours and mode are put back.
  back.SelectFont(before);
  back.SetTextColor(old_text);
  back.SetBackgroundColor(old_back);
  back.SetBackgroundMode(old_mode);
  InvalidateRect(t.TextBox, false);

  // The cells, in text order, on the lines as drawn.
  const int blank = font->Advance(' ');
  // Lines "ab" and "c" give cells a, b, end, c, end and the end of the text: CellCount is 6,
  // LineStarts is 0, 3, 5 and TextChars is "ab\nc\n". A line's last cell is thus LineStarts[line +
  // 1] - 1, and the final cell has no character.
  TextChars.Clear();
  CellSelected.fill(0);
  CellCount = 0;
  LineStarts.fill(0);
  for (size_t i = 0; i <= lines.size(); ++i) {
    const int top = t.TextOrigin.top + static_cast<int>(i) * t.LineHeight;
    int x = xs[i];
    LineStarts[i] = CellCount;
    if (i == lines.size()) {  // the end of the text
      CharCells[static_cast<size_t>(CellCount++)] = {x, top, x + blank, top + t.LineHeight};
      break;
    }
    for (char c : lines[i]) {
      const int w = font->Advance(static_cast<unsigned char>(c));
      CharCells[static_cast<size_t>(CellCount++)] = {x, top, x + w, top + t.LineHeight};
      x += w;
    }
    CharCells[static_cast<size_t>(CellCount++)] = {x, top, x + blank, top + t.LineHeight};
    TextChars.Append(lines[i]);
    TextChars.Append('\n');
  }

  // The preset selection, or else the caret.
  auto cell_of = [&](const WordRubberStruct::Place& p) {
    const int line = std::clamp(p.Line, 0, t.LineCount);
    return std::clamp(LineStarts[static_cast<size_t>(line)] + p.Char, 0, CellCount - 1);
  };
  const int s = cell_of(t.SelStart), e = cell_of(t.SelEnd), c = cell_of(t.CaretPos);
  if (s != e || CaretShown) {
    const int first = std::min(s, e), last = std::max(s, e);
    MarkCells(first, last, true);
    // Caret goes to the end of the range nearer the preset caret and Anchor to the other, one past
    // the last cell where that exists. For cells 3 to 5, a preset caret at 2 gives Caret 3 and
    // Anchor 6; one at 4 gives Caret 6 and Anchor 3.
    if (c < first) {
      Caret = first;
      Anchor = std::min(last + 1, CellCount - 1);
    } else {
      Caret = std::min(last + 1, CellCount - 1);
      Anchor = first;
    }
  } else {
    Caret = Anchor = c;
  }
  CaretPixel = {CharCells[static_cast<size_t>(Caret)].left, CharCells[static_cast<size_t>(Caret)].top};
  if (s == e && !CaretShown) ShowTextCaret();
  else if (CaretShown) platform::SetCaretPos({CaretPixel.x + PictureOrigin.x, CaretPixel.y + PictureOrigin.y});
  // TextMode is 1 for characters, 2 for words and 3 for lines. InputState 6 is what lets the focus
  // handlers create and remove the caret.
  TextMode = 1;
  Session->InputState = 6;
}

// CaretPixel must be set before this is called, since the new caret is placed from it.
void TScrnWindow::ShowTextCaret() {
  if (!TextRubber) return;
  platform::CreateCaret(this, kCaretWidth, TextRubber->LineHeight);
  platform::SetCaretPos({CaretPixel.x + PictureOrigin.x, CaretPixel.y + PictureOrigin.y});
  platform::ShowCaret(this);
  CaretShown = 1;
}

// CaretShown records whether the caret exists, so a second call does nothing.
void TScrnWindow::DestroyTextCaret() {
  if (!CaretShown) return;
  platform::HideCaret(this);
  platform::DestroyCaret();
  CaretShown = 0;
}

void TScrnWindow::EvSetFocus(platform::Window* /*other*/) {
  if (Session->InputState == 6 && !CaretShown) ShowTextCaret();
}

// The caret is given up with the focus, and EvSetFocus creates it again at CaretPixel while the
// text is still active.
void TScrnWindow::EvKillFocus(platform::Window* /*other*/) {
  if (Session->InputState == 6) DestroyTextCaret();
}

// Marks or unmarks the cells first to last, both included, by copying them from the matching
// picture. Cells already in the wanted state are skipped, so overlapping calls cost no repainting.
// A range whose last is below first changes nothing.
void TScrnWindow::MarkCells(int first, int last, bool select) {
  if (!TextRubber || !NormalCellDC) return;
  // TextCellAt gives -1 for a point that meets no cell; as first it stands for the start of the
  // line under the mouse. This must come before the clamp to 0, which would hide it. With last
  // also -1 nothing is marked.
  if (first == -1) first = LineStarts[static_cast<size_t>(TextLineAt(MousePoint.x, MousePoint.y))];
  first = std::max(first, 0);
  last = std::min(last, CellCount - 1);
  const platform::Rect& box = TextRubber->TextBox;
  for (int i = first; i <= last; ++i) {
    uint8_t& marked = CellSelected[static_cast<size_t>(i)];
    if ((marked != 0) == select) continue;
    const platform::Rect& r = CharCells[static_cast<size_t>(i)];
    const platform::DeviceContext& from = select ? *SelectedCellDC : *NormalCellDC;
    BackBuffer->Blit(r.left, r.top, r.Width(), r.Height(), from, r.left - box.left, r.top - box.top);
    marked = select ? 1 : 0;
    InvalidateRect(r.Offset(PictureOrigin.x, PictureOrigin.y), false);
  }
}

int TScrnWindow::TextLineAt(int x, int y) const {
  const WordRubberStruct& t = *TextRubber;
  const int top = TextTop(*this);
  for (int i = 0; i < t.LineCount; ++i) {
    if (x >= 0 && x < kScreenWidth && y >= top + i * t.LineHeight && y < top + (i + 1) * t.LineHeight) return i;
  }
  return y < top ? 0 : std::max(t.LineCount - 1, 0);
}

// Looks for the cell that contains the point, then falls back on the line beside it, then on the
// first or last cell. It returns -1 when none of these apply, as left of the cell that closes the
// text.
int TScrnWindow::TextCellAt(int x, int y) const {
  const WordRubberStruct& t = *TextRubber;
  for (int i = 0; i < CellCount; ++i)
    if (CharCells[static_cast<size_t>(i)].Contains({x, y})) return i;
  const int top = TextTop(*this);
  if (x >= 0 && x < kScreenWidth && y >= top && y < top + t.LineCount * t.LineHeight) {
    const int line = TextLineAt(x, y);
    // Beside a line: its end when below the press, else its start.
    return y >= TextPressPoint.y ? LineStarts[static_cast<size_t>(line) + 1] - 1
                                 : LineStarts[static_cast<size_t>(line)];
  }
  if (y < top) return 0;
  if (CellCount == 0) return -1;
  const platform::Rect& last = CharCells[static_cast<size_t>(CellCount - 1)];
  if (y >= last.bottom || x >= last.right) return CellCount - 1;
  return -1;
}

// Carries out a press once it is known to be a single or a double click. A press outside the text
// box returns 0, because TextButtonDown has cleared TextSelecting.
uint8_t TScrnWindow::TextPress(int x, int y) {
  if (!TextRubber) return 0;
  WordRubberStruct& t = *TextRubber;
  auto cell_of = [&](const WordRubberStruct::Place& p) {
    const int line = std::clamp(p.Line, 0, t.LineCount);
    return std::clamp(LineStarts[static_cast<size_t>(line)] + p.Char, 0, CellCount - 1);
  };
  if (t.TextBox.Contains({x, y})) {
    TextSelecting = 1;
    if (cell_of(t.SelStart) != cell_of(t.SelEnd)) {
      // The preset selection goes away at the first press.
      const int s = cell_of(t.SelStart), e = cell_of(t.SelEnd);
      MarkCells(std::min(s, e), std::max(s, e), false);
      // Making the preset range empty keeps later presses from unmarking it again.
      t.SelEnd = t.SelStart;
    }
  }
  if (!TextSelecting) return 0;
  for (int line = 0; line < t.LineCount; ++line) {
    const platform::Rect& first = CharCells[static_cast<size_t>(LineStarts[static_cast<size_t>(line)])];
    // A press in the margin left of a line marks the whole line with its end cell and switches
    // dragging to whole lines.
    if (x >= t.TextBox.left && x < first.left && y >= first.top && y < first.bottom) {
      const int l = TextLineAt(x, y);
      MarkCells(LineStarts[static_cast<size_t>(l)], LineStarts[static_cast<size_t>(l) + 1] - 1, true);
      TextMode = 3;
      return 1;
    }
  }
  const int cell = TextCellAt(TextPressPoint.x, TextPressPoint.y);
  MarkCells(cell, cell, true);
  TextMode = 1;
  return 1;
}

// Works with three points: TextPressPoint is the anchor, PressPoint the pointer at the previous
// move, and (x, y) the pointer now. Each move unmarks what has left the range and marks what has
// joined it, then stores the pointer for the next move.
uint8_t TScrnWindow::TextMouseMove(int x, int y) {
  if (!TextRubber) return TextSelecting;
  const int cells = CellCount;
  const char* text = TextChars.c_str();
  // The character of a cell; nothing outside the text.
  auto at = [&](int i) { return i >= 0 && i < cells - 1 ? text[i] : '\0'; };
  auto first_of = [&](int line) { return LineStarts[static_cast<size_t>(line)]; };
  auto last_of = [&](int line) { return LineStarts[static_cast<size_t>(line) + 1] - 1; };
  auto selected = [&](int i) { return i >= 0 && i < cells && CellSelected[static_cast<size_t>(i)] != 0; };

  if (TextMode == 3) {
    const int a = TextLineAt(TextPressPoint.x, TextPressPoint.y);
    const int l = TextLineAt(x, y);
    const int p = TextLineAt(PressPoint.x, PressPoint.y);
    if (l <= a && a < p) MarkCells(first_of(a + 1), last_of(p), false);
    else if (p < a && a <= l) MarkCells(first_of(p), first_of(a) - 1, false);
    if (l != p && a < l) {
      if (selected(first_of(l))) MarkCells(first_of(std::min(p, l) + 1), last_of(std::max(p, l)), false);
      else MarkCells(first_of(a), last_of(l), true);
    } else if (l != p && a > l) {
      if (selected(first_of(l))) MarkCells(first_of(std::min(p, l)), first_of(std::max(p, l)) - 1, false);
      else MarkCells(first_of(l), last_of(a), true);
    }
    PressPoint = {x, y};
    return TextSelecting;
  }

  int i = TextCellAt(x, y);
  int j = TextCellAt(TextPressPoint.x, TextPressPoint.y);
  int k = TextCellAt(PressPoint.x, PressPoint.y);
  // A blank or a line break between the anchor and the pointer: whole words.
  bool crosses = false;
  for (int n = std::min(i, j); n < std::max(i, j); ++n) {
    const char c = at(n);
    if (c == ' ' || c == '\n') crosses = true;
  }
  if (crosses) {
    if (TextMode == 1) TextMode = 2;
  } else if (TextMode == 2 && ClickCount < 2) {
    // Back inside one word the drag returns to single characters, so all marks are cleared and the
    // range is marked afresh below. A ClickCount of 2 or more keeps whole words.
    MarkCells(0, cells - 1, false);
    TextMode = 1;
  }
  if (TextMode == 2) {
    // Runs to the first character outside the word and steps back unless that is a blank. In "one
    // two, x" a start at 0 ends on the blank at 3, while a start at 4 meets the comma at 7 and
    // ends at 6.
    auto word_end = [&](int n, int anchor) {
      while (IsWordChar(at(n)) && n < cells - 1) ++n;
      if (!(at(n) == ' ' || at(anchor) == '\n')) --n;
      return n;
    };
    auto word_start = [&](int n) {
      while (n >= 0 && IsWordChar(at(n))) --n;
      return n + 1;
    };
    if (j <= i) {
      i = word_end(i, j);
      j = word_start(j);
    } else {
      while (IsWordChar(at(j)) && j < cells - 1) ++j;
      if (!(at(j) == ' ' || at(j) == '\n')) --j;
      i = word_start(i);
    }
    // The previous position is widened to word borders as well, so that the comparisons below are
    // between like positions.
    k = j <= k ? word_end(k, j) : word_start(k);
  }
  if (i != k) {
    // With j = 5, k = 9 and i = 7 the range shrank: 7 to 9 are unmarked and 5 to 7 marked again
    // below. With k = 8 and i = 3 the pointer crossed the anchor, so 5 to 8 are unmarked.
    if (selected(i)) MarkCells(std::min(i, k), std::max(i, k), false);
    else if ((k <= j && j <= i) || (i <= j && j <= k)) MarkCells(std::min(j, k), std::max(j, k), false);
  }
  // Dragging backwards by characters leaves the anchor's cell out: j = 5 and i = 3 mark 3 and 4.
  // Whole words include it.
  if (j <= i) MarkCells(j, i, true);
  else MarkCells(i, TextMode == 2 ? j : j - 1, true);
  PressPoint = {x, y};
  return TextSelecting;
}

// Moves Caret and, with Shift, changes the marks between its old and new place; Anchor stays at
// the fixed end. Returns false for keys it does not handle.
bool TScrnWindow::TextKey(int vk) {
  if (!TextRubber || CellCount == 0) return false;
  if (vk != kVkLeft && vk != kVkRight && vk != kVkUp && vk != kVkDown && vk != kVkHome && vk != kVkEnd) return false;
  const WordRubberStruct& t = *TextRubber;
  const bool shift = KeyState[2] == '1';
  const int last = CellCount - 1;
  auto cell = [&](int i) -> const platform::Rect& { return CharCells[static_cast<size_t>(std::clamp(i, 0, last))]; };
  auto selected = [&](int i) { return i >= 0 && i <= last && CellSelected[static_cast<size_t>(i)] != 0; };
  auto toggle = [&](int i) { MarkCells(i, i, !selected(i)); };
  // The cell under the caret's point, one on when the point is nearer its right edge.
  auto under_caret = [&]() {
    const int c = std::max(TextCellAt(CaretPixel.x, CaretPixel.y), 0);
    const platform::Rect& r = cell(c);
    return std::min(CaretPixel.x - r.left > r.right - CaretPixel.x ? c + 1 : c, last);
  };
  if (shift) DestroyTextCaret();
  int old = Caret;
  switch (vk) {
    case kVkRight:
      // Right toggles the cell before the step and Left after it, so both act on the cell passed
      // over. From 4, Shift+Right marks cell 4 and Shift+Left then unmarks it.
      if (shift) toggle(Caret);
      Caret = std::min(Caret + 1, last);
      break;
    case kVkLeft:
      Caret = std::max(Caret - 1, 0);
      if (shift) toggle(Caret);
      break;
    case kVkUp:
      // With the press point below all lines, TextCellAt answers with the line's start for a point
      // beside a line.
      if (!shift) TextPressPoint = {cell(last).left, cell(last).bottom};
      CaretPixel.y -= t.LineHeight;
      // Above the first line the position is put back and the key ends here, with Caret unchanged.
      if (CaretPixel.y < cell(0).top) {
        CaretPixel.y = cell(0).top;
        return true;
      }
      Caret = under_caret();
      // The caret has crossed Anchor: the marks on the old side go, and old becomes Anchor so that
      // the step after the switch covers only the new side.
      if (shift && old >= Anchor && Anchor >= Caret) {
        MarkCells(Anchor, old, false);
        old = Anchor;
      }
      break;
    case kVkDown: {
      if (!shift) TextPressPoint = {cell(last).left, cell(last).bottom};
      CaretPixel.y += t.LineHeight;
      // The cell that closes the text lies on a line of its own below it;
      // Down stops at the text's last line.
      const int last_line_top = TextTop(*this) + std::max(t.LineCount - 1, 0) * t.LineHeight;
      if (CaretPixel.y > last_line_top) {
        CaretPixel.y = last_line_top;
        return true;
      }
      Caret = under_caret();
      if (shift && old <= Anchor && Anchor <= Caret) {
        MarkCells(old, Anchor, false);
        old = Anchor;
      }
      break;
    }
    case kVkEnd: {
      const int line = TextLineAt(CaretPixel.x, CaretPixel.y);
      // This is the start of the next line. With Shift it takes the line-end cell into the range;
      // without Shift the caret steps back onto that cell.
      Caret = std::min(LineStarts[static_cast<size_t>(line) + 1], last);
      if (shift && old <= Anchor && Anchor <= Caret) {
        MarkCells(old, Anchor, false);
        old = Anchor;
      }
      if (!shift) Caret = std::max(Caret - 1, 0);
      break;
    }
    case kVkHome: {
      const int line = TextLineAt(CaretPixel.x, CaretPixel.y);
      Caret = LineStarts[static_cast<size_t>(line)];
      // At the very start of a line the caret stands for the end of the line above.
      if (line < t.LineCount - 1 && CaretPixel.x == cell(Caret).left)
        Caret = line > 0 ? LineStarts[static_cast<size_t>(line) - 1] : 0;
      if (shift && old >= Anchor && Anchor >= Caret) {
        MarkCells(Anchor, old, false);
        old = Anchor;
      }
      break;
    }
    default:
      break;
  }
  // Left and Right have toggled their cell already. For the other keys a marked cell at Caret
  // means the range shrinks, so the passage is unmarked. Going forward, the cell at Caret stays
  // out: old 10 and Caret 14 change 10 to 13.
  if (shift && vk != kVkLeft && vk != kVkRight && Caret != old) {
    const int from = std::min(old, Caret), to = std::max(old, Caret - 1);
    MarkCells(from, to, !selected(Caret));
  }
  if (!shift) Anchor = Caret;
  CaretPixel = {cell(Caret).left, cell(Caret).top};
  // When Caret meets Anchor the selection is empty, and the blinking caret, removed while Shift
  // was selecting, comes back.
  if (!CaretShown && Anchor == Caret) {
    MarkCells(Caret, Caret, false);
    ShowTextCaret();
  }
  if (CaretShown) platform::SetCaretPos({CaretPixel.x + PictureOrigin.x, CaretPixel.y + PictureOrigin.y});
  return true;
}

// Only records the press. Timer 55 waits for the double-click time, and then either TextClickTick
// or TextDoubleClick carries it out.
void TScrnWindow::TextButtonDown(int x, int y) {
  DestroyTextCaret();
  TextPressPoint = {x, y};
  PressPoint = {x, y};
  ArmTimer(55, DoubleClickTime());
  TextClickTimer = 55;
  TextSelecting = 0;
}

void TScrnWindow::TextDoubleClick() {
  KillTimer(55);
  TextClickTimer = 0;
  TextPress(TextPressPoint.x, TextPressPoint.y);
  // Set after TextPress, which leaves its own mode behind. ClickCount must be at least 2 by now,
  // or TextMouseMove falls back to characters when the two points lie in one word.
  TextMode = 2;
  if (TextSelecting) {
    PressPoint = TextPressPoint;
    TextMouseMove(ClickPoint.x, ClickPoint.y);
  }
}

void TScrnWindow::TextClickTick() {
  TextPress(TextPressPoint.x, TextPressPoint.y);
  // The timer would repeat; one press needs a single tick.
  KillTimer(55);
  TextClickTimer = 0;
}

void TScrnWindow::EndTextSelection() {
  DestroyTextCaret();
  if (TextClickTimer) {
    KillTimer(55);
    TextClickTimer = 0;
  }
  SaveFile& s = *Session;
  if (TextRubber) {
    // With the screen off the marked text stays on the frame: the back buffer
    // already holds it (the display would bring the owl and hints in with it).
    if (s.ScreenOn == 1) RedrawRect(TextRubber->TextBox, true);
    else InvalidateRect(TextRubber->TextBox.Offset(PictureOrigin.x, PictureOrigin.y), false);
  }
  // The selection is stored while cells, marks and text still exist; everything after this line
  // clears them.
  StoreSelection(6);
  CellCount = 0;
  s.InputState = 0;
  FreeMemDC(NormalCellDC);
  FreeMemDC(SelectedCellDC);
  TextRubber.reset();
  TextChars.Clear();
  CellSelected.fill(0);
  TextSelecting = 0;
}
