#pragma once
// The settings dialog (111): four check boxes over settings characters 2 to 5.
#include "common/fixed_string.h"
#include "platform/window/dialog.h"

class TLinesDialog : public platform::TDialog {
 public:
  TLinesDialog(platform::Window* parent, std::string_view user_name);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;

  FixedString<80> Name;

 private:
  void CmOk();
  void CmCancel();
};
