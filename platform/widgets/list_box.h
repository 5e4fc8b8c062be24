#pragma once
// A single-selection list box, sorted or in insertion order, with a vertical
// scroll bar when the items do not fit; selection-change and double-click
// notifications go to the parent.
#include <string>
#include <vector>

#include "platform/widgets/control.h"
#include "platform/widgets/scroll_bar_geometry.h"

namespace platform {

class TListBox : public Control {
 public:
  TListBox(Window* parent, int id);
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;

  // The index the string went to (its sorted place in a sorted list), -1 past kMaxItems.
  int AddString(std::string_view text1251);
  int InsertString(std::string_view text1251, int index);  // -1 appends
  bool DeleteString(int index);
  void ClearList();
  int GetCount() const { return static_cast<int>(items_.size()); }
  std::string GetString(int index) const;
  int GetSelIndex() const { return selected_; }
  // -1 clears the selection; no notification, as for the programs' own calls.
  void SetSelIndex(int index);
  // The selected item's text, at most max_chars characters; empty for none.
  std::string GetSelString(size_t max_chars = 255) const;
  int FindExact(std::string_view text1251) const;
  int TopIndex() const { return top_; }
  int ItemHeight() const;
  int VisibleRows() const;
  static constexpr int kMaxItems = 32767;

 protected:
  int DialogCode() const override { return dialog_code::kWantArrows | dialog_code::kWantChars; }
  void EvLButtonDown(Point p);
  void EvMouseMove(Point p);
  void EvLButtonUp(Point p);
  void EvLButtonDblClk(Point p);
  void EvKeyDown(int key);
  void EvChar(unsigned char c);
  void EvTimer(int id);

 private:
  bool HasScrollBar() const;
  Rect ItemsArea() const;
  Rect ScrollBarArea() const;
  ScrollRange Range() const;
  int ItemAt(Point p) const;
  void Choose(int index, bool notify);
  void Scroll(int top);
  void EnsureVisible(int index);
  void ScrollPartAction(ScrollPart part);
  std::vector<std::string> items_;
  int selected_ = -1;
  int top_ = 0;
  bool tracking_ = false;
  ScrollPart scroll_part_ = ScrollPart::None;
  int thumb_grab_ = 0;
};

}  // namespace platform
