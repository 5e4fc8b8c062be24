#pragma once
// Where the script error report goes besides its box: the shell closes its main
// window through this hook, so that its way out marks the session ended.
#include <functional>
#include <string_view>

// Set by the shell; called after the run has ended, before the process exits.
extern std::function<void()> CloseMainWindowAfterScriptError;

// The box of the report. Until the platform's message box records headless
// boxes, tests and the headless screen take the text through this seam.
void SetScriptErrorBoxForTests(std::function<void(std::string_view text, std::string_view title)> box);

// Shows an error box of the lesson engine (owner: the screen).
void ShowScriptErrorBox(std::string_view text, std::string_view title);
