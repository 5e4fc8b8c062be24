#pragma once
// The programs' own artwork: every bitmap, icon, cursor, the search clip and
// the sounds, drawn by code. WriteAll puts them, by their file names in the
// resource sources, into one folder.
#include <string>

namespace artwork {

// False when a file cannot be written; what failed goes to stderr.
bool WriteAll(const std::string& folder);

}  // namespace artwork
