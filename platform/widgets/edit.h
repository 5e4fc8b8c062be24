#pragma once
// Single- and multi-line edit controls: caret, selection by keys and mouse,
// clipboard (Ctrl+C/X/V, Shift+Del, Shift+Ins, Ctrl+Ins), Cyrillic typing as
// 1251 characters, a length limit and automatic horizontal scrolling.
#include <string>

#include "platform/widgets/control.h"
#include "platform/widgets/edit_buffer.h"

namespace platform {

class TEdit : public Control {
 public:
  // text_limit counts the terminating zero, as the programs pass it: 81 lets in 80.
  TEdit(Window* parent, int id, std::string_view text = {}, int text_limit = 0);
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;

  std::string GetText() const { return buffer_.Text(); }
  // At most max_chars characters.
  std::string GetText(size_t max_chars) const { return buffer_.Text().substr(0, max_chars); }
  void SetText(std::string_view text1251);
  void SetTextLimit(int limit_with_zero);
  void SetSelection(size_t start, size_t end);
  size_t SelectionStart() const { return buffer_.SelectionStart(); }
  size_t SelectionEnd() const { return buffer_.SelectionEnd(); }
  size_t CaretPosition() const { return buffer_.Caret(); }
  bool IsMultiline() const { return HasFlag(kControlMultiline); }
  void Copy();
  void Cut();
  void Paste();
  // First visible pixel column of a single-line edit (auto scroll).
  int ScrollOffset() const { return scroll_x_; }

 protected:
  int GetDialogCode(Message& key) override;
  void EvChar(unsigned char c);
  void EvKeyDown(int key);
  void EvLButtonDown(Point p);
  void EvMouseMove(Point p);
  void EvLButtonUp(Point p);
  void EvLButtonDblClk(Point p);

 private:
  Rect TextArea() const;
  size_t PositionAt(Point p) const;
  Point CaretPoint() const;  // client coordinates of the caret's top
  void Changed();
  void KeepCaretVisible();
  bool Fits(std::string_view after_insert) const;
  EditBuffer buffer_;
  int scroll_x_ = 0;
  int first_line_ = 0;
  bool selecting_ = false;
};

}  // namespace platform
