#pragma once
// The window of a message box, drawn by us: caption, icon, text, buttons.
#include <string>
#include <vector>

#include "platform/window/message_box.h"
#include "platform/window/window.h"

namespace platform {

class MessageBoxWindow : public TWindow {
 public:
  MessageBoxWindow(Window* owner, const ShownMessageBox& box);
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void GetWindowClass(WindowClass& wc) const override;
  const char* GetClassName() const override { return "MessageBox"; }

  bool Answered() const { return answered_; }
  MessageBoxResult Answer() const { return answer_; }

  struct Button {
    MessageBoxResult result;
    std::string label;  // 1251
    Rect rect;          // client coordinates
  };
  const std::vector<Button>& Buttons() const { return buttons_; }
  // Text lines, split at CR LF and LF.
  static std::vector<std::string> SplitLines(std::string_view text);

 private:
  void EvPaint();
  void EvLButtonDown(Point p);
  void EvLButtonUp(Point p);
  void EvKeyDown(int vk);
  void EvClose();
  void Finish(MessageBoxResult r);

  ShownMessageBox box_;
  std::vector<std::string> lines_;
  std::vector<Button> buttons_;
  int pressed_ = -1;
  bool answered_ = false;
  MessageBoxResult answer_ = MessageBoxResult::Ok;
};

}  // namespace platform
