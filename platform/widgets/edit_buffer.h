#pragma once
// The text of an edit control and its caret and selection, apart from any
// window: typing, deleting, moving and selecting, with a length limit. Text is
// 1251; a multi-line buffer breaks lines at CR LF.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class EditBuffer {
 public:
  explicit EditBuffer(bool multiline = false) : multiline_(multiline) {}

  const std::string& Text() const { return text_; }
  // Replaces the text (cut to the limit); caret at the end, no selection.
  void SetText(std::string_view text);
  // 0 means no limit other than kMaxLength.
  void SetLimit(size_t limit);
  size_t Limit() const { return limit_; }
  static constexpr size_t kMaxLength = 30000;

  size_t Caret() const { return caret_; }
  size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string SelectedText() const;
  // Selects [start, end); the caret goes to end.
  void Select(size_t start, size_t end);
  void SelectAll() { Select(0, text_.size()); }

  // Replaces the selection by text, as much as the limit lets in; returns
  // whether anything changed. Line breaks are dropped from a single-line buffer.
  bool Insert(std::string_view text);
  bool Backspace();
  bool Delete();
  // Cuts the selection and gives it back.
  std::string Cut();

  // Caret moves; extend keeps the anchor, making or growing a selection.
  void Left(bool extend);
  void Right(bool extend);
  void Home(bool extend);  // start of the line
  void End(bool extend);   // end of the line
  void Up(bool extend);
  void Down(bool extend);
  void MoveTo(size_t position, bool extend);

  // Lines of a multi-line buffer: the line of a position, and its first character.
  int LineOf(size_t position) const;
  size_t LineStart(int line) const;
  size_t LineEnd(int line) const;  // before its CR LF
  int LineCount() const;

 private:
  size_t Capacity() const { return limit_ == 0 ? kMaxLength : limit_; }
  void Place(size_t position, bool extend);

  bool multiline_;
  std::string text_;
  size_t limit_ = 0;
  size_t caret_ = 0;
  size_t anchor_ = 0;
};

}  // namespace platform
