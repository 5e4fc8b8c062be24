/*
 * Shows the script variables of one kind and writes edits straight into the session record.
 * SetupWindow fills the list and Slots side by side, and both the selection and the change handler
 * go through SelectedSlot to find the variable. A value is stored only by the change button;
 * closing the dialog drops whatever else was typed.
 */
#include "engine/author/var_dialog.h"

#include <string>

#include "common/string_helpers.h"
#include "engine/author/author_panel.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

const platform::ResponseTable TVar::Responses{
    &platform::TDialog::Responses,
    {
        platform::OnCommand<&TVar::CmClose>(1),
        platform::OnCommand<&TVar::CmChange>(2),
        platform::OnNotify<&TVar::LbnSelChange>(101, platform::notify::kSelChange),
    }};

TVar::TVar(TAuthor* parent, bool string_mode)
    : TDialog(parent, 4), StringMode(string_mode ? 1 : 0), Screen(parent->Screen) {
  List = new platform::TListBox(this, 101);
  Edit = new platform::TEdit(this, 102);
}

void TVar::SetupWindow() {
  TDialog::SetupWindow();
  const SaveFile& s = *Screen->Session;
  SetCaption(StringMode ? "Строковые переменные"_cp1251 : "Числовые переменные"_cp1251);
  // The count is the highest slot in use, so the newest variable sits at it.
  const int count = StringMode ? s.StrCount : s.IntCount;
  for (int i = 0; i <= count && i < kVarSlots; ++i) {
    const FixedString<15>& name = StringMode ? s.StrNames[i] : s.IntNames[i];
    if (name.view() == "_@") continue;
    // Stopping before the push keeps Slots the same length as the list when a line can't be added.
    if (List->AddString(name.view()) < 0) break;
    Slots.push_back(i);
  }
}

int TVar::SelectedSlot() const {
  const int line = List->GetSelIndex();
  return line >= 0 && static_cast<size_t>(line) < Slots.size() ? Slots[static_cast<size_t>(line)] : -1;
}

void TVar::LbnSelChange() {
  const int slot = SelectedSlot();
  if (slot < 0) return;
  const SaveFile& s = *Screen->Session;
  Edit->SetText(StringMode ? std::string(s.StrValues[static_cast<size_t>(slot)].view())
                           : std::to_string(s.IntValues[static_cast<size_t>(slot)]));
}

void TVar::CmChange() {
  const int slot = SelectedSlot();
  if (slot < 0) return;
  SaveFile& s = *Screen->Session;
  const std::string text = Edit->GetText(127);
  if (StringMode) s.StrValues[static_cast<size_t>(slot)] = text;
  else s.IntValues[static_cast<size_t>(slot)] = Atoi(text.c_str());
}

void TVar::CmClose() { CloseWindow(1); }
