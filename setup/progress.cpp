/*
 * Drives the copy from timer ticks, with two flags deciding what a tick does. With Busy clear it
 * copies one file through the page; with Busy and Cancel both set it asks whether to stop; with
 * Busy alone it does nothing. CmCancel only sets the flags, and the answer either rolls back
 * through the page or lets copying go on.
 */
#include "setup/progress.h"

#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "setup/dia2.h"
#include "setup/install_state.h"

namespace setup {

using namespace platform::text::literals;

const platform::ResponseTable TProgress::Responses{
    &platform::TDialog::Responses,
    {
        platform::OnCommand<&TProgress::CmCancel>(platform::command::kCancel),
        platform::On<&TProgress::EvTimer>(platform::MessageId::Timer),
    }};

TProgress::TProgress(TDia2* page)
    : TDialog(page, 3001), Label(new platform::TStatic(this, 1052)), Page(page) {
  if (!Install().courses_mode) SetCaption("Установка модуля преподавателя"_cp1251);
}

void TProgress::SetupWindow() {
  TDialog::SetupWindow();
  platform::Rect client = GetClientRect();
  // The gauge keeps 10 from the left and right edges and 30 from the top and bottom: a client area
  // 300 wide gives it 280.
  Gauge = new platform::TGauge(this, "%d%%", 310, 10, 30, client.Width() - 20, client.Height() - 60);
  Gauge->SetRange(0, 100);
  Gauge->SetColor(0x000080);
  Gauge->Create();
}

void TProgress::EvTimer(int id) {
  if (id != kTimerCopy) return;
  if (!Busy) {
    Busy = true;
    Page->CopyNextFile();
    Busy = false;
    return;
  }
  if (!Cancel) return;  // the question is open
  // Cleared before the box opens while Busy stays set, so ticks that arrive meanwhile neither copy
  // nor ask a second time.
  Cancel = false;
  if (platform::ShowMessageBox(Page, "Прервать установку ?"_cp1251, "Внимание"_cp1251,
                               platform::MessageBoxButtons::OkCancel,
                               platform::MessageBoxIcon::Question) == platform::MessageBoxResult::Ok) {
    Page->RollBack();  // closes this dialog
    return;
  }
  BringToTop();
  UpdateWindow();
  Busy = false;
}

void TProgress::CmCancel() {
  // The question comes at the next tick, never in the middle of a copy step.
  Busy = true;
  Cancel = true;
}

}  // namespace setup
