// Windows-style paths onto the host. Course files authored on Windows name their
// files in any case, so each component is looked up on disk without regard to case,
// an exact match first.
#include "platform/file/path_mapping.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unicode/uchar.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/text/cp1251.h"

namespace platform::file {
namespace detail {
namespace {

// Host paths outside every drive of the table still get a Windows form through
// this last-resort share.
const DriveMapping kHostRoot{"\\\\host\\root", "/", DriveType::Unknown};

char32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char lead = static_cast<unsigned char>(s[i]);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xDC00 + lead;  // a stray byte stays distinct from every character
  }
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xDC00 + lead;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  return cp;
}

char32_t FoldedCodePoint(std::string_view s, size_t& i) {
  const char32_t cp = NextCodePoint(s, i);
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + ('a' - 'A') : cp;
  return cp >= 0xDC00 && cp <= 0xDCFF ? cp : static_cast<char32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT));
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Characters that no Windows file name may hold.
bool ForbiddenIn(std::string_view name, bool wildcards) {
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == ':' || c == '"' || c == '<' || c == '>' || c == '|') return true;
    if (!wildcards && (c == '*' || c == '?')) return true;
  }
  return false;
}

bool IsFolderOnHost(const std::string& host) {
  struct stat st;
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Join(const std::string& folder, std::string_view name) {
  std::string out = folder;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

// The name in folder that equals want (UTF-8) without regard to case: the exact
// name when present, else the first such name in byte order; nothing when absent.
std::optional<std::string> FindOnDisk(const std::string& folder, const std::string& want) {
  struct stat st;
  std::string exact = Join(folder, want);
  if (::lstat(exact.c_str(), &st) == 0) return want;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::u32string key = FoldUtf8(want);
  std::optional<std::string> best;
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!FoldsTo(name, key)) continue;
    if (!best || name < *best) best = std::string(name);
  }
  ::closedir(dir);
  return best;
}

std::optional<std::string> HostCwd() {
  std::vector<char> buf(4096);
  if (!::getcwd(buf.data(), buf.size())) return std::nullopt;
  return std::string(buf.data());
}

// Lexically clean absolute host path: no ".", "..", or doubled "/".
std::string CleanHost(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    auto sep = path.find('/');
    auto part = path.substr(0, sep);
    path = sep == std::string_view::npos ? std::string_view{} : path.substr(sep + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (auto p : parts) {
    out += '/';
    out += p;
  }
  return out.empty() ? "/" : out;
}

bool HostUnder(const std::string& path, const std::string& folder) {
  if (folder == "/") return true;
  return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

}  // namespace

std::string_view WindowsName(std::string_view name) {
  if (name == "." || name == "..") return name;
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
  return name;
}

std::u32string FoldUtf8(std::string_view utf8) {
  std::u32string out;
  FoldUtf8Into(utf8, out);
  return out;
}

void FoldUtf8Into(std::string_view utf8, std::u32string& out) {
  out.clear();
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) out += FoldedCodePoint(utf8, i);
}

bool FoldsTo(std::string_view utf8, std::u32string_view folded) {
  size_t at = 0;
  for (size_t i = 0; i < utf8.size(); ++at) {
    if (at == folded.size() || FoldedCodePoint(utf8, i) != folded[at]) return false;
  }
  return at == folded.size();
}

std::u32string Fold1251(std::string_view text1251) {
  std::u32string out;
  out.reserve(text1251.size());
  for (char c : text1251) {
    out += static_cast<char32_t>(
        u_foldCase(static_cast<UChar32>(text::CodePointOf1251(static_cast<unsigned char>(c))), U_FOLD_CASE_DEFAULT));
  }
  return out;
}

std::optional<MappedPath> Map(std::string_view path, bool wildcards_in_last) {
  std::string full;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    full = path;
  } else if (path.size() >= 2 && path[1] == ':') {
    full = path;
  } else {
    // Relative to the current folder, or to its drive's root with a leading "\".
    std::string cwd = CurrentFolder();
    if (cwd.empty()) return std::nullopt;
    if (!path.empty() && IsSeparator(path[0])) {
      auto root_end = cwd[0] == '\\' ? cwd.find('\\', cwd.find('\\', 2) + 1) : 2;
      full = cwd.substr(0, root_end == std::string::npos ? cwd.size() : root_end);
      full += path;
    } else {
      full = cwd;
      full += '\\';
      full += path;
    }
  }
  for (char& c : full) {
    if (c == '/') c = '\\';
  }

  // The drive: "X:" or "\\server\share".
  std::string_view rest;
  std::optional<DriveMapping> drive;
  const std::shared_ptr<const DriveTable> table_in_use = Table();
  const DriveTable& table = *table_in_use;
  if (full[0] == '\\') {
    auto server_end = full.find('\\', 2);
    if (server_end == std::string::npos || server_end == 2) return std::nullopt;
    auto share_end = full.find('\\', server_end + 1);
    std::string prefix = full.substr(0, share_end);
    if (share_end == server_end + 1) return std::nullopt;
    std::u32string key = Fold1251(prefix);
    for (const auto& m : table) {
      if (m.prefix[0] == '\\' && Fold1251(m.prefix) == key) drive = m;
    }
    if (!drive && Fold1251(kHostRoot.prefix) == key) drive = kHostRoot;
    rest = share_end == std::string::npos ? std::string_view{} : std::string_view(full).substr(share_end);
  } else {
    char letter = full[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    for (const auto& m : table) {
      if (m.prefix.size() == 2 && m.prefix[0] == letter) drive = m;
    }
    rest = std::string_view(full).substr(2);
  }
  if (!drive) return std::nullopt;

  std::vector<std::string_view> parts;
  while (!rest.empty()) {
    auto sep = rest.find('\\');
    auto part = rest.substr(0, sep);
    rest = sep == std::string_view::npos ? std::string_view{} : rest.substr(sep + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return std::nullopt;  // above the drive root
      parts.pop_back();
      continue;
    }
    // A find pattern is matched as written.
    if (!(wildcards_in_last && rest.empty())) {
      part = WindowsName(part);
      // Only dots and blanks ("...", ". ", ".. "): no name, and no folder that
      // it could safely stand for.
      if (part.empty()) return std::nullopt;
    }
    parts.push_back(part);
  }

  MappedPath out{drive->host_folder, *drive};
  std::vector<std::string> names;
  names.reserve(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    if (ForbiddenIn(parts[i], wildcards_in_last && i + 1 == parts.size())) return std::nullopt;
    names.push_back(text::Utf8From1251(parts[i]));
  }
  // Every name is looked for on disk but a last one with wildcards.
  const size_t looked = wildcards_in_last && !names.empty() ? names.size() - 1 : names.size();
  // Most paths name what is there in its own case, or a new name in a folder
  // that is: one look at the whole path, then at its folder, spares a look at
  // every part of it.
  size_t exact = 0;
  if (looked > 0) {
    std::string folder = out.host;
    for (size_t i = 0; i + 1 < looked; ++i) folder = Join(folder, names[i]);
    struct stat st;
    if (::lstat(Join(folder, names[looked - 1]).c_str(), &st) == 0) exact = looked;
    else if (looked > 1 && ::lstat(folder.c_str(), &st) == 0) exact = looked - 1;
  }
  bool on_disk = true;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i >= exact && i < looked && on_disk) {
      if (auto found = FindOnDisk(out.host, names[i])) {
        names[i] = *found;
      } else {
        on_disk = false;
      }
    }
    out.host = Join(out.host, names[i]);
  }
  return out;
}

}  // namespace detail

std::optional<std::string> TrimmedNames(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  size_t at = 0;
  if (path.size() >= 2 && detail::IsSeparator(path[0]) && detail::IsSeparator(path[1])) {
    // "\\server\share" stays as it is.
    at = 2;
    for (int names = 0; names < 2 && at < path.size(); ++names) {
      while (at < path.size() && !detail::IsSeparator(path[at])) ++at;
      if (names == 0 && at < path.size()) ++at;
    }
  } else if (path.size() >= 2 && path[1] == ':') {
    at = 2;
  }
  out.append(path.substr(0, at));
  while (at < path.size()) {
    if (detail::IsSeparator(path[at])) {
      out += path[at++];
      continue;
    }
    size_t end = at;
    while (end < path.size() && !detail::IsSeparator(path[end])) ++end;
    const std::string_view name = detail::WindowsName(path.substr(at, end - at));
    if (name.empty()) return std::nullopt;
    out.append(name);
    at = end;
  }
  return out;
}

std::string HostPath(std::string_view path) {
  auto m = detail::Map(path);
  return m ? m->host : std::string{};
}

std::string WindowsPathOf(std::string_view host_path) {
  std::string host;
  if (host_path.empty() || host_path[0] != '/') {
    auto cwd = detail::HostCwd();
    if (!cwd) return {};
    host = detail::CleanHost(*cwd + "/" + std::string(host_path));
  } else {
    host = detail::CleanHost(host_path);
  }
  // The drive whose folder holds the path most closely; letters before shares.
  const DriveMapping* best = nullptr;
  const std::shared_ptr<const DriveTable> table = detail::Table();
  for (const auto& m : *table) {
    if (!detail::HostUnder(host, m.host_folder)) continue;
    if (!best || m.host_folder.size() > best->host_folder.size() ||
        (m.host_folder.size() == best->host_folder.size() && best->prefix[0] == '\\' && m.prefix[0] != '\\')) {
      best = &m;
    }
  }
  if (!best) best = &detail::kHostRoot;
  std::string out = best->prefix;
  std::string_view tail = std::string_view(host).substr(best->host_folder == "/" ? 0 : best->host_folder.size());
  std::string rel = text::Cp1251FromUtf8(tail);
  for (char& c : rel) {
    if (c == '/') c = '\\';
  }
  if (rel.empty()) rel = "\\";
  return out + rel;
}

std::string CurrentFolder() {
  auto cwd = detail::HostCwd();
  return cwd ? WindowsPathOf(*cwd) : std::string{};
}

bool SetCurrentFolder(std::string_view path) {
  auto m = detail::Map(path);
  return m && detail::IsFolderOnHost(m->host) && ::chdir(m->host.c_str()) == 0;
}

}  // namespace platform::file
