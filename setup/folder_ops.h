#pragma once
// Folder probes and clean-ups of the installer, over the file layer.
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// Whether a file can be made in folder: tmpfile.$$$ is created there and deleted
// again. A file already of that name is replaced; the probe is always made
// anew, never through a planted link.
bool WriteProbe(std::string_view folder);

// The course-folder probe: like WriteProbe, but a tmpfile.$$$ that is already
// there (a leftover of another run, or a planted link) fails it.
bool FreshProbe(std::string_view folder);

// Names of the files directly in folder (sub-folders not included).
std::vector<std::string> FilesIn(std::string_view folder);

// Deletes every file directly in folder; sub-folders and their contents stay.
void DeleteFolderFiles(std::string_view folder);

// The folders on the way to a drive path ("X:\a\b") that are not there,
// the outermost first and the path itself last when it is missing too.
std::vector<std::string> MissingFolders(std::string_view path);

std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace setup
