#pragma once
// Where the script error report goes besides its box: the shell closes its main
// window through this hook, so that its way out marks the session ended.
#include <functional>
#include <string_view>

// Set by the shell; called after the run has ended, before the process exits.
extern std::function<void()> CloseMainWindowAfterScriptError;


// Shows an error box of the lesson engine (owner: the screen).
void ShowScriptErrorBox(std::string_view text, std::string_view title);
