#pragma once
// The journal of an installation on this computer, in its Windows folder:
// setup holds it open while it installs; one that nobody holds is what a
// killed installation left, whose changes the next installation undoes.
#include <string>
#include <string_view>

// windows_folder + "setup.$$$", with a "\" between when the folder does not end in one.
std::string InstallJournalFile(std::string_view windows_folder);
