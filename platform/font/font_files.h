#pragma once
// Font files through fontconfig.
#include <optional>
#include <string>
#include <string_view>

namespace platform::font {

struct FontFile {
  std::string path;
  int index = 0;       // face index within the file
  std::string family;  // as fontconfig names the match
};

// The file of family in the given style. Nothing, with error set, when fontconfig
// has no such family: its best match of another family is not taken.
std::optional<FontFile> FindFontFile(std::string_view family, bool bold, bool italic, std::string* error);

}  // namespace platform::font
