#pragma once
// Where the script error report goes besides its box: the shell closes its main
// window through this hook, so that its way out marks the session ended.
#include <functional>
#include <string_view>

class TScrnWindow;

// Set by the shell; called after the run has ended, before the process exits.
extern std::function<void()> CloseMainWindowAfterScriptError;


// Shows an error box of the lesson engine, owned by the screen when there is one.
void ShowScriptErrorBox(TScrnWindow* screen, std::string_view text, std::string_view title);

// Tests that run without a headless screen take the box's text here instead.
void SetScriptErrorBoxForTests(std::function<void(std::string_view text, std::string_view title)> box);
