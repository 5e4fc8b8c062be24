#pragma once
// The registration dialog: name and group (dialog 112) or the name alone
// (dialog 116). Enter in the name field of dialog 112 moves to the group.
#include <string_view>

#include "common/fixed_string.h"
#include "platform/widgets/edit.h"
#include "platform/window/dialog.h"

inline constexpr int kRegDialogFull = 112;
inline constexpr int kRegDialogName = 116;

class TRegEdit : public platform::TEdit {
 public:
  TRegEdit(platform::Window* parent, int id, bool enter_to_tab) : TEdit(parent, id), EnterToTab(enter_to_tab) {}
  int GetDialogCode(platform::Message& key) override;
  uint8_t EnterToTab;
};

class TRegWin : public platform::TDialog {
 public:
  TRegWin(platform::Window* parent, int resource);
  ~TRegWin() override;
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;

  FixedString<80> Name;
  FixedString<26> Group;
  TRegEdit* NameEdit = nullptr;
  TRegEdit* GroupEdit = nullptr;
  uint8_t NameOnly = 0;

 private:
  void EvTimer(int id);
  void CopyFields();
  bool RefuseUnmappable(TRegEdit* edit, std::string_view text, std::string_view what);
  void CmOk();
  void CmCancel();
};
