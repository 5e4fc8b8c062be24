#pragma once
// freedesktop.org desktop entries on the host: the desktop folder from the
// user's XDG directories, the menu folders, and entry files. Host paths are
// UTF-8; the installer's texts are converted here, at the edge.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

struct DesktopEntry {
  std::string name;       // 1251
  std::string comment;    // 1251
  std::string exec_path;  // host path of the program, UTF-8
  std::string work_dir;   // host path, UTF-8; empty for none
  std::string icon;       // host path of a PNG or an icon theme's name, UTF-8; empty for none
  bool document = false;  // exec_path is a document, opened by the desktop's opener
};

// The text of a .desktop file: an Application entry (the type that menus
// show) with Name, Comment when it says more than the name, Icon, a quoted
// Exec ("xdg-open" and the path for a document) and Path, escaped as the
// format requires.
std::string FormatDesktopEntry(const DesktopEntry& entry);

// The Exec value for one program path: quoted, with the characters that the
// format reserves escaped.
std::string QuoteExec(std::string_view host_path);

// The user's desktop folder as the desktops find it: the XDG_DESKTOP_DIR line
// of user-dirs.dirs in the XDG config folder, else $XDG_DESKTOP_DIR, else
// $HOME/Desktop; nothing without a home folder.
std::optional<std::string> XdgDesktopFolder();
// The desktop folder that a user-dirs.dirs text names, "$HOME" standing for
// home; nothing when no line names one.
std::optional<std::string> UserDirsDesktop(std::string_view text, const std::string& home);
std::string XdgDataHome();
std::string XdgConfigHome();

// A file name for a 1251 name: UTF-8, with separators and control characters
// replaced by "_".
std::string HostFileName(std::string_view name1251);

// Writes one of the desktop's files at a host path: the whole content, with
// the run bits when executable; false when it is not written.
using HostWriter = std::function<bool(const std::string& path, std::string_view content, bool executable)>;

// The folder of a host path ("/a/b" for "/a/b/c").
std::string HostFolderOf(std::string_view path);
// The folders of a host path that are not there, the outermost first.
std::vector<std::string> MissingHostFolders(std::string_view folder);

// The writer outside an installation: the missing folders are made and the
// file is replaced whole (a planted link is replaced, never followed).
bool WriteHostFile(const std::string& path, std::string_view content, bool executable);

}  // namespace setup
