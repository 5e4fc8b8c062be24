/*
 * Path helpers and folder probes built on the file layer. Both probes create and delete the same
 * file through CreateAndRemove and differ only in whether a leftover is cleared first.
 */
#include "setup/folder_ops.h"

#include "platform/file/file_layer.h"

namespace setup {

namespace file = platform::file;

namespace {

// Created only where nothing is, so a planted link is never written through.
bool CreateAndRemove(const std::string& probe) {
  auto f = file::File::Open(probe, file::Access::Write, file::Share::WriteOnly,
                            file::Disposition::CreateNew);
  if (!f) return false;
  // Closed before the delete, so that no handle of ours is still open on the file.
  f.reset();
  file::Delete(probe);
  return true;
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  return path;
}

// For "C:\a\b" this tests "C:\a", then "C:\a\b"; the root is never listed. A path without a drive
// letter, or the bare root, gives an empty list.
std::vector<std::string> MissingFolders(std::string_view path) {
  std::vector<std::string> missing;
  if (path.size() < 4 || path[1] != ':' || path[2] != '\\') return missing;
  for (size_t at = 3; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '\\') continue;
    std::string folder(path.substr(0, at));
    // A trailing or doubled backslash yields a piece ending in one, which is passed over.
    if (folder.back() != '\\' && !file::Exists(folder)) missing.push_back(std::move(folder));
  }
  return missing;
}

bool WriteProbe(std::string_view folder) {
  std::string probe = JoinPath(folder, "tmpfile.$$$");
  file::Delete(probe);
  return CreateAndRemove(probe);
}

bool FreshProbe(std::string_view folder) {
  std::string probe = JoinPath(folder, "tmpfile.$$$");
  return CreateAndRemove(probe);
}

std::vector<std::string> FilesIn(std::string_view folder) {
  std::vector<std::string> names;
  file::Finder finder(JoinPath(folder, "*"));
  while (auto found = finder.Next())
    if (!found->is_folder && found->name != "." && found->name != "..") names.push_back(found->name);
  return names;
}

void DeleteFolderFiles(std::string_view folder) {
  // The names are all gathered before the first delete, so the search never runs over a folder
  // that is changing.
  for (const std::string& name : FilesIn(folder)) file::Delete(JoinPath(folder, name));
}

}  // namespace setup
