#pragma once
// Inside the file layer: Windows-style 1251 paths onto host paths through the
// drive table, each component matched against the disk without regard to case.
#include <optional>
#include <string>
#include <string_view>

#include "platform/file/file_layer.h"

namespace platform::file::detail {

struct MappedPath {
  std::string host;   // UTF-8, absolute
  DriveMapping drive;  // the drive that holds it
};

// Nothing when the path is refused: no such drive, ".." above the drive root, a
// character Windows forbids in names (wildcards are allowed in the last component
// only when asked for).
std::optional<MappedPath> Map(std::string_view path, bool wildcards_in_last = false);

// Case folding of names for the component matching and the find patterns.
std::u32string FoldUtf8(std::string_view utf8);
std::u32string Fold1251(std::string_view text1251);

// The table in use, loaded on first call.
DriveTable Table();

}  // namespace platform::file::detail
