#pragma once
// The standard controls and dialogs of a program: InstallWidgets makes every
// TDialog build itself from the program's dialog templates and handle the
// dialog keys (Tab and arrows, Enter, Esc, the dialog-code query).
#include "platform/widgets/resource_module.h"

namespace platform {

class TDialog;
class Window;
struct Message;

void InstallWidgets(const ResourceModule& module);
const ResourceModule* InstalledResources();

// The pieces, for tests and for dialogs made without a template.
bool BuildDialogFromTemplate(TDialog& dialog, const DialogTemplate& t);
bool HandleDialogKey(TDialog& dialog, const Message& m, Window* target);

// Enter's rule: the default push button's command when the dialog has one
// enabled, else IDOK when the dialog has a control of that id or its own class
// maps the command (an entry of its own response table, such as
// OnCommand<&TRegWin::CmOk>(command::kOk)); otherwise Enter does nothing, so a
// dialog that maps no IDOK, like a progress window, never closes on it. The
// focused button is not pressed by Enter. 0 when nothing is sent.
int EnterCommand(TDialog& dialog);

// Gives the focus to the dialog's first usable tab stop in template order, as a
// dialog that opens does; nothing when it has none.
void FocusFirstTabStop(TDialog& dialog);

}  // namespace platform
