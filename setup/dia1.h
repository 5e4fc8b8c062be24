/*
 * Declares the dialog whose controls hold the user's choice until Next checks it. The mode text
 * and the workplace list follow the radio buttons and the class list through the private handlers.
 */
#pragma once
// Page 1: the target folder, the mode, the class and the workplace.
#include <string>

#include "platform/widgets/button.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/static_control.h"
#include "platform/window/dialog.h"

namespace setup {

class TInstallWin;

class TDia1 : public platform::TDialog {
 public:
  explicit TDia1(TInstallWin* parent);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;

  platform::TStatic* ModeText;
  platform::TEdit* FolderEdit;
  platform::TRadioButton* TeacherRadio;
  platform::TRadioButton* CoursesRadio;
  platform::TComboBox* ClassCombo;
  platform::TComboBox* WorkplaceCombo;

 private:
  void CmNext();
  void CmCancel();
  void CmBack();
  void CmBrowse();
  void ShowModeText();
  void CbnClassChange();
  void EvClose();
  // class_no counts from 1 but select from 0; a select of -1 means no choice.
  void FillWorkplaces(int class_no, int select);

  TInstallWin* Backdrop;
  // The last refusal's text, empty after a check that passed.
  std::string Message;
};

}  // namespace setup
