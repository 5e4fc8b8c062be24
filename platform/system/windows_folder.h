#pragma once
#include <string>

namespace platform::system {

// The Windows folder (where wrd.ini and vnet.ini live) as a Windows-style 1251 path
// without a final "\": the host folder named by VELAN_WINDOWS_FOLDER, else
// velan/windows under the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config). The folder is made when missing. Empty when no folder can be had.
std::string WindowsFolder();

// The host folder behind it.
std::string WindowsFolderOnHost();

}  // namespace platform::system
