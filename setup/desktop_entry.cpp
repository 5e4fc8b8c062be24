/*
 * Produces the text of desktop entries, finds the user's desktop folder and writes files at host
 * paths. Text in 1251 is converted to UTF-8 before it is escaped or cleaned, while paths are taken
 * as UTF-8 already. The folder lookup tries the user's settings file first, then the environment,
 * then a default under the home folder. Writing first creates the folders missing above the file.
 */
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
  // A variable set to an empty string counts as unset and gives the fallback.
  return v && *v ? std::string(v) : fallback;
}

}  // namespace

std::string QuoteExec(std::string_view host_path) {
  std::string quoted = "\"";
  for (char c : host_path) {
    // Two layers of escaping meet here. A dollar sign becomes \$ in this loop and \\$ after
    // EscapeValue; a single backslash ends up as four.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    // Doubled because a single percent sign starts a field code in an Exec value.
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
  if (!e.icon.empty()) out += "Icon=" + EscapeValue(e.icon) + "\n";
  out += "Exec=" + std::string(e.document ? "xdg-open " : "") + QuoteExec(e.exec_path) + "\n";
  if (!e.work_dir.empty()) out += "Path=" + EscapeValue(e.work_dir) + "\n";
  out += "Terminal=false\n";
  return out;
}

std::string XdgDataHome() { return EnvOr("XDG_DATA_HOME", Home() + "/.local/share"); }
std::string XdgConfigHome() { return EnvOr("XDG_CONFIG_HOME", Home() + "/.config"); }

std::optional<std::string> UserDirsDesktop(std::string_view text, const std::string& home) {
  // As the user-dirs lookup reads it: XDG_DESKTOP_DIR="$HOME/..." or "/...",
  // with shell escapes; the last such line counts, any other is passed over.
  std::optional<std::string> found;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The rest is cut off before the line is examined, so each continue below moves on to the next
    // line and the loop ends even without a final newline.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    auto skip_blanks = [&line] {
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skip_blanks();
    if (!line.starts_with("XDG_DESKTOP_DIR")) continue;
    line.remove_prefix(15);
    skip_blanks();
    if (!line.starts_with('=')) continue;
    line.remove_prefix(1);
    skip_blanks();
    if (!line.starts_with('"')) continue;
    line.remove_prefix(1);
    // The last quote on the line closes the value, so escaped quotes inside it do not end it
    // early.
    const size_t close = line.rfind('"');
    if (close == std::string_view::npos) continue;
    line = line.substr(0, close);
    std::string value;
    if (line.starts_with("$HOME")) {
      // With no home to put in its place, the line is passed over and an earlier match stands.
      if (home.empty()) continue;
      value = home;
      line.remove_prefix(5);
    } else if (!line.starts_with('/')) {
      continue;
    }
    for (size_t i = 0; i < line.size(); ++i) {
      // Drops the backslash and takes the next character literally, so \$ gives $. A lone
      // backslash at the end is kept.
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      value += line[i];
    }
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    found = value;
  }
  return found;
}

std::optional<std::string> XdgDesktopFolder() {
  const char* home_env = std::getenv("HOME");
  // A relative HOME is treated as missing, since a folder built on it would depend on the current
  // directory.
  const std::string home = home_env && *home_env == '/' ? home_env : "";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if ((config && *config == '/') || !home.empty()) {
    if (auto text = host::ReadSetting(XdgConfigHome() + "/user-dirs.dirs"))
      if (auto folder = UserDirsDesktop(std::string_view(text->data(), text->size()), home)) return folder;
  }
  if (const char* v = std::getenv("XDG_DESKTOP_DIR"); v && *v == '/') return std::string(v);
  if (home.empty()) return std::nullopt;
  return home + "/Desktop";
}

std::string HostFileName(std::string_view name1251) {
  std::string utf8 = Utf8From1251(name1251);
  for (char& c : utf8) {
    // Where char is signed, bytes of multi-byte characters are negative and would pass for control
    // characters without this cast.
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
        c == '>' || c == '|')
      c = '_';
  }
  // These names are empty or mean a folder itself, so none of them can name a file.
  if (utf8.empty() || utf8 == "." || utf8 == "..") utf8 = "_";
  return utf8;
}

std::string HostFolderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  // For a path directly under the root the slash itself is kept: "/a" gives "/", not an empty
  // string.
  return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

std::vector<std::string> MissingHostFolders(std::string_view folder) {
  std::vector<std::string> missing;
  // Climbs until a folder exists, putting each parent in front. If only "/a" exists, "/a/b/c"
  // gives "/a/b" and then "/a/b/c", the order in which they can be created.
  for (std::string f(folder); !f.empty() && f != "/" && !host::Exists(f); f = HostFolderOf(f))
    missing.insert(missing.begin(), f);
  return missing;
}

bool WriteHostFile(const std::string& path, std::string_view content, bool executable) {
  for (const std::string& folder : MissingHostFolders(HostFolderOf(path))) host::CreateFolder(folder);
  return host::WriteAllAtomic(path, content.data(), content.size(), executable);
}

}  // namespace setup
