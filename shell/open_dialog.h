#pragma once
// The record list (dialog 104): the wrong answers of a course's last
// attestation in errors.mst, one of which the error review shows.
#include <string>
#include <string_view>

#include "common/fixed_string.h"
#include "platform/widgets/list_box.h"
#include "platform/window/dialog.h"

class TOpenDialog : public platform::TDialog {
 public:
  // mode 1: the wrong-answer records of errors.mst.
  TOpenDialog(platform::Window* parent, std::string_view course_folder, uint8_t mode = 1);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;
  void FillList();

  FixedString<80> Name;
  uint8_t Chosen = 0;
  platform::TListBox* List = nullptr;
  FixedString<19> CourseFolder;
  uint8_t Mode = 1;

 private:
  void CmLoad();
  void CmCancel();
  void CmDelete();
  std::string ErrorsPath() const;
};
