#pragma once
// Dialogs: modal (Execute, modal for the whole program) or modeless
// (Create). Enter gives the command Ok and Esc the command Cancel; those
// commands close the dialog with their id as its result.
#include "platform/window/window.h"

namespace platform {

class TDialog;

// Builds a dialog's window attributes and controls from its resource; the
// controls layer installs it. False when the resource is missing.
using DialogBuilder = bool (*)(TDialog& dialog, int resource_id);
void SetDialogBuilder(DialogBuilder builder);
// Handles the keys of a dialog (navigation, Enter, Esc) in place of the plain
// Enter-is-Ok, Esc-is-Cancel rule below; the controls layer installs it.
using DialogInputFilter = bool (*)(TDialog& dialog, const Message& m, Window* target);
void SetDialogInputFilter(DialogInputFilter filter);

class TDialog : public TWindow {
 public:
  TDialog(Window* parent, int resource_id);
  static const ResponseTable Responses;
  // Dialogs have the grey face of buttons as their background.
  void GetWindowClass(WindowClass& wc) const override;
  const ResponseTable& GetResponseTable() const override { return Responses; }

  int ResourceId() const { return resource_id_; }
  // Creates the dialog modeless.
  bool Create();
  // Runs the dialog modal; its result (the closing command id), or -1 when
  // it could not be created.
  int Execute();
  bool IsModal() const { return modal_; }
  // Ends the dialog with a result and destroys its window.
  void CloseWindow(int result);
  using Window::CloseWindow;
  int Result() const { return result_; }

 protected:
  bool PreProcessInput(const Message& m, Window* target) override;

 private:
  void CmOk();
  void CmCancel();
  void EvClose();
  int resource_id_;
  bool modal_ = false;
  bool ended_ = false;
  int result_ = 0;
  bool built_ = false;
};

}  // namespace platform
