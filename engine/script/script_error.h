#pragma once
// Where the script error report goes besides its box: the shell closes its main
// window through this hook, so that its way out marks the session ended.
#include <functional>
#include <string_view>

#include "platform/window/message_box.h"

class TScrnWindow;

// Set by the shell; called after the run has ended, before the process exits.
extern std::function<void()> CloseMainWindowAfterScriptError;

// Set by a player of event files; called before the box of every error that
// ends the run: from here on the run takes no more input.
extern std::function<void()> BeforeScriptErrorBox;

// Shows the box of an error that ends the run, owned by the screen when there
// is one.
void ShowScriptErrorBox(platform::Window* owner, std::string_view text, std::string_view title,
                        platform::MessageBoxIcon icon = platform::MessageBoxIcon::None);

// A screen that cannot get its memory while it is built: reported as a script
// error is, without a frame or line (there are none yet), owned by the screen's
// parent; then the shell's way out and exit code 1.
[[noreturn]] void ReportNoMemory(platform::Window* owner);

// Tests that run without a headless screen take the box's text here instead.
void SetScriptErrorBoxForTests(std::function<void(std::string_view text, std::string_view title)> box);
