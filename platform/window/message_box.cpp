#include "platform/window/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/driver/driver.h"
#include "platform/input/virtual_keys.h"
#include "platform/window/message_box_window.h"
#include "platform/window/screen.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

// What a scripted answer means for a box of these buttons.
MessageBoxResult Fit(MessageBoxButtons buttons, MessageBoxResult r) {
  const bool positive = r == MessageBoxResult::Ok || r == MessageBoxResult::Yes;
  switch (buttons) {
    case MessageBoxButtons::Ok:
      return MessageBoxResult::Ok;
    case MessageBoxButtons::OkCancel:
      return positive ? MessageBoxResult::Ok : MessageBoxResult::Cancel;
    case MessageBoxButtons::YesNo:
      return positive ? MessageBoxResult::Yes : MessageBoxResult::No;
  }
  return r;
}

// The answer when the input ends under an open box: what Esc or closing gives.
MessageBoxResult EscapeResult(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::Ok:
      return MessageBoxResult::Ok;
    case MessageBoxButtons::OkCancel:
      return MessageBoxResult::Cancel;
    case MessageBoxButtons::YesNo:
      return MessageBoxResult::No;
  }
  return MessageBoxResult::Cancel;
}

}  // namespace

MessageBoxResult ShowMessageBox(Window* owner, std::string_view text, std::string_view title,
                                MessageBoxButtons buttons, MessageBoxIcon icon) {
  ShownMessageBox shown{std::string(title), std::string(text), buttons, icon};
  Driver& driver = CurrentDriver();
  driver.MessageBoxShown(shown);

  WindowSystem& sys = WindowSystem::Get();
  Window* focus_before = sys.focus;
  // The box belongs to nobody: modal for the whole program and topmost, it
  // outlives an owner that goes away while it is up.
  (void)owner;
  auto* box = new MessageBoxWindow(nullptr, shown);
  box->Create();
  box->SetFocus();
  sys.modal.push_back(box);
  std::optional<MessageBoxResult> result;
  sys.RunUntil([&] {
    if (box->Answered()) {
      result = box->Answer();
      return true;
    }
    if (!box->IsCreated()) return true;
    if (sys.modal.empty() || sys.modal.back() != box) return false;
    if (auto a = driver.TakeMessageBoxAnswer()) {
      result = Fit(buttons, *a);
      return true;
    }
    return false;
  });
  std::erase(sys.modal, box);
  if (!result) result = box->Answered() ? box->Answer() : EscapeResult(buttons);
  delete box;
  if (focus_before && focus_before->IsCreated()) focus_before->SetFocus();
  return *result;
}

}  // namespace platform
