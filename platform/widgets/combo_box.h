#pragma once
// A drop-down list combo box: the chosen item in a sunken field with a drop
// button; a click or Alt+Down or F4 opens the list below it, Up and Down change
// the choice while it is closed. Choosing tells the parent (notify::kSelChange).
#include <string>
#include <vector>

#include "platform/widgets/control.h"

namespace platform {

class ComboDropList;

class TComboBox : public Control {
 public:
  TComboBox(Window* parent, int id);
  ~TComboBox() override;
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;

  int AddString(std::string_view text1251);
  void ClearList();
  int GetCount() const { return static_cast<int>(items_.size()); }
  std::string GetString(int index) const;
  int GetSelIndex() const { return selected_; }
  void SetSelIndex(int index);
  std::string GetSelString() const { return GetString(selected_); }
  bool IsDroppedDown() const { return drop_ != nullptr; }
  void ShowDropDown(bool show);
  // The height of the field; the template's height is the field and its list.
  int FieldHeight() const;
  void SetListHeight(int pixels);
  static constexpr int kMaxItems = 32767;

 protected:
  int DialogCode() const override { return dialog_code::kWantArrows | dialog_code::kWantChars; }
  void EvLButtonDown(Point p);
  void EvKeyDown(int key);
  void EvSysKeyDown(int key);
  void EvChar(unsigned char c);
  void EvKillFocus();

 private:
  friend class ComboDropList;
  void Choose(int index);
  std::vector<std::string> items_;
  int selected_ = -1;
  int list_height_ = 100;  // pixels the list may take
  ComboDropList* drop_ = nullptr;
  ComboDropList* closed_drop_ = nullptr;
  bool opening_ = false;
};

}  // namespace platform
