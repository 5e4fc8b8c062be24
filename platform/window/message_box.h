#pragma once
// Message boxes: modal for the whole program. Texts are 1251; line breaks are
// CR LF or LF.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Window;

enum class MessageBoxButtons { Ok, OkCancel, YesNo };
enum class MessageBoxIcon { None, Error, Warning, Question, Information };
enum class MessageBoxResult { Ok, Cancel, Yes, No };

MessageBoxResult ShowMessageBox(Window* owner, std::string_view text, std::string_view title,
                                MessageBoxButtons buttons = MessageBoxButtons::Ok,
                                MessageBoxIcon icon = MessageBoxIcon::None);

// What a box showed, for tests and the headless screen's log.
struct ShownMessageBox {
  std::string title;  // 1251
  std::string text;   // 1251
  MessageBoxButtons buttons = MessageBoxButtons::Ok;
  MessageBoxIcon icon = MessageBoxIcon::None;
};

}  // namespace platform
