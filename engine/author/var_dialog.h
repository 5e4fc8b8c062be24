#pragma once
// TVar: the script variables of one kind, listed by name; the selected one's
// value is shown and can be changed while the run waits.
#include <cstdint>
#include <vector>

#include "platform/widgets/edit.h"
#include "platform/widgets/list_box.h"
#include "platform/window/dialog.h"

class TAuthor;
class TScrnWindow;

class TVar : public platform::TDialog {
 public:
  // string_mode: the string variables, else the integer ones.
  TVar(TAuthor* parent, bool string_mode);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;

  platform::TListBox* List;
  platform::TEdit* Edit;
  uint8_t StringMode;

 private:
  void CmClose();
  void CmChange();
  void LbnSelChange();
  // The slot of the selected line, -1 with none.
  int SelectedSlot() const;
  TScrnWindow* Screen;
  // The slot of each list line: a name may stand in several slots, and in
  // the other kind too, so the line keeps the slot it was listed for.
  std::vector<int> Slots;
};
