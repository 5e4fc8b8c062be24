#pragma once
// The attestation result (dialog 6): the student, the group, the questions
// answered right and the mark of the attestation that has just ended.
#include <string_view>

#include "common/fixed_string.h"
#include "platform/window/dialog.h"

class TAttResult : public platform::TDialog {
 public:
  TAttResult(platform::Window* parent, std::string_view name, std::string_view group);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;

  FixedString<80> Name;
  FixedString<26> Group;

 private:
  void EvTimer(int id);
};
