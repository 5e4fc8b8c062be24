/*
 * Builds the .desktop entry for the program of the chosen mode and writes it into the desktop
 * folder through the caller's writer. The entry names the host paths of the program and its
 * folder.
 */
#include "setup/desktop_link.h"

#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "setup/desktop_entry.h"
#include "setup/desktop_icon.h"

namespace setup {

using namespace platform::text::literals;

std::string DesktopFolder(const InstallState& s) {
  if (auto xdg = XdgDesktopFolder()) return *xdg;
  return platform::file::HostPath(s.windows_folder + "Рабочий стол"_cp1251);
}

std::string CreateDesktopLink(const InstallState& s, const HostWriter& write) {
  std::string name = s.courses_mode ? std::string("Велан"_cp1251) : std::string("Модуль преподавателя"_cp1251);
  const std::string& program = s.courses_mode ? s.program_file : s.teacher_program_file;
  DesktopEntry entry;
  entry.name = name;
  entry.comment = name;
  entry.exec_path = platform::file::HostPath(s.target_folder + "\\" + program);
  entry.work_dir = platform::file::HostPath(s.target_folder);
  // Looks on the disk, so the icon must be written before this call; otherwise the entry gets an
  // empty icon.
  entry.icon = IconOfProgram(entry.exec_path);
  std::string path = DesktopFolder(s) + "/" + HostFileName(name) + ".desktop";
  if (!write(path, FormatDesktopEntry(entry), true)) return {};
  return path;
}

}  // namespace setup
