// Find-first/next: the matching names of one folder are collected at the first
// call and handed out in name order, so a listing does not depend on the file
// system's order.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/file/file_layer.h"
#include "platform/file/path_mapping.h"
#include "platform/text/cp1251.h"

namespace platform::file {
namespace {

// Windows wildcards over case-folded names: "*" any run, "?" one character.
bool Matches(std::u32string_view pattern, std::u32string_view name) {
  size_t p = 0, n = 0, star = std::u32string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      star = p++;
      resume = n;
    } else if (star != std::u32string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

}  // namespace

// The names are taken at the first call; what each one is, at the call that
// hands it out (a caller that wants the first match only looks at one file).
struct Finder::Impl {
  std::string folder;  // ends in "/"
  std::vector<std::string> names;
  size_t next = 0;
};

Finder::Finder(std::string_view pattern) : impl_(std::make_unique<Impl>()) {
  auto sep = pattern.find_last_of("\\/");
  std::string_view last = sep == std::string_view::npos ? pattern : pattern.substr(sep + 1);
  if (last.find_first_of("*?") == std::string_view::npos) last = detail::WindowsName(last);
  if (last.empty() || last == "." || last == "..") return;
  auto mapped = detail::Map(pattern, true);
  if (!mapped) return;
  auto slash = mapped->host.rfind('/');
  std::string folder = mapped->host.substr(0, slash == 0 ? 1 : slash);
  // "*.*" is every name, with or without a dot, as on Windows.
  std::u32string key = last == "*.*" ? U"*" : detail::Fold1251(last);

  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string>& names = impl_->names;
  std::u32string folded;
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    detail::FoldUtf8Into(name, folded);
    if (Matches(key, folded)) names.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  if (folder.back() != '/') folder += '/';
  impl_->folder = std::move(folder);
}

Finder::~Finder() = default;

std::optional<FindData> Finder::Next() {
  while (impl_->next < impl_->names.size()) {
    const std::string& name = impl_->names[impl_->next++];
    const std::string host = impl_->folder + name;
    struct stat st;
    if (::stat(host.c_str(), &st) != 0 && ::lstat(host.c_str(), &st) != 0) continue;
    FindData d;
    d.name = text::Cp1251FromUtf8(name);
    d.is_folder = S_ISDIR(st.st_mode);
    d.size = d.is_folder ? 0 : static_cast<int64_t>(st.st_size);
    d.last_write = st.st_mtime;
    return d;
  }
  return std::nullopt;
}

}  // namespace platform::file
