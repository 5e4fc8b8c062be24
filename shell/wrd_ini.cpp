/*
 * Takes the workplace folder from the first line of wrd.ini and puts every failure on that way
 * into words for the user. Start-up calls ReadWrdIni first and ends with WrdIniRefusalText if it
 * yields nothing. Otherwise WorkplaceFolderOnDrive decides whether vls.ini is worth opening, and
 * UnreachedWorkplaceReason explains a failed attempt from the file's raw text, the folder and the
 * failure of the open.
 */
#include "shell/wrd_ini.h"

#include <algorithm>

#include "common/case_1251.h"
#include "common/open_failure.h"
#include "common/velan_config.h"
#include "platform/file/host_files.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "platform/text/utf8_check.h"

using namespace platform::text::literals;
namespace file = platform::file;

// Returns nullopt only when the file cannot be opened, read or held in the buffer. An empty first
// line gives an empty folder instead, which lets start-up go on in local mode rather than refuse.
// text_out is filled only after a successful read.
std::optional<std::string> ReadWrdIni(std::string_view path, std::string* text_out, WrdIniFailure* why) {
  if (why) *why = WrdIniFailure::None;
  auto f = file::File::Open(path, file::Access::Read, file::Share::DenyNone, file::Disposition::OpenExisting);
  if (!f) {
    const file::Failure failure = file::LastFailure();
    if (why)
      *why = failure == file::Failure::Missing ? WrdIniFailure::Missing
             : failure == file::Failure::InUse ? WrdIniFailure::InUse
                                               : WrdIniFailure::Unreadable;
    return std::nullopt;
  }
  char buffer[kConfigFileLimit];
  int64_t n = f->Read(buffer, sizeof buffer);
  // A full buffer counts as too long, since the file may go on beyond it; the longest accepted
  // file is therefore kConfigFileLimit - 1 bytes, the figure WrdIniRefusalText names.
  if (n < 0 || n >= static_cast<int64_t>(sizeof buffer)) {
    if (why) *why = n < 0 ? WrdIniFailure::Unreadable : WrdIniFailure::TooLarge;
    return std::nullopt;
  }
  std::string_view text(buffer, static_cast<size_t>(n));
  if (text_out) *text_out = text;
  size_t end = text.find("\r\n");
  if (end == std::string_view::npos) end = text.find('\n');
  // A folder written without its final "\" is still that folder: every file
  // name is joined to it without a separator of its own.
  std::string folder(text.substr(0, end));
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

namespace {

// The backslash after the colon is required: "S:\NET\" passes, while "S:NET\" depends on a current
// folder and does not.
bool DrivePrefix(std::string_view folder) {
  return folder.size() >= 3 && folder[1] == ':' && folder[2] == '\\' &&
         ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z'));
}

bool SharePrefix(std::string_view folder) { return folder.size() > 2 && folder.substr(0, 2) == "\\\\"; }

// The drive of an absolute folder: "S:" or "\\server\share".
std::string DriveOf(std::string_view folder) {
  // Expects a folder that passed DrivePrefix or SharePrefix. "S:\NET\" gives "S:", and
  // "\\srv\share\W1\" is cut at the second separator after the leading pair, giving "\\srv\share";
  // a share without those separators comes back whole.
  if (!SharePrefix(folder)) return std::string(folder.substr(0, 2));
  const size_t server_end = folder.find('\\', 2);
  if (server_end == std::string_view::npos) return std::string(folder);
  return std::string(folder.substr(0, folder.find('\\', server_end + 1)));
}

std::string HostText(std::string_view utf8) { return platform::text::Cp1251FromUtf8(utf8); }

// Why no drive of the table holds folder's drive.
std::string NoDriveReason(const std::string& drive) {
  // A refused table is reported before a missing one or a missing entry, because it leaves no
  // drive connected at all.
  if (std::optional<file::DriveTableFault> fault = file::DriveTableProblem())
    return "ни один диск не подключён: таблица дисков "_cp1251 + HostText(fault->file) + " не принята"_cp1251;
  const std::string table = file::DriveTableFile();
  if (table.empty())
    return "диска "_cp1251 + drive + " нет: таблица дисков не найдена, и диск C: — корневая папка компьютера"_cp1251;
  return "диска "_cp1251 + drive + " нет в таблице дисков "_cp1251 + HostText(table);
}

}  // namespace

bool WorkplaceFolderOnDrive(std::string_view folder) {
  if (!DrivePrefix(folder) && !SharePrefix(folder)) return false;
  // An empty host path means that the folder maps to nothing on this computer, so start-up does
  // not try to open vls.ini there.
  return !file::HostPath(folder).empty();
}

// The checks run from the text of the line outwards to the drive, the folder and at last vls.ini,
// and the first that fails gives the answer. Each relies on those before it, so their order
// matters: front() and back() need a line that is not empty, and folder[0] needs a drive or share
// prefix.
std::string UnreachedWorkplaceReason(std::string_view text, std::string_view folder, file::Failure probe) {
  // Checked first because the mark would stand before the drive letter, and the folder would be
  // reported as not being a full path.
  if (text.starts_with("\xEF\xBB\xBF"))
    return "в начале файла метка UTF-8; сохраните его в кодировке Windows-1251"_cp1251;
  if (text.empty()) return "файл пуст; в первой строке должна быть папка рабочего места"_cp1251;
  std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  if (line.empty()) return "первая строка пуста; в ней должна быть папка рабочего места"_cp1251;
  if (line.front() == ' ' || line.front() == '\t') return "в начале строки пробел или табуляция"_cp1251;
  // ReadWrdIni keeps such a blank and adds the separator after it: "S:\W1 " becomes "S:\W1 \",
  // another folder.
  if (line.back() == ' ' || line.back() == '\t') return "в конце строки пробел или табуляция"_cp1251;
  // A Russian folder name saved by an editor in UTF-8 names no folder of 1251.
  if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
      platform::text::IsUtf8(line))
    return "текст в кодировке UTF-8; сохраните файл в кодировке Windows-1251"_cp1251;
  const std::string shown(folder);
  if (!DrivePrefix(folder) && !SharePrefix(folder))
    return "папка "_cp1251 + shown + " — не полный путь; нужна папка с диском, например S:\\NET\\CLASS1\\W1\\"_cp1251;
  const std::string drive = DriveOf(folder);
  std::optional<file::DriveLine> line_of = file::DriveLineOf(folder);
  // The loop below matches only two-character prefixes such as "S:", so a share is let through
  // here and judged by its table line further down. The letter is raised to upper case first, so
  // "s:" finds "S:".
  bool on_table = SharePrefix(folder);
  const char letter = case1251::Upper(folder[0]);
  for (const file::DriveMapping& m : file::CurrentDriveTable()) on_table |= m.prefix.size() == 2 && m.prefix[0] == letter;
  if (!on_table) return NoDriveReason(std::string(1, letter) + ":");
  // The drive letter is known by now, so a path that still has no host form is itself at fault,
  // except for a share that no table line covers.
  if (file::HostPath(folder).empty()) {
    if (SharePrefix(folder) && !line_of) return NoDriveReason(drive);
    return "путь "_cp1251 + shown + " не годится: в нём знак, запрещённый в именах, или «..» выше корня диска"_cp1251;
  }
  // Tells a drive whose own host folder is gone, which is put right in the drive table, from a
  // folder missing on a working drive.
  if (line_of && !file::host::IsFolder(line_of->host_folder))
    return "папки "_cp1251 + HostText(line_of->host_folder) + " диска "_cp1251 + line_of->prefix + " нет (таблица дисков "_cp1251 +
           HostText(line_of->file) + ", строка "_cp1251 + std::to_string(line_of->line) + ")";
  if (!file::IsFolder(folder)) return "папки "_cp1251 + shown + " нет"_cp1251;
  // Only a folder that exists gets this far, so the fault lies with vls.ini. The Missing that
  // start-up passes when it never tried the open does not arrive here: such a folder has been
  // answered above.
  switch (probe) {
    case file::Failure::Missing: return "в папке "_cp1251 + shown + " нет файла vls.ini"_cp1251;
    case file::Failure::InUse: return "файл "_cp1251 + shown + "vls.ini занят другой программой"_cp1251;
    case file::Failure::Denied:
      return "файл "_cp1251 + shown + "vls.ini: "_cp1251 +
             OpenFailureReason(shown + "vls.ini", file::Access::ReadWrite, probe);
    default: return "файл "_cp1251 + shown + "vls.ini не открыт"_cp1251;
  }
}

std::string WrdIniRefusalText(std::string_view path, WrdIniFailure why) {
  const std::string not_found = "Файл инициализации не найден.\r\nПереустановите Велан на этом компьютере\r\n"_cp1251;
  // An empty path is how start-up says that there is no Windows folder, so there is no place
  // searched to name.
  if (path.empty()) return not_found + "Папка Windows не найдена и не создана"_cp1251;
  std::string where(path);
  const std::string host = file::HostPath(path);
  // Shows the host's own path beside the Windows one, so that the file can be found from outside
  // the program.
  if (!host.empty()) where += " (" + HostText(host) + ")";
  switch (why) {
    case WrdIniFailure::TooLarge:
      return "Неверный файл инициализации wrd.ini\r\n"_cp1251 + where + ": файл длиннее "_cp1251 +
             std::to_string(kConfigFileLimit - 1) + " байт"_cp1251;
    case WrdIniFailure::Unreadable:
    case WrdIniFailure::InUse:
      // Unreadable stands for a refused open as well as a failed read; both are worded as Denied.
      return "Нет доступа к файлу инициализации wrd.ini\r\n"_cp1251 + where + ": " +
             OpenFailureReason(path, file::Access::Read,
                               why == WrdIniFailure::InUse ? file::Failure::InUse : file::Failure::Denied);
    default: return not_found + "Искали: "_cp1251 + where;
  }
}
