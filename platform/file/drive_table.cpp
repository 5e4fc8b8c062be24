// The drive table: a setting of ours, read once from its file (see DriveTableFile).
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/file/file_layer.h"
#include "platform/file/host_files.h"
#include "platform/file/path_mapping.h"
#include "platform/text/cp1251.h"

namespace platform::file {
namespace {

std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}

// Shared, so that a path looked up while the table is replaced keeps the one it began with.
std::shared_ptr<const DriveTable>& StoredTable() {
  static std::shared_ptr<const DriveTable> table;
  return table;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::optional<DriveType> TypeWord(std::string_view w) {
  std::string l(w);
  for (char& c : l) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (l == "auto") return DriveType::Unknown;
  if (l == "fixed") return DriveType::Fixed;
  if (l == "remote") return DriveType::Remote;
  if (l == "removable") return DriveType::Removable;
  if (l == "cdrom") return DriveType::CdRom;
  if (l == "ramdisk") return DriveType::RamDisk;
  return std::nullopt;
}

bool ValidPrefix(std::string_view p) {
  if (p.size() == 2 && p[1] == ':') {
    char c = p[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  // \\server\share: two non-empty names.
  if (p.size() < 5 || p[0] != '\\' || p[1] != '\\') return false;
  auto rest = p.substr(2);
  auto sep = rest.find('\\');
  if (sep == std::string_view::npos || sep == 0 || sep + 1 >= rest.size()) return false;
  return rest.find('\\', sep + 1) == std::string_view::npos;
}

DriveTable DefaultTable() { return {DriveMapping{"C:", "/", DriveType::Unknown}}; }

bool Absolute(const char* path) { return path && path[0] == '/'; }

bool SomethingAt(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

DriveTable LoadFromSetting() {
  const std::string file = DriveTableFile();
  if (file.empty()) return DefaultTable();
  const std::optional<std::vector<char>> bytes = host::ReadSetting(file);
  if (!bytes) {
    std::fprintf(stderr, "velan: drive table %s cannot be read; no drive is mapped\n", file.c_str());
    return {};
  }
  std::string error;
  auto table = ParseDriveTable(std::string_view(bytes->data(), bytes->size()), &error);
  if (!table) {
    std::fprintf(stderr, "velan: drive table %s: bad line \"%s\"; no drive is mapped\n", file.c_str(), error.c_str());
    return {};
  }
  return *table;
}

}  // namespace

std::string DriveTableFile() {
  if (const char* named = std::getenv("VELAN_DRIVES"); named && *named) return named;
  std::string user;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); Absolute(xdg)) {
    user = std::string(xdg) + "/velan/drives";
  } else if (const char* home = std::getenv("HOME"); Absolute(home)) {
    user = std::string(home) + "/.config/velan/drives";
  }
  if (!user.empty() && SomethingAt(user)) return user;
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  std::string_view list = dirs && *dirs ? dirs : "/etc/xdg";
  while (!list.empty()) {
    const size_t colon = list.find(':');
    const std::string_view dir = list.substr(0, colon);
    list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    if (dir.empty() || dir[0] != '/') continue;
    std::string system(dir);
    if (system.back() != '/') system += '/';
    system += "velan/drives";
    if (SomethingAt(system)) return system;
  }
  return {};
}

std::optional<DriveTable> ParseDriveTable(std::string_view text, std::string* error) {
  DriveTable table;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    auto fail = [&]() -> std::optional<DriveTable> {
      if (error) *error = std::string(line);
      return std::nullopt;
    };
    auto sp = line.find_first_of(" \t");
    if (sp == std::string_view::npos) return fail();
    std::string prefix = text::Cp1251FromUtf8(line.substr(0, sp));
    std::string_view rest = Trim(line.substr(sp));
    for (char& c : prefix) {
      if (c == '/') c = '\\';
    }
    if (!ValidPrefix(prefix)) return fail();
    bool unc = prefix[0] == '\\';
    if (!unc) prefix[0] = static_cast<char>(prefix[0] >= 'a' ? prefix[0] - 'a' + 'A' : prefix[0]);
    // A UNC path is a network path on Windows whatever serves it.
    DriveType type = unc ? DriveType::Remote : DriveType::Unknown;
    auto last = rest.find_last_of(" \t");
    if (last != std::string_view::npos) {
      if (auto t = TypeWord(rest.substr(last + 1))) {
        type = *t;
        rest = Trim(rest.substr(0, last));
      }
    }
    if (rest.empty() || rest.front() != '/') return fail();
    std::string folder(rest);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    for (const auto& m : table) {
      if (detail::Fold1251(m.prefix) == detail::Fold1251(prefix)) return fail();
    }
    table.push_back(DriveMapping{prefix, folder, type});
  }
  return table;
}

void SetDriveTable(DriveTable table) {
  auto stored = std::make_shared<const DriveTable>(std::move(table));
  std::lock_guard lock(TableMutex());
  StoredTable() = std::move(stored);
}

void ReloadDriveTable() {
  auto stored = std::make_shared<const DriveTable>(LoadFromSetting());
  std::lock_guard lock(TableMutex());
  StoredTable() = std::move(stored);
}

DriveTable CurrentDriveTable() { return *detail::Table(); }

namespace detail {

std::shared_ptr<const DriveTable> Table() {
  std::lock_guard lock(TableMutex());
  if (!StoredTable()) StoredTable() = std::make_shared<const DriveTable>(LoadFromSetting());
  return StoredTable();
}

}  // namespace detail

}  // namespace platform::file
