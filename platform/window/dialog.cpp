/*
 * Runs dialogs on the window system's shared message loop. Execute creates the dialog, puts it on
 * the modal stack and lets the loop run until CloseWindow has set ended_ or the window is gone;
 * the result is then read from this object, which has to outlive its window. Without an input
 * filter, Enter and Esc are posted as the Ok and Cancel commands, whose handlers here end in
 * CloseWindow. The builder and the filter are global and shared by the dialogs of the program.
 */
#include "platform/window/dialog.h"

#include "platform/input/virtual_keys.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {
DialogBuilder g_builder = nullptr;
DialogInputFilter g_input_filter = nullptr;
}

void SetDialogBuilder(DialogBuilder builder) { g_builder = builder; }
void SetDialogInputFilter(DialogInputFilter filter) { g_input_filter = filter; }

const ResponseTable TDialog::Responses{&TWindow::Responses,
                                       {
                                           OnCommand<&TDialog::CmOk>(command::kOk),
                                           OnCommand<&TDialog::CmCancel>(command::kCancel),
                                           On<&TDialog::EvClose>(MessageId::Close),
                                       }};

TDialog::TDialog(Window* parent, int resource_id) : TWindow(parent), resource_id_(resource_id) {
  attributes.style = style::kPopup | style::kCaption | style::kSysMenu | style::kDialogFrame | style::kVisible;
  attributes.x = 100;
  attributes.y = 100;
  attributes.width = 300;
  attributes.height = 200;
}

void TDialog::GetWindowClass(WindowClass& wc) const {
  TWindow::GetWindowClass(wc);
  wc.background = Background::LightGrey;
}

bool TDialog::Create() {
  if (IsCreated()) return true;
  // The builder is called once per object, so that a second Create does not add the controls
  // twice.
  if (!built_) {
    built_ = true;
    if (g_builder && !g_builder(*this, resource_id_)) return false;
  }
  // Cleared before the creation, not after, so that a CloseWindow made during the set-up still
  // counts: Execute then skips the first focus and its loop has nothing to wait for.
  ended_ = false;
  return Window::Create();
}

int TDialog::Execute() {
  modal_ = true;
  if (!Create()) {
    modal_ = false;
    return -1;
  }
  WindowSystem& sys = WindowSystem::Get();
  Window* focus_before = sys.focus;
  sys.modal.push_back(this);
  if (!ended_) {
    Window* first = nullptr;
    for (Window* c : Children())
      if (c->IsChild() && c->IsEnabled() && c->IsVisible()) {
        first = c;
        break;
      }
    (first ? first : this)->SetFocus();
  }
  // A dialog destroyed by someone else (its parent going) ends too.
  sys.RunUntil([this] { return ended_ || !IsCreated(); });
  std::erase(sys.modal, this);
  if (!ended_) {
    // The loop ended under the dialog (quit, end of input, destroyed).
    result_ = command::kCancel;
    ended_ = true;
    Destroy();
  }
  modal_ = false;
  if (focus_before && focus_before->IsCreated()) focus_before->SetFocus();
  return result_;
}

void TDialog::CloseWindow(int result) {
  result_ = result;
  ended_ = true;
  Destroy();
}

void TDialog::CmOk() { CloseWindow(command::kOk); }
void TDialog::CmCancel() { CloseWindow(command::kCancel); }
// Goes through the command rather than calling CmCancel, so that a derived dialog's own entry for
// Cancel also decides what a close does.
void TDialog::EvClose() { SendMessage(MessageId::Command, command::kCancel); }

bool TDialog::PreProcessInput(const Message& m, Window* target) {
  // An installed filter has the last word: when it returns false, the Enter and Esc rule below is
  // not tried.
  if (g_input_filter) return g_input_filter(*this, m, target);
  if (m.id != MessageId::KeyDown) return false;
  if (m.param == key::kReturn) {
    PostMessage(MessageId::Command, command::kOk);
    return true;
  }
  if (m.param == key::kEscape) {
    PostMessage(MessageId::Command, command::kCancel);
    return true;
  }
  return false;
}

}  // namespace platform
