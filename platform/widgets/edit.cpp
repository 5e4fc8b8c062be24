/*
 * Turns key, character and mouse messages into operations on an EditBuffer and paints the result.
 * Handlers that alter the text finish in Changed, which updates the caption, scrolls, repaints and
 * notifies the parent; mere caret moves only scroll and repaint. Typed and pasted text is first
 * tried on a copy of the buffer, so that a field without scrolling can refuse what is too wide.
 * CaretPoint and PositionAt convert between text offsets and client points, and both depend on
 * scroll_x_ and first_line_.
 */
#include "platform/widgets/edit.h"

#include <algorithm>

#include "platform/driver/driver.h"
#include "platform/input/keyboard.h"
#include "platform/input/virtual_keys.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"
#include "platform/widgets/look.h"

namespace platform {
namespace {

bool Held(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Measuring uses the same DialogFont that Paint selects; with two different fonts the caret and
// mouse clicks would miss the letters.
const Font& EditFont() { return *DialogFont(); }

int LineHeight() { return EditFont().Metrics().height; }

}  // namespace

const ResponseTable TEdit::Responses{&Control::Responses,
                                     {
                                         On<&TEdit::EvChar>(MessageId::Char),
                                         On<&TEdit::EvKeyDown>(MessageId::KeyDown),
                                         On<&TEdit::EvLButtonDown>(MessageId::LButtonDown),
                                         On<&TEdit::EvMouseMove>(MessageId::MouseMove),
                                         On<&TEdit::EvLButtonUp>(MessageId::LButtonUp),
                                         On<&TEdit::EvLButtonDblClk>(MessageId::LButtonDblClk),
                                     }};

// The limit is set before the text, so that an initial text that is too long is cut to it.
TEdit::TEdit(Window* parent, int id, std::string_view text, int text_limit)
    : Control(parent, id, text), buffer_(false) {
  flags |= kControlBorder | kControlAutoScroll | kControlTabStop;
  if (text_limit > 0) buffer_.SetLimit(static_cast<size_t>(text_limit - 1));
  buffer_.SetText(text);
}

void TEdit::SetupWindow() {
  Control::SetupWindow();
  // The template decides whether it is multi-line; keep what was typed so far.
  std::string text = buffer_.Text().empty() ? GetCaption() : buffer_.Text();
  // The line mode of an EditBuffer is fixed when it is constructed, so a new one is made here. It
  // starts without a limit, hence the old limit is carried over, and before the text goes back in.
  size_t limit = buffer_.Limit();
  buffer_ = EditBuffer(IsMultiline());
  buffer_.SetLimit(limit);
  buffer_.SetText(text);
  // SetText leaves the caret at the end; the field is to open with the caret at the start of its
  // text.
  buffer_.MoveTo(0, false);
}

// The scroll offsets go back to zero first, as they belong to the old text; Changed then scrolls
// only as far as the caret, now at the end, requires. The parent gets kChange for this just as for
// typing.
void TEdit::SetText(std::string_view text1251) {
  buffer_.SetText(text1251);
  scroll_x_ = 0;
  first_line_ = 0;
  Changed();
}

// SetLimit may cut the text already there, so the caption is brought into line with it.
void TEdit::SetTextLimit(int limit_with_zero) {
  buffer_.SetLimit(limit_with_zero > 0 ? static_cast<size_t>(limit_with_zero - 1) : 0);
  SetCaption(buffer_.Text());
}

void TEdit::SetSelection(size_t start, size_t end) {
  buffer_.Select(start, end);
  KeepCaretVisible();
  Invalidate(false);
}

// A multi-line edit claims each key down but Tab and Esc, so Enter reaches it as a line break
// instead of running the dialog's EnterCommand. A single-line edit leaves Enter to the dialog and
// keeps only the arrows and characters.
int TEdit::GetDialogCode(Message& key) {
  int code = dialog_code::kWantChars | dialog_code::kWantArrows | dialog_code::kHasSetSel;
  if (IsMultiline() && key.id == MessageId::KeyDown && key.param != key::kTab && key.param != key::kEscape) {
    code |= dialog_code::kWantAllKeys;
  }
  return code;
}

// With a border, a client area of 100 by 20 leaves the text the rectangle from (3, 2) to (97, 18).
Rect TEdit::TextArea() const {
  Rect r = GetClientRect();
  int inset = HasFlag(kControlBorder) ? 3 : 1;
  return {r.left + inset, r.top + (HasFlag(kControlBorder) ? 2 : 0), r.right - inset, r.bottom - 2};
}

// Width bounds the text only in a single-line edit without automatic scrolling; the others can
// bring the rest into view.
bool TEdit::Fits(std::string_view text) const {
  if (IsMultiline() || HasFlag(kControlAutoScroll)) return true;
  return text::TextExtent(EditFont(), text).cx <= TextArea().Width();
}

// Notify comes last, so that a parent reading the field in its kChange handler finds caption and
// scroll position already up to date.
void TEdit::Changed() {
  SetCaption(buffer_.Text());
  KeepCaretVisible();
  Invalidate(false);
  Notify(notify::kChange);
}

Point TEdit::CaretPoint() const {
  Rect area = TextArea();
  int line = buffer_.LineOf(buffer_.Caret());
  size_t start = buffer_.LineStart(line);
  std::string before = buffer_.Text().substr(start, buffer_.Caret() - start);
  int x = text::TextExtent(EditFont(), before).cx;
  return {area.left + x - scroll_x_, area.top + (line - first_line_) * LineHeight()};
}

void TEdit::KeepCaretVisible() {
  Rect area = TextArea();
  int line = buffer_.LineOf(buffer_.Caret());
  size_t start = buffer_.LineStart(line);
  int x = text::TextExtent(EditFont(), buffer_.Text().substr(start, buffer_.Caret() - start)).cx;
  // One pixel column is kept back for the caret itself. With w = 100 and no scroll, a caret at x =
  // 130 sets scroll_x_ to 130 - 100 + 25 = 55 and shows at column 75; moving back to x = 40 sets
  // it to 40 - 25 = 15.
  int w = std::max(1, area.Width() - 1);
  // Scroll by a quarter of the width when the caret leaves the view, as edits do.
  if (x < scroll_x_) scroll_x_ = std::max(0, x - w / 4);
  if (x > scroll_x_ + w) scroll_x_ = x - w + w / 4;
  if (!IsMultiline() && !HasFlag(kControlAutoScroll)) scroll_x_ = 0;
  if (IsMultiline()) {
    int rows = std::max(1, area.Height() / LineHeight());
    if (line < first_line_) first_line_ = line;
    if (line >= first_line_ + rows) first_line_ = line - rows + 1;
  }
}

// A point above the text counts as the first visible line, one below the last line as that last
// line, so a drag outside the text still gives a valid offset.
size_t TEdit::PositionAt(Point p) const {
  Rect area = TextArea();
  int line = IsMultiline() ? first_line_ + std::max(0, (p.y - area.top) / LineHeight()) : 0;
  line = std::min(line, buffer_.LineCount() - 1);
  size_t start = buffer_.LineStart(line), end = buffer_.LineEnd(line);
  std::vector<int> w = text::PrefixWidths(EditFont(), std::string_view(buffer_.Text()).substr(start, end - start));
  int x = p.x - area.left + scroll_x_;
  size_t best = 0;
  for (size_t i = 1; i < w.size(); ++i) {
    // The caret goes to the nearer edge of a character: with prefix widths 0, 6 and 14, x = 9
    // gives offset 1 and x = 10 gives 2. The loop runs on, as a later edge that also qualifies
    // replaces the earlier one.
    if (x >= (w[i - 1] + w[i] + 1) / 2) best = i;
  }
  return start + best;
}

// Without a selection the clipboard keeps what it holds. The buffer is 1251 and the clipboard
// UTF-8, hence the conversion.
void TEdit::Copy() {
  if (!buffer_.HasSelection() || !DriverInstalled()) return;
  CurrentDriver().SetClipboardUtf8(text::Utf8From1251(buffer_.SelectedText()));
}

void TEdit::Cut() {
  if (HasFlag(kControlReadOnly) || !buffer_.HasSelection()) return;
  // Copy has to run before the buffer's Cut, which removes the selected text.
  Copy();
  buffer_.Cut();
  Changed();
}

// Text that is too long is cut to the limit, but text too wide for a field without scrolling is
// refused as a whole.
void TEdit::Paste() {
  if (HasFlag(kControlReadOnly) || !DriverInstalled()) return;
  // A character the code page lacks stays visible as such to whoever reads the field.
  std::string text = text::Cp1251FromTypedUtf8(CurrentDriver().ClipboardUtf8());
  EditBuffer trial = buffer_;
  trial.Insert(text);
  if (!Fits(trial.Text())) return;
  // The length without the selection, taken before Insert replaces it. With 10 characters, 4 of
  // them selected, a limit of 12 and 8 pasted, 6 + 8 = 14 exceeds the resulting 12, so the parent
  // is told that something was left out.
  size_t before = buffer_.Text().size() - (buffer_.SelectionEnd() - buffer_.SelectionStart());
  if (buffer_.Insert(text)) Changed();
  if (before + text.size() > buffer_.Text().size()) Notify(notify::kMaxText);
}

void TEdit::EvChar(unsigned char c) {
  if (HasFlag(kControlReadOnly)) return;
  if (c == 8) {  // Backspace arrives as a character too
    if (buffer_.Backspace()) Changed();
    return;
  }
  if (c == '\r') {
    if (!IsMultiline()) return;
    // CR LF goes in whole or not at all: with room for one character and nothing selected, Insert
    // returns false and the parent gets kMaxText.
    if (buffer_.Insert("\r\n")) {
      Changed();
    } else {
      Notify(notify::kMaxText);
    }
    return;
  }
  if (c < 0x20 && c != '\t') return;  // Ctrl combinations are handled as keys
  if (c == '\t' && !IsMultiline()) return;
  char ch = static_cast<char>(c);
  // The copy takes the character first, so a refusal leaves the text and its selection as they
  // were.
  EditBuffer trial = buffer_;
  if (!trial.Insert(std::string_view(&ch, 1)) || !Fits(trial.Text())) {
    Notify(notify::kMaxText);
    return;
  }
  buffer_ = trial;
  Changed();
}

void TEdit::EvKeyDown(int key) {
  bool shift = Held(key::kShift), ctrl = Held(key::kControl);
  // Tells caret moves, which still need scrolling and a repaint below, from edits, which have had
  // both through Changed.
  bool moved = true;
  switch (key) {
    case key::kLeft: buffer_.Left(shift); break;
    case key::kRight: buffer_.Right(shift); break;
    case key::kHome: ctrl ? buffer_.MoveTo(0, shift) : buffer_.Home(shift); break;
    case key::kEnd: ctrl ? buffer_.MoveTo(buffer_.Text().size(), shift) : buffer_.End(shift); break;
    case key::kUp:
      // A single line has nowhere to go up or down, so the key is passed on and the return skips
      // the repaint.
      if (!IsMultiline()) return DefaultHandling();
      buffer_.Up(shift);
      break;
    case key::kDown:
      if (!IsMultiline()) return DefaultHandling();
      buffer_.Down(shift);
      break;
    case key::kDelete:
      moved = false;
      if (shift) {
        Cut();
      } else if (!HasFlag(kControlReadOnly) && buffer_.Delete()) {
        Changed();
      }
      break;
    case key::kInsert:
      moved = false;
      if (shift) Paste();
      if (ctrl) Copy();
      break;
    default:
      moved = false;
      // Letter keys are counted from kA, so C is kA + 2.
      if (ctrl && key == key::kA + ('C' - 'A')) Copy();
      else if (ctrl && key == key::kA + ('X' - 'A')) Cut();
      else if (ctrl && key == key::kA + ('V' - 'A')) Paste();
      else DefaultHandling();
      break;
  }
  if (moved) {
    KeepCaretVisible();
    Invalidate(false);
  }
}

// The capture keeps mouse moves coming when the drag leaves the control, and selecting_ marks the
// drag until the button is released. With Shift held the anchor stays, so the click extends the
// selection.
void TEdit::EvLButtonDown(Point p) {
  SetFocus();
  SetCapture();
  selecting_ = true;
  buffer_.MoveTo(PositionAt(p), Held(key::kShift));
  KeepCaretVisible();
  Invalidate(false);
}

void TEdit::EvMouseMove(Point p) {
  if (!selecting_) return;
  buffer_.MoveTo(PositionAt(p), true);
  KeepCaretVisible();
  Invalidate(false);
}

void TEdit::EvLButtonUp(Point) {
  // Capture is released only if a press in this edit took it.
  if (!selecting_) return;
  selecting_ = false;
  ReleaseCapture();
}

void TEdit::EvLButtonDblClk(Point p) {
  // A word: the run of non-blanks around the point.
  size_t at = PositionAt(p);
  // In "ab cd" a double click at offset 4 walks back to 3 and forward to 5, selecting "cd". Line
  // breaks also end a word: going back meets the LF, going forward the CR.
  const std::string& t = buffer_.Text();
  size_t s = at, e = at;
  while (s > 0 && t[s - 1] != ' ' && t[s - 1] != '\n' && t[s - 1] != '\r') --s;
  while (e < t.size() && t[e] != ' ' && t[e] != '\r') ++e;
  buffer_.Select(s, e);
  KeepCaretVisible();
  Invalidate(false);
}

void TEdit::Paint(DeviceContext& dc, bool, const Rect&) {
  Rect r = GetClientRect();
  bool enabled = IsEnabled();
  dc.FillRect(r, enabled && !HasFlag(kControlReadOnly) ? look::kWindow : look::kFace);
  if (HasFlag(kControlBorder)) DrawSunkenEdge(dc, r);
  dc.SelectFont(DialogFont());
  Rect area = TextArea();
  int lh = LineHeight();
  bool focused = GetFocus() == this;
  size_t s0 = buffer_.SelectionStart(), s1 = buffer_.SelectionEnd();
  int lines = buffer_.LineCount();
  for (int line = first_line_; line < lines; ++line) {
    int y = area.top + (line - first_line_) * lh;
    // A line that begins inside the area is still drawn, clipped, even if its lower part does not
    // fit.
    if (y >= area.bottom) break;
    size_t start = buffer_.LineStart(line), end = buffer_.LineEnd(line);
    std::string_view text = std::string_view(buffer_.Text()).substr(start, end - start);
    std::vector<int> w = text::PrefixWidths(dc, text);
    int x0 = area.left - scroll_x_;
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColor(enabled ? look::kText : look::kGrayText);
    text::TextOutClipped(dc, x0, y, area, text);
    // The selection, when focused, in white on navy.
    size_t a = std::max(s0, start), b = std::min(s1, end);
    if (focused && a < b) {
      // The selection is cut to this line: for a line from 10 to 20 and a selection from 15 to 30,
      // the bar runs from w[5] to w[10].
      Rect sel = Rect{x0 + w[a - start], y, x0 + w[b - start], y + lh}.Intersect(area);
      dc.FillRect(sel, look::kSelection);
      dc.SetTextColor(look::kSelectionText);
      // The whole line is drawn again from x0 and merely clipped to the bar, so the white letters
      // cover exactly the ones beneath.
      text::TextOutClipped(dc, x0, y, sel, text);
    }
  }
  if (focused) {
    Point c = CaretPoint();
    // The clip is one column wider than the text area, because Fits admits text as wide as the
    // area, which puts the caret right on its edge.
    Rect caret = Rect{c.x, c.y, c.x + 1, c.y + lh}.Intersect({area.left, area.top, area.right + 1, area.bottom});
    dc.InvertRect(caret);
  }
}

}  // namespace platform
