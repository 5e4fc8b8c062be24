#pragma once
// wrd.ini in the Windows folder: its first line names the workplace folder on
// the server.
#include <optional>
#include <string>
#include <string_view>

// The first line without its line end (a last line without CR LF counts),
// ending in "\" (added when the line lacks it, unless the line is empty);
// nothing when the file cannot be opened or is 1,024 bytes or longer.
std::optional<std::string> ReadWrdIni(std::string_view path);

// The workplace folder is used only when it is an absolute folder of the drive
// table ("X:\..." or "\\server\share\..."), so a file name joined to it can
// never name a place relative to the program's folder or outside the drives.
bool WorkplaceFolderOnDrive(std::string_view folder);
