#pragma once
// Inside the file layer: Windows-style 1251 paths onto host paths through the
// drive table, each component matched against the disk without regard to case.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file/file_layer.h"

namespace platform::file::detail {

struct MappedPath {
  std::string host;   // UTF-8, absolute
  DriveMapping drive;  // the drive that holds it
};

// Each name is taken as WindowsName reads it, but a last one with wildcards
// (a find pattern). Nothing when the path is refused: no such drive, ".." above
// the drive root, a name of only dots and blanks, a character Windows forbids in
// names (wildcards are allowed in the last component only when asked for).
std::optional<MappedPath> Map(std::string_view path, bool wildcards_in_last = false);

// A name as Windows reads it: its trailing dots and blanks go ("a. " is "a");
// "." and ".." stay what they are. Empty for a name of only dots and blanks.
std::string_view WindowsName(std::string_view name);

// Case folding of names for the component matching and the find patterns.
std::u32string FoldUtf8(std::string_view utf8);
std::u32string Fold1251(std::string_view text1251);
// FoldUtf8 into out, keeping its room: a listing folds every name it reads.
void FoldUtf8Into(std::string_view utf8, std::u32string& out);
// FoldUtf8(utf8) == folded, without building the folded name.
bool FoldsTo(std::string_view utf8, std::u32string_view folded);

// The table in use, loaded on first call.
std::shared_ptr<const DriveTable> Table();

}  // namespace platform::file::detail
