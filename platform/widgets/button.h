#pragma once
// Push buttons, check boxes, radio buttons and group boxes.
#include "platform/widgets/control.h"

namespace platform {

// A push button; the default one has a black outline and takes Enter. Space
// on a focused button arms it on key down and clicks it on key up; a mouse
// press arms it, and the release over it clicks.
class TButton : public Control {
 public:
  TButton(Window* parent, int id, std::string_view text = {}, bool is_default = false);
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;

  bool IsDefault() const { return HasFlag(kControlDefault); }
  void SetDefault(bool on);
  bool IsPressed() const { return pressed_; }
  // As if the user had clicked it.
  void Click() { Notify(notify::kClicked); }

 protected:
  int DialogCode() const override;
  void EvLButtonDown(Point p);
  void EvMouseMove(Point p);
  void EvLButtonUp(Point p);
  void EvKeyDown(int key);
  void EvKeyUp(int key);
  void EvKillFocus();

 private:
  void SetPressed(bool on);
  bool tracking_ = false;
  bool space_armed_ = false;
  bool pressed_ = false;
};

class TCheckBox : public Control {
 public:
  enum State { kUnchecked = 0, kChecked = 1, kIndeterminate = 2 };
  TCheckBox(Window* parent, int id, std::string_view text = {});
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;

  int GetCheck() const { return check_; }
  void SetCheck(int state);
  void Check() { SetCheck(kChecked); }
  void Uncheck() { SetCheck(kUnchecked); }
  bool IsChecked() const { return check_ == kChecked; }

 protected:
  int DialogCode() const override { return dialog_code::kButton; }
  // What a click does to the state (auto boxes toggle; radios check themselves).
  virtual void Toggle();
  void EvLButtonDown(Point p);
  void EvMouseMove(Point p);
  void EvLButtonUp(Point p);
  void EvKeyDown(int key);
  void EvKeyUp(int key);
  bool IsRadio() const { return radio_; }
  bool radio_ = false;

 private:
  void Clicked();
  int check_ = kUnchecked;
  bool tracking_ = false;
  bool space_armed_ = false;
  bool pressed_ = false;
};

// Checking an auto radio button unchecks the others of its group.
class TRadioButton : public TCheckBox {
 public:
  TRadioButton(Window* parent, int id, std::string_view text = {});
  // The radios of the same group, this one included, in child order.
  std::vector<TRadioButton*> Group();

 protected:
  int DialogCode() const override { return dialog_code::kButton | dialog_code::kRadioButton; }
  void Toggle() override;
};

}  // namespace platform
