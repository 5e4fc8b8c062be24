#include "shell/reg_win.h"

#include "common/workplace_struct.h"
#include "platform/input/virtual_keys.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

using namespace platform::text::literals;

namespace key = platform::key;

int TRegEdit::GetDialogCode(platform::Message& m) {
  if (EnterToTab && m.id == platform::MessageId::KeyDown && m.param == key::kReturn) m.param = key::kTab;
  return TEdit::GetDialogCode(m);
}

const platform::ResponseTable TRegWin::Responses{
    &platform::TDialog::Responses,
    {
        platform::On<&TRegWin::EvTimer>(platform::MessageId::Timer),
        platform::On<&TRegWin::CmCancel>(platform::MessageId::Close),
        platform::OnCommand<&TRegWin::CmCancel>(platform::command::kCancel),
        platform::OnCommand<&TRegWin::CmOk>(platform::command::kOk),
    }};

TRegWin::TRegWin(platform::Window* parent, int resource) : TDialog(parent, resource) {
  NameOnly = resource == kRegDialogName ? 1 : 0;
  NameEdit = new TRegEdit(this, 117, !NameOnly);
  if (!NameOnly) GroupEdit = new TRegEdit(this, 101, false);
}

TRegWin::~TRegWin() {
  if (IsCreated()) KillTimer(53);
}

void TRegWin::SetupWindow() {
  TDialog::SetupWindow();
  // The registered name is kept in j.dat's name field: a longer one would be
  // cut there and never match what the student types next time.
  NameEdit->SetTextLimit(NameOnly ? 80 : static_cast<int>(sizeof(WorkplaceStruct::student_name)));
  if (GroupEdit) GroupEdit->SetTextLimit(26);
  if (!NameOnly) {
    NameEdit->SetText(Name.view());
    GroupEdit->SetText(Group.view());
  }
  NameEdit->SetFocus();
  SetTimer(53, 10);
}

void TRegWin::CopyFields() {
  Name = NameEdit->GetText(79);
  if (GroupEdit) Group = GroupEdit->GetText(25);
}

void TRegWin::EvTimer(int id) {
  if (id == 53) CopyFields();
}

// A field with a character the records cannot hold (pasted from another
// program): said, and the dialog stays with that field's text selected. Kept
// as '?', two such students would become one.
bool TRegWin::RefuseUnmappable(TRegEdit* edit, std::string_view text, std::string_view what) {
  if (edit == nullptr || text.find(platform::text::kNoCharacter1251) == std::string_view::npos) return false;
  platform::ShowMessageBox(this,
                           std::string(what) + " есть знаки, которых нет в русской кодировке Windows.\r\n"_cp1251 +
                               "Наберите их русскими или латинскими буквами"_cp1251,
                           "Ошибка"_cp1251);
  edit->SetFocus();
  edit->SetSelection(0, edit->GetText().size());
  return true;
}

namespace {

// Blanks only (spaces, tabs, no-break spaces of 1251): empty to the teacher,
// so the caller refuses it as an empty field.
template <size_t N>
void ClearIfBlank(FixedString<N>& text) {
  if (text.view().find_first_not_of(" \t\xA0") == std::string_view::npos) text = "";
}

}  // namespace

// The fields are copied once more as the dialog closes, so text typed in the
// last 10 ms is not lost.
void TRegWin::CmOk() {
  CopyFields();
  ClearIfBlank(Name);
  ClearIfBlank(Group);
  if (RefuseUnmappable(NameEdit, Name.view(), "В имени"_cp1251)) return;
  if (RefuseUnmappable(GroupEdit, Group.view(), "В номере группы (класса)"_cp1251)) return;
  CloseWindow(platform::command::kOk);
}

void TRegWin::CmCancel() { CloseWindow(platform::command::kCancel); }
