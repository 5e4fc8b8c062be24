#pragma once
// wrd.ini in the Windows folder: its first line names the workplace folder on
// the server.
#include <optional>
#include <string>
#include <string_view>

#include "platform/file/file_layer.h"

// Why wrd.ini gave no line at all.
enum class WrdIniFailure { None, Missing, TooLarge, Unreadable, InUse };

// The first line without its line end (a last line without CR LF counts),
// ending in "\" (added when the line lacks it, unless the line is empty);
// nothing when the file cannot be opened or is 1,024 bytes or longer. text,
// when given, gets the whole file; why, what kept it from being read.
std::optional<std::string> ReadWrdIni(std::string_view path, std::string* text = nullptr,
                                      WrdIniFailure* why = nullptr);

// The workplace folder is used only when it is an absolute folder of the drive
// table ("X:\..." or "\\server\share\..."), so a file name joined to it can
// never name a place relative to the program's folder or outside the drives.
bool WorkplaceFolderOnDrive(std::string_view folder);

// Why the workplace folder that the text of wrd.ini names (folder, as read)
// was not reached: what is wrong with the line, its drive, the folder, or
// else the server probe's failure to open vls.ini. 1251, lower case.
std::string UnreachedWorkplaceReason(std::string_view text, std::string_view folder,
                                     platform::file::Failure probe);

// The box of a wrd.ini that gave no line: a missing one is "не найден" with
// where it was looked for (path, as the program reaches it, and the host's
// own path); one that is there but cannot be read or is too long is named so,
// with why.
std::string WrdIniRefusalText(std::string_view path, WrdIniFailure why);
