#pragma once
// Names and sub-paths that come from the distribution's list files are joined
// under the target folder; these checks keep them from leaving it.
#include <string_view>

namespace setup {

// One folder or file name: not empty, not "." or "..", no separator, drive colon,
// wildcard or control character.
bool IsSafeName(std::string_view name);

// Names joined by single "\"; no leading or trailing "\", each part a safe name.
bool IsSafeSubPath(std::string_view path);

}  // namespace setup
