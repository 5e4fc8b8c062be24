#include "setup/desktop_entry.h"

#include <cstdlib>
#include <vector>

#include "platform/file/host_files.h"
#include "platform/text/cp1251.h"

namespace setup {

namespace host = platform::file::host;
using platform::text::Utf8From1251;

namespace {

// The escapes of a string value: backslash, newline, tab, return.
std::string EscapeValue(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Home() {
  const char* home = std::getenv("HOME");
  return home ? home : "";
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

}  // namespace

std::string QuoteExec(std::string_view host_path) {
  std::string quoted = "\"";
  for (char c : host_path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  // The Exec key is itself a string value, whose own escapes come on top.
  return EscapeValue(quoted);
}

std::string FormatDesktopEntry(const DesktopEntry& e) {
  std::string out = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  out += "Name=" + EscapeValue(Utf8From1251(e.name)) + "\n";
  // A comment equal to the name is refused by the validators as saying nothing.
  if (!e.comment.empty() && e.comment != e.name) out += "Comment=" + EscapeValue(Utf8From1251(e.comment)) + "\n";
  out += "Exec=" + std::string(e.document ? "xdg-open " : "") + QuoteExec(e.exec_path) + "\n";
  if (!e.work_dir.empty()) out += "Path=" + EscapeValue(e.work_dir) + "\n";
  out += "Terminal=false\n";
  return out;
}

std::string XdgDataHome() { return EnvOr("XDG_DATA_HOME", Home() + "/.local/share"); }
std::string XdgConfigHome() { return EnvOr("XDG_CONFIG_HOME", Home() + "/.config"); }

std::optional<std::string> XdgDesktopFolder() {
  if (const char* v = std::getenv("XDG_DESKTOP_DIR"); v && *v) return std::string(v);
  auto text = host::ReadAll(XdgConfigHome() + "/user-dirs.dirs");
  if (!text) return std::nullopt;
  std::string_view rest(text->data(), text->size());
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string line(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    const std::string key = "XDG_DESKTOP_DIR=";
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.compare(0, 5, "$HOME") == 0) value = Home() + value.substr(5);
    if (value.empty() || value[0] != '/') return std::nullopt;
    return value;
  }
  return std::nullopt;
}

std::string HostFileName(std::string_view name1251) {
  std::string utf8 = Utf8From1251(name1251);
  for (char& c : utf8) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
        c == '>' || c == '|')
      c = '_';
  }
  if (utf8.empty() || utf8 == "." || utf8 == "..") utf8 = "_";
  return utf8;
}

std::string HostFolderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

std::vector<std::string> MissingHostFolders(std::string_view folder) {
  std::vector<std::string> missing;
  for (std::string f(folder); !f.empty() && f != "/" && !host::Exists(f); f = HostFolderOf(f))
    missing.insert(missing.begin(), f);
  return missing;
}

bool WriteHostFile(const std::string& path, std::string_view content, bool executable) {
  for (const std::string& folder : MissingHostFolders(HostFolderOf(path))) host::CreateFolder(folder);
  return host::WriteAllAtomic(path, content.data(), content.size(), executable);
}

}  // namespace setup
