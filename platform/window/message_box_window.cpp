/*
 * Runs a message box as a popup window that lays itself out in its constructor and records a
 * single answer. Mouse, key and close handlers turn input into a result and hand it to Finish,
 * which only stores it. The window does not close itself: ShowMessageBox polls Answered while it
 * pumps messages, then reads the answer and deletes the box.
 */
#include "platform/window/message_box_window.h"

#include <algorithm>

#include "platform/input/virtual_keys.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box_paint.h"
#include "platform/window/screen.h"

namespace platform {

using namespace platform::text::literals;

// The second press of a quick double click comes as LButtonDblClk; sending it to the same handler
// lets it press the button like any other.
const ResponseTable MessageBoxWindow::Responses{&TWindow::Responses,
                                                {
                                                    On<&MessageBoxWindow::EvPaint>(MessageId::Paint),
                                                    On<&MessageBoxWindow::EvLButtonDown>(MessageId::LButtonDown),
                                                    On<&MessageBoxWindow::EvLButtonDown>(MessageId::LButtonDblClk),
                                                    On<&MessageBoxWindow::EvLButtonUp>(MessageId::LButtonUp),
                                                    On<&MessageBoxWindow::EvKeyDown>(MessageId::KeyDown),
                                                    On<&MessageBoxWindow::EvClose>(MessageId::Close),
                                                }};

std::vector<std::string> MessageBoxWindow::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The CR of a CR LF pair is skipped and its LF ends the line, so the pair counts once; a lone
    // CR ends a line too.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // Added even when empty: an empty text gives one empty line, and "a\n" gives "a" and "".
  lines.push_back(cur);
  return lines;
}

MessageBoxWindow::MessageBoxWindow(Window* owner, const ShownMessageBox& box)
    : TWindow(owner, box.title),
      box_(box),
      lines_(WrapMessageBoxLines(SplitLines(box.text),
                                 MessageBoxTextLimit(GetScreenSize().cx, box.icon != MessageBoxIcon::None))) {
  // Order matters: Enter and Space choose the first button.
  switch (box.buttons) {
    case MessageBoxButtons::Ok:
      buttons_ = {{MessageBoxResult::Ok, "OK", {}}};
      break;
    case MessageBoxButtons::OkCancel:
      buttons_ = {{MessageBoxResult::Ok, "OK", {}}, {MessageBoxResult::Cancel, "Отмена"_cp1251, {}}};
      break;
    case MessageBoxButtons::YesNo:
      buttons_ = {{MessageBoxResult::Yes, "&Да"_cp1251, {}}, {MessageBoxResult::No, "&Нет"_cp1251, {}}};
      break;
  }
  // The wrapped lines and the button count both decide the width, so buttons_ must be filled
  // before this.
  const MessageBoxMetrics m = MeasureMessageBox(lines_, box.icon != MessageBoxIcon::None, buttons_.size());
  const Size screen = GetScreenSize();
  attributes.style = style::kPopup | style::kCaption | style::kSysMenu | style::kDialogFrame | style::kVisible |
                     style::kTopmost;
  attributes.width = m.width;
  attributes.height = m.height;
  // A box larger than the screen starts at 0, which keeps its top-left corner in view.
  attributes.x = std::max(0, (screen.cx - m.width) / 2);
  attributes.y = std::max(0, (screen.cy - m.height) / 2);
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i].rect = m.buttons[i];
}

void MessageBoxWindow::GetWindowClass(WindowClass& wc) const { wc.background = Background::LightGrey; }

void MessageBoxWindow::EvPaint() {
  PaintMessageBox(WindowSurface(), ClientOrigin(), GetClientRect(), lines_, box_.icon, buttons_, pressed_);
  SurfaceChanged();
}

void MessageBoxWindow::EvLButtonDown(Point p) {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].rect.Contains(p)) {
      pressed_ = static_cast<int>(i);
      // With the capture held, the release reaches this window even when the mouse has left it.
      SetCapture();
      Invalidate(false);
    }
}

void MessageBoxWindow::EvLButtonUp(Point p) {
  const int pressed = pressed_;
  pressed_ = -1;
  if (GetCapture() == this) ReleaseCapture();
  if (pressed >= 0) {
    Invalidate(false);
    // The answer is given on release, and only over the button that was pressed; sliding off it
    // first cancels the click.
    if (buttons_[static_cast<size_t>(pressed)].rect.Contains(p)) Finish(buttons_[static_cast<size_t>(pressed)].result);
  }
}

void MessageBoxWindow::EvKeyDown(int vk) {
  if (vk == key::kReturn || vk == key::kSpace) {
    Finish(buttons_.front().result);
  } else if (vk == key::kEscape) {
    // Esc leaves a Yes/No box open, since neither test matches it.
    if (box_.buttons == MessageBoxButtons::Ok) Finish(MessageBoxResult::Ok);
    if (box_.buttons == MessageBoxButtons::OkCancel) Finish(MessageBoxResult::Cancel);
  } else if (box_.buttons == MessageBoxButtons::YesNo && vk == 'Y') {
    Finish(MessageBoxResult::Yes);
  } else if (box_.buttons == MessageBoxButtons::YesNo && vk == 'N') {
    Finish(MessageBoxResult::No);
  }
}

// Replaces the default handling, which would destroy the window before an answer was stored.
void MessageBoxWindow::EvClose() {
  // The close box acts as Esc; a Yes/No box cannot be closed.
  if (box_.buttons == MessageBoxButtons::Ok) Finish(MessageBoxResult::Ok);
  if (box_.buttons == MessageBoxButtons::OkCancel) Finish(MessageBoxResult::Cancel);
}

void MessageBoxWindow::Finish(MessageBoxResult r) {
  // The first answer stands; input handled before the box is deleted cannot change it.
  if (answered_) return;
  answered_ = true;
  answer_ = r;
}

}  // namespace platform
