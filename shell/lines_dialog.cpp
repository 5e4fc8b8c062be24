/*
 * Four characters of the shared SettingsLine are shown as check boxes and written back when the
 * dialog is accepted. SetupWindow fills the boxes, CmOk may ask for a name before it stores them,
 * and CmCancel leaves the settings alone. Box i stands for character 2 + i, so id 103, at index 2,
 * goes with SettingsLine[4].
 */
#include "shell/lines_dialog.h"

#include "engine/screen/scrn_window.h"
#include "platform/widgets/button.h"
#include "shell/reg_win.h"
#include "shell/shell_globals.h"

namespace {

constexpr int kBoxes[4] = {101, 102, 103, 104};  // settings characters 2 to 5

// An attestation is up: its results go under the name it started with.
bool AttestationRunning() {
  // The pointer tests must stay ahead of the Session->Exam read, which they guard.
  return ScrnActive == 1 && CurScrnWindow != nullptr && CurScrnWindow->Session != nullptr &&
         CurScrnWindow->Session->Exam == 1 && CurScrnWindow->RunEnded == 0;
}

}  // namespace

const platform::ResponseTable TLinesDialog::Responses{
    &platform::TDialog::Responses,
    {
        platform::OnCommand<&TLinesDialog::CmOk>(platform::command::kOk),
        platform::OnCommand<&TLinesDialog::CmCancel>(platform::command::kCancel),
    }};

TLinesDialog::TLinesDialog(platform::Window* parent, std::string_view user_name) : TDialog(parent, 111), Name(user_name) {
  for (int id : kBoxes) new platform::TCheckBox(this, id);
}

void TLinesDialog::SetupWindow() {
  TDialog::SetupWindow();
  for (int i = 0; i < 4; ++i)
    if (auto* box = dynamic_cast<platform::TCheckBox*>(ChildWithId(kBoxes[i])))
      box->SetCheck(SettingsLine[2 + i] == '1' ? platform::TCheckBox::kChecked : platform::TCheckBox::kUnchecked);
}

void TLinesDialog::CmOk() {
  auto* registration = dynamic_cast<platform::TCheckBox*>(ChildWithId(103));
  // Registration switched off: the runs then take this name; never while an
  // attestation runs.
  if (registration && !registration->IsChecked() && SettingsLine[4] == '1' && !AttestationRunning()) {
    // Asked only when the stored '1' is about to become '0', not on every OK with the box clear. A
    // cancelled name returns before the write-back, so this dialog stays open with SettingsLine
    // and Name unchanged.
    TRegWin ask(this, kRegDialogName);
    if (ask.Execute() != platform::command::kOk) return;
    Name = ask.Name;
  }
  for (int i = 0; i < 4; ++i)
    if (auto* box = dynamic_cast<platform::TCheckBox*>(ChildWithId(kBoxes[i])))
      SettingsLine.data()[2 + i] = box->IsChecked() ? '1' : '0';
  CloseWindow(platform::command::kOk);
}

void TLinesDialog::CmCancel() { CloseWindow(platform::command::kCancel); }
