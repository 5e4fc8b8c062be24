/*
 * Holds a text with two offsets into it, caret_ and anchor_, between which the selection lies. New
 * text enters through Insert, which unifies line breaks and keeps to the capacity, while caret
 * moves go through Place. Both offsets stay within the text, which the substr, erase and compare
 * calls rely on. Lines are not stored but found by searching for CR LF on each call.
 */
#include "platform/widgets/edit_buffer.h"

#include <algorithm>

namespace platform {

void EditBuffer::SetText(std::string_view text) {
  // The old text goes first, so that Insert has the full capacity as room.
  text_.clear();
  caret_ = anchor_ = 0;
  Insert(text);
  caret_ = anchor_ = text_.size();
}

void EditBuffer::SetLimit(size_t limit) {
  limit_ = std::min(limit, kMaxLength);
  if (text_.size() > Capacity()) text_.resize(Capacity());
  // Caret and anchor are pulled back, as the text may just have become shorter than either.
  caret_ = std::min(caret_, text_.size());
  anchor_ = std::min(anchor_, text_.size());
}

std::string EditBuffer::SelectedText() const {
  return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void EditBuffer::Select(size_t start, size_t end) {
  anchor_ = std::min(start, text_.size());
  caret_ = std::min(end, text_.size());
}

bool EditBuffer::Insert(std::string_view text) {
  std::string clean;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (!multiline_) continue;
      // Every line break becomes CR LF.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      clean += "\r\n";
      continue;
    }
    clean += c;
  }
  size_t start = SelectionStart(), end = SelectionEnd();
  // The selection makes way, so its length counts as room: limit 10, 8 characters and 3 selected
  // leave 5. The text must never exceed the capacity, or this unsigned subtraction would wrap.
  size_t room = Capacity() - (text_.size() - (end - start));
  if (clean.size() > room) {
    clean.resize(room);
    // Never split a CR LF.
    if (!clean.empty() && clean.back() == '\r') clean.pop_back();
  }
  // Empty text still goes on when there is a selection and so deletes it; Backspace, Delete and
  // Cut use Insert that way.
  if (clean.empty() && start == end) return false;
  text_.replace(start, end - start, clean);
  caret_ = anchor_ = start + clean.size();
  return true;
}

bool EditBuffer::Backspace() {
  if (HasSelection()) return Insert({});
  if (caret_ == 0) return false;
  // A CR LF is removed as one character, so no half of a line break stays behind.
  size_t n = caret_ >= 2 && text_.compare(caret_ - 2, 2, "\r\n") == 0 ? 2 : 1;
  text_.erase(caret_ - n, n);
  caret_ = anchor_ = caret_ - n;
  return true;
}

bool EditBuffer::Delete() {
  if (HasSelection()) return Insert({});
  if (caret_ >= text_.size()) return false;
  size_t n = text_.compare(caret_, 2, "\r\n") == 0 ? 2 : 1;
  text_.erase(caret_, n);
  return true;
}

std::string EditBuffer::Cut() {
  std::string s = SelectedText();
  Insert({});
  return s;
}

void EditBuffer::Place(size_t position, bool extend) {
  // The clamp lets callers aim past the end, as Right does with caret_ + 1 at the last position.
  caret_ = std::min(position, text_.size());
  if (!extend) anchor_ = caret_;
}

void EditBuffer::MoveTo(size_t position, bool extend) { Place(position, extend); }

void EditBuffer::Left(bool extend) {
  // Without extend, an arrow key first collapses the selection to the side it points to, without
  // moving further.
  if (!extend && HasSelection()) return Place(SelectionStart(), false);
  if (caret_ == 0) return Place(0, extend);
  size_t n = caret_ >= 2 && text_.compare(caret_ - 2, 2, "\r\n") == 0 ? 2 : 1;
  Place(caret_ - n, extend);
}

void EditBuffer::Right(bool extend) {
  if (!extend && HasSelection()) return Place(SelectionEnd(), false);
  size_t n = text_.compare(caret_, 2, "\r\n") == 0 ? 2 : 1;
  Place(caret_ + n, extend);
}

int EditBuffer::LineOf(size_t position) const {
  int line = 0;
  for (size_t p = text_.find("\r\n"); p != std::string::npos && p + 2 <= position; p = text_.find("\r\n", p + 2)) {
    ++line;
  }
  return line;
}

size_t EditBuffer::LineStart(int line) const {
  size_t pos = 0;
  for (int l = 0; l < line; ++l) {
    size_t br = text_.find("\r\n", pos);
    // A line number beyond the last gives the end of the text.
    if (br == std::string::npos) return text_.size();
    pos = br + 2;
  }
  return pos;
}

size_t EditBuffer::LineEnd(int line) const {
  size_t start = LineStart(line);
  size_t br = text_.find("\r\n", start);
  return br == std::string::npos ? text_.size() : br;
}

int EditBuffer::LineCount() const {
  int n = 1;
  for (size_t p = text_.find("\r\n"); p != std::string::npos; p = text_.find("\r\n", p + 2)) ++n;
  return n;
}

void EditBuffer::Home(bool extend) { Place(LineStart(LineOf(caret_)), extend); }
void EditBuffer::End(bool extend) { Place(LineEnd(LineOf(caret_)), extend); }

void EditBuffer::Up(bool extend) {
  int line = LineOf(caret_);
  if (line == 0) return Place(0, extend);
  size_t column = caret_ - LineStart(line);
  // The column is kept where the line is long enough: from column 7 to a line of 3 characters the
  // caret lands at its end. The column is taken anew at each move, so the next one starts from 3.
  Place(std::min(LineStart(line - 1) + column, LineEnd(line - 1)), extend);
}

void EditBuffer::Down(bool extend) {
  int line = LineOf(caret_);
  if (line + 1 >= LineCount()) return Place(text_.size(), extend);
  size_t column = caret_ - LineStart(line);
  Place(std::min(LineStart(line + 1) + column, LineEnd(line + 1)), extend);
}

}  // namespace platform
