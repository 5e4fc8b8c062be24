#pragma once
// The folder-browse dialog: the drives of the file layer, then the folders of
// the one opened; a double click opens a folder, ".." goes up, OK takes the
// selected folder (or the open one when none is selected). File-system folders
// only: at the drive list OK needs a drive to be selected.
#include <optional>
#include <string>

namespace platform {

class Window;

// The chosen folder as a Windows-style 1251 path ("C:\Велан"), nothing when
// cancelled. start, when given, is the folder opened first.
std::optional<std::string> BrowseForFolder(Window* owner, std::string_view title1251, std::string_view start = {});

}  // namespace platform
