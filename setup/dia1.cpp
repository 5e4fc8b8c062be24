/*
 * Lets the user choose folder, mode, class and workplace, and passes on to the course page when
 * the choice holds. SetupWindow fills the controls from the shared install state; CmNext gathers
 * them into a TargetChoice, and CheckTargetPage decides. A refused choice keeps the page open,
 * with the message shown and the controls corrected as the check asks. The workplace list depends
 * on two other controls: its content on the class, its enabled state on the mode.
 */
#include "setup/dia1.h"

#include "platform/text/cp1251.h"
#include "platform/widgets/folder_browser.h"
#include "platform/window/message_box.h"
#include "setup/install_state.h"
#include "setup/install_win.h"
#include "setup/target_check.h"

namespace setup {

using namespace platform::text::literals;

const platform::ResponseTable TDia1::Responses{
    &platform::TDialog::Responses,
    {
        platform::OnCommand<&TDia1::CmNext>(102),
        platform::OnCommand<&TDia1::CmNext>(platform::command::kOk),
        platform::OnCommand<&TDia1::CmCancel>(104),
        platform::OnCommand<&TDia1::CmCancel>(platform::command::kCancel),
        platform::OnCommand<&TDia1::CmBack>(103),
        platform::OnCommand<&TDia1::CmBrowse>(1048),
        platform::OnNotify<&TDia1::ShowModeText>(319, -1),
        platform::OnNotify<&TDia1::ShowModeText>(320, -1),
        platform::OnNotify<&TDia1::CbnClassChange>(1059, platform::notify::kSelChange),
        platform::On<&TDia1::EvClose>(platform::MessageId::Close),
    }};

TDia1::TDia1(TInstallWin* parent)
    : TDialog(parent, 2001),
      ModeText(new platform::TStatic(this, 1047)),
      FolderEdit(new platform::TEdit(this, 189, {}, 81)),
      TeacherRadio(new platform::TRadioButton(this, 319)),
      CoursesRadio(new platform::TRadioButton(this, 320)),
      ClassCombo(new platform::TComboBox(this, 1059)),
      WorkplaceCombo(new platform::TComboBox(this, 1060)),
      Backdrop(parent) {}

void TDia1::SetupWindow() {
  TDialog::SetupWindow();
  platform::Rect r = GetWindowRect();
  SetWindowPos(platform::ZOrder::NoChange, {70, 160, 70 + r.Width(), 160 + r.Height()},
               platform::position::kNoSize | platform::position::kNoActivate);
  InstallState& s = Install();
  // The default fills in for an empty folder only, so a folder already in the state is kept.
  if (s.target_folder.empty()) s.target_folder = s.default_folder;
  // Drop-down lists of the offered numbers only: no invalid number can be typed.
  for (int i = 1; i <= s.setup_record.class_count && i <= kMaxClasses; ++i) ClassCombo->AddString(std::to_string(i));
  // The state counts classes from 1, the list from 0. Class 3 selects index 2 if there are three
  // entries; with two entries nothing is selected.
  ClassCombo->SetSelIndex(s.class_no - 1 < ClassCombo->GetCount() ? s.class_no - 1 : -1);
  FillWorkplaces(s.class_no, s.workplace_no - 1);
  if (s.courses_mode) {
    CoursesRadio->Check();
  } else {
    TeacherRadio->Check();
    WorkplaceCombo->EnableWindow(false);
  }
  FolderEdit->SetText(s.target_folder);
  ShowModeText();
}

// The old entries go first, since the number of workplaces differs by class. A select outside 0 to
// n - 1, as for a class with no workplaces, leaves the list without a selection.
void TDia1::FillWorkplaces(int class_no, int select) {
  WorkplaceCombo->ClearList();
  const int n = WorkplaceCountOf(Install().setup_record, class_no);
  for (int i = 1; i <= n; ++i) WorkplaceCombo->AddString(std::to_string(i));
  WorkplaceCombo->SetSelIndex(select >= 0 && select < n ? select : -1);
}

// The old workplace may not exist in the new class, so the selection starts again at the first
// one.
void TDia1::CbnClassChange() { FillWorkplaces(ClassCombo->GetSelIndex() + 1, 0); }

// Keeps the explanation and the workplace list in step with the radio buttons. It reads the
// buttons, so it must run after they are set.
void TDia1::ShowModeText() {
  if (TeacherRadio->IsChecked()) {
    ModeText->SetText("В таком режиме в указанную папку будет установлен\n"_cp1251 +
                      std::string("модуль преподавателя. Папка должна находиться\n"_cp1251) +
                      "или будет создана на текущем компьютере."_cp1251);
    WorkplaceCombo->EnableWindow(false);
  } else {
    ModeText->SetText("В таком режиме в указанную папку будут установлены\n"_cp1251 +
                      std::string("обучающие курсы. Папка должна находиться или будет\n"_cp1251) +
                      "создана на текущем компьютере."_cp1251);
    WorkplaceCombo->EnableWindow(true);
  }
}

void TDia1::CmBrowse() {
  // Rooted at the computer's drives, whatever the edit holds.
  if (auto folder = platform::BrowseForFolder(this, "Выберите папку для установки"_cp1251))
    FolderEdit->SetText(*folder);
}

void TDia1::CmNext() {
  TargetChoice choice;
  choice.folder = FolderEdit->GetText(80);
  choice.class_index = ClassCombo->GetSelIndex();
  choice.workplace_index = WorkplaceCombo->GetSelIndex();
  choice.courses = CoursesRadio->IsChecked();
  // Clears the text of an earlier refusal before the new check.
  Message.clear();
  TargetCheck check = CheckTargetPage(Install(), choice);
  if (check.passed) {
    Backdrop->HandOver(this, kPageCourses, kActionOpen);
    return;
  }
  Message = check.message;
  platform::ShowMessageBox(this, Message, "Ошибка"_cp1251, platform::MessageBoxButtons::Ok,
                           platform::MessageBoxIcon::Warning);
  // The focus is moved after the message box has closed, so the user returns straight to the
  // folder field.
  if (check.focus_folder) FolderEdit->SetFocus();
  // The check can turn the mode over to the teacher module. Both buttons are set here by hand,
  // then ShowModeText brings the text and the workplace list into line.
  if (check.switch_to_teacher) {
    TeacherRadio->Check();
    CoursesRadio->Uncheck();
    ShowModeText();
  }
}

void TDia1::CmBack() { Backdrop->HandOver(this, kPageAgreement, kActionOpen); }

void TDia1::CmCancel() {
  // Anything but Ok leaves the page as it was.
  if (platform::ShowMessageBox(this, "Прервать установку ?"_cp1251, "Внимание"_cp1251,
                               platform::MessageBoxButtons::OkCancel,
                               platform::MessageBoxIcon::Question) == platform::MessageBoxResult::Ok)
    Backdrop->Quit(this);
}

void TDia1::EvClose() { CmCancel(); }

}  // namespace setup
