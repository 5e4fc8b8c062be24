#pragma once
// The copy progress dialog: a gauge and Cancel; the copy runs one file per tick
// of its timer, and the busy and cancel flags keep a copy step and the cancel
// question apart.
#include "platform/widgets/gauge.h"
#include "platform/widgets/static_control.h"
#include "platform/window/dialog.h"

namespace setup {

class TDia2;

class TProgress : public platform::TDialog {
 public:
  explicit TProgress(TDia2* page);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;

  platform::TGauge* Gauge = nullptr;
  platform::TStatic* Label;
  bool Busy = false;
  bool Cancel = false;

 private:
  void CmCancel();
  void EvTimer(int id);
  TDia2* Page;
};

}  // namespace setup
