// The input field of readtext(: made on the element timer or by a resume,
// closed by the interpreter when it resumes; what the field hands the screen.
#include "controls/sit_edit.h"
#include "engine/screen/scrn_window.h"

bool TScrnWindow::CreateEditField() {
  CloseEditField();
  auto* field = new TSitEdit(this, *this, EditArea);
  EditField = field;
  field->Create();
  return EditArea.AnyKey != 0;
}

void TScrnWindow::CloseEditField() {
  if (EditField == nullptr) return;
  platform::Window* field = EditField;
  EditField = nullptr;
  if (field->IsCreated()) field->SendMessage(platform::MessageId::Close);
  delete field;
  InvalidateRect(EditArea.Rect, false);
}

bool TScrnWindow::TextKeepsBlanks() { return EditArea.KeepBlanks != 0; }

FixedString<128>& TScrnWindow::FieldText() { return Session->StrValues[kVarText]; }
void TScrnWindow::FieldCreated() { NoEditField = 0; }
void TScrnWindow::FieldLastKey(int vk) { LastKey = vk; }
void TScrnWindow::FieldModifiers(const char* state) { KeyModifiers = state; }
void TScrnWindow::FieldBlocksInput() { InputBlocked = 1; }
void TScrnWindow::FieldSkipKeyUp(bool skip) { SkipKeyUp = skip ? 1 : 0; }
void TScrnWindow::FieldSkipButtonUp(bool skip) { SkipButtonUp = skip ? 1 : 0; }
void TScrnWindow::FieldEnded() { ArmTimer(601, 1); }

bool TScrnWindow::FieldInterruptKey(int vk) {
  if (vk != 123 || !Session->KeySys) return false;
  AttMark = 0;
  return true;
}
