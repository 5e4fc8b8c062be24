#pragma once
// Files of the host that lie outside the drive table: the desktop's shortcut
// and menu folders. Paths are absolute host paths in UTF-8. Every change
// passes the same kill point and trace as the file layer's, and nothing is
// read or written through a link planted under a name.
#include <optional>
#include <string_view>
#include <vector>

namespace platform::file::host {

// Anything under the name, a link included.
bool Exists(std::string_view path);
bool IsFolder(std::string_view path);
// A regular file's bytes; nothing for a link, a folder or a missing file.
std::optional<std::vector<char>> ReadAll(std::string_view path);
// A setting's file (absolute or from the current folder), read through links:
// a regular file's bytes; nothing for a folder, a FIFO or a missing file.
std::optional<std::vector<char>> ReadSetting(std::string_view path);
// A regular file with its owner's run bit.
bool IsExecutable(std::string_view path);

// Replaces the file whole through a temporary beside it and a rename (a link
// under the name is replaced, not followed), with the run bits when
// executable. The folder must be there.
bool WriteAllAtomic(std::string_view path, const void* data, size_t size, bool executable);
// Removes a file or a link, never a folder.
bool Delete(std::string_view path);
bool CreateFolder(std::string_view path);
bool RemoveFolder(std::string_view path);  // empty folders only
// The temporaries a writer killed before its rename left beside path.
void RemoveStaleTemporaries(std::string_view path);

}  // namespace platform::file::host
