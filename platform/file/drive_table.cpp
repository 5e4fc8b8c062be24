// The drive table: a setting of ours, read once from its file (see DriveTableFile).
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file/file_layer.h"
#include "platform/file/host_files.h"
#include "platform/file/path_mapping.h"
#include "platform/text/cp1251.h"
#include "platform/text/utf8_check.h"

namespace platform::file {
namespace {

// One lock guards both the table and its origin. It is not recursive, and Table() holds it while
// LoadFromSetting runs, so nothing on the loading path may call Table() again.
std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}

// Where the table in use came from: its file, the line of each drive, and
// why the file was refused.
struct TableOrigin {
  // Empty when no file was found and the default table is in use.
  std::string file;
  // Runs parallel to the table, entry i for drive i. It is empty for the default table and for a
  // refused file.
  std::vector<int> lines;
  std::optional<DriveTableFault> fault;
};

// Shared, so that a path looked up while the table is replaced keeps the one it began with.
std::shared_ptr<const DriveTable>& StoredTable() {
  static std::shared_ptr<const DriveTable> table;
  return table;
}

// Null before the first load, and again after SetDriveTable, whose table has no file behind it.
std::shared_ptr<const TableOrigin>& StoredOrigin() {
  static std::shared_ptr<const TableOrigin> origin;
  return origin;
}

// Returns a view into the caller's text. Dropping '\r' as well lets lines that end in CR LF parse
// like the others.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Must hold the same lower-case words as TypeWord, for MisspeltType measures against this list.
constexpr const char* kTypeWords[] = {"auto", "fixed", "remote", "removable", "cdrom", "ramdisk"};

std::string LowerAscii(std::string_view w) {
  std::string l(w);
  for (char& c : l) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return l;
}

// "auto" gives Unknown, which is a valid answer; nullopt means that the word is no type at all.
std::optional<DriveType> TypeWord(std::string_view w) {
  const std::string l = LowerAscii(w);
  if (l == "auto") return DriveType::Unknown;
  if (l == "fixed") return DriveType::Fixed;
  if (l == "remote") return DriveType::Remote;
  if (l == "removable") return DriveType::Removable;
  if (l == "cdrom") return DriveType::CdRom;
  if (l == "ramdisk") return DriveType::RamDisk;
  return std::nullopt;
}

// Edits (a letter changed, added, dropped, or two swapped) from a to b.
size_t Edits(std::string_view a, std::string_view b) {
  // d[i][j] is the number of edits between the first i letters of a and the first j of b, so each
  // cell needs only cells filled before it.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Two swapped neighbours cost one edit, not two: for "fxied" and "fixed" the cell d[3][3]
      // becomes d[1][1] + 1 = 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// A word a type was meant by: Latin letters a slip of one letter (two in a
// long word) away from a type's.
bool MisspeltType(std::string_view w) {
  // The bounds lose no match: "auto" with a letter dropped has 3, "removable" with two added has
  // 11. They also keep the edit table small.
  if (w.size() < 3 || w.size() > 12) return false;
  for (char c : w)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
  // The hyphen is let through above for forms such as "cd-rom", one edit away from "cdrom".
  const std::string l = LowerAscii(w);
  for (const char* type : kTypeWords) {
    const std::string_view t = type;
    // Two edits are allowed for remote, removable and ramdisk, one for auto, fixed and cdrom. An
    // exact word passes too, so the caller asks TypeWord first.
    if (Edits(l, t) <= (t.size() > 5 ? 2u : 1u)) return true;
  }
  return false;
}

// Expects backslashes, so the parser turns '/' round before calling.
bool ValidPrefix(std::string_view p) {
  if (p.size() == 2 && p[1] == ':') {
    char c = p[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  // \\server\share: two non-empty names.
  if (p.size() < 5 || p[0] != '\\' || p[1] != '\\') return false;
  // For \\srv\docs the rest is srv\docs with the separator at 3. A further backslash, even a final
  // one, is refused, since a prefix ends with the share's name.
  auto rest = p.substr(2);
  auto sep = rest.find('\\');
  if (sep == std::string_view::npos || sep == 0 || sep + 1 >= rest.size()) return false;
  return rest.find('\\', sep + 1) == std::string_view::npos;
}

// Text of the file's own (UTF-8) for a reason in 1251.
std::string Quoted(std::string_view utf8) {
  using namespace text::literals;
  return "«"_cp1251 + text::Cp1251FromUtf8(utf8) + "»"_cp1251;
}

// Used only when there is no table file; a refused file gives an empty table instead, not this
// one.
DriveTable DefaultTable() { return {DriveMapping{"C:", "/", DriveType::Unknown}}; }

bool Absolute(const char* path) { return path && path[0] == '/'; }

// Anything that stat reaches counts, a folder too. Links are followed, so one that leads nowhere
// counts as nothing.
bool SomethingAt(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The box's words: every program of the system reads the same table.
std::string ReasonOnStderr(const DriveTableFault& fault) {
  using namespace text::literals;
  // The line is built in UTF-8: the file's name is UTF-8 already, while the reason is 1251 and has
  // to be converted.
  std::string out = "velan: " + text::Utf8From1251("таблица дисков "_cp1251) + fault.file;
  if (fault.line > 0) out += text::Utf8From1251(", строка "_cp1251) + std::to_string(fault.line);
  return out + text::Utf8From1251(": " + fault.reason + "; ни один диск не подключён"_cp1251) + "\n";
}

// Ends in one of three ways: no file gives the default table, a file that cannot be read or parsed
// gives an empty table with a fault, a good file gives its drives with their lines.
std::pair<DriveTable, TableOrigin> LoadFromSetting() {
  using namespace text::literals;
  TableOrigin origin;
  origin.file = DriveTableFile();
  if (origin.file.empty()) return {DefaultTable(), std::move(origin)};
  const std::optional<std::vector<char>> bytes = host::ReadSetting(origin.file);
  if (!bytes) {
    origin.fault = DriveTableFault{origin.file, 0,
                                   SomethingAt(origin.file) ? "это не обычный файл, или он не читается"_cp1251
                                                            : "файла нет"_cp1251};
    std::fputs(ReasonOnStderr(*origin.fault).c_str(), stderr);
    return {{}, std::move(origin)};
  }
  DriveTableFault fault;
  auto table = ParseDriveTable(std::string_view(bytes->data(), bytes->size()), nullptr, &fault, &origin.lines);
  if (!table) {
    // The parser sees only text and leaves the file's name empty, so it is filled in here before
    // the fault is kept and printed.
    fault.file = origin.file;
    origin.fault = fault;
    origin.lines.clear();
    std::fputs(ReasonOnStderr(fault).c_str(), stderr);
    return {{}, std::move(origin)};
  }
  return {*table, std::move(origin)};
}

void Store(std::shared_ptr<const DriveTable> table, std::shared_ptr<const TableOrigin> origin) {
  // Both pointers change under one lock, so a reader does not pair the drives of one table with
  // the lines of another.
  std::lock_guard lock(TableMutex());
  StoredTable() = std::move(table);
  StoredOrigin() = std::move(origin);
}

// The table and where it came from, taken together.
std::pair<std::shared_ptr<const DriveTable>, std::shared_ptr<const TableOrigin>> TableAndOrigin() {
  // Called for its loading only, and before the lock, since it takes the same mutex itself. The
  // table is then read again beside its origin, because another thread may have replaced it in
  // between.
  detail::Table();
  std::lock_guard lock(TableMutex());
  return {StoredTable(), StoredOrigin()};
}

}  // namespace

std::string DriveTableFile() {
  // Returned without looking whether it exists, so that a wrong name is reported as a fault and
  // does not quietly fall back to another table.
  if (const char* named = std::getenv("VELAN_DRIVES"); named && *named) return named;
  std::string user;
  // An absolute XDG_CONFIG_HOME rules out HOME even when it holds no table; a relative one is
  // ignored.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); Absolute(xdg)) {
    user = std::string(xdg) + "/velan/drives";
  } else if (const char* home = std::getenv("HOME"); Absolute(home)) {
    user = std::string(home) + "/.config/velan/drives";
  }
  if (!user.empty() && SomethingAt(user)) return user;
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  std::string_view list = dirs && *dirs ? dirs : "/etc/xdg";
  // Takes one folder a turn: "/a::b:/c" tries /a, skips the empty and the relative entry, then
  // tries /c.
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

// One bad line refuses the whole text. error and fault are written only on failure, lines only on
// success. Text that is empty or all comments gives an empty table, which is not a failure.
std::optional<DriveTable> ParseDriveTable(std::string_view text, std::string* error, DriveTableFault* fault,
                                          std::vector<int>* lines) {
  using namespace text::literals;
  DriveTable table;
  std::vector<int> numbers;
  int number = 0;
  while (!text.empty()) {
    auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    std::string_view line = Trim(raw);
    // The text moves on before any check, so the continue below cannot repeat a line. Blank and
    // comment lines are counted too, which keeps the numbers those an editor shows.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    auto fail = [&](std::string reason) -> std::optional<DriveTable> {
      if (error) *error = std::string(line);
      if (fault) *fault = DriveTableFault{{}, number, std::move(reason)};
      return std::nullopt;
    };
    // An editor's byte order mark would stand before the first drive's letter.
    if (number == 1 && raw.starts_with("\xEF\xBB\xBF"))
      return fail("в начале файла метка UTF-8 (BOM); сохраните таблицу без неё"_cp1251);
    if (line.empty() || line.front() == '#') continue;
    // A Russian folder name that an editor saved in 1251 names no folder of
    // this computer: read as UTF-8 it would be a name of question marks.
    if (!text::IsUtf8(line))
      return fail("текст не в кодировке UTF-8 (сохранён, видимо, в Windows-1251); сохраните таблицу в UTF-8"_cp1251);
    auto sp = line.find_first_of(" \t");
    std::string prefix = text::Cp1251FromUtf8(line.substr(0, sp));
    // Lets a share be written with slashes: //srv/docs becomes \\srv\docs.
    for (char& c : prefix) {
      if (c == '/') c = '\\';
    }
    const bool letter = prefix.size() == 1 && ((prefix[0] >= 'A' && prefix[0] <= 'Z') || (prefix[0] >= 'a' && prefix[0] <= 'z'));
    if (letter) return fail("диск «"_cp1251 + prefix + "» без двоеточия: пишите «"_cp1251 + prefix + ":»"_cp1251);
    if (!ValidPrefix(prefix))
      return fail("«"_cp1251 + prefix + "» — не буква диска с двоеточием (S:) и не \\\\сервер\\ресурс"_cp1251);
    if (sp == std::string_view::npos) return fail("нет папки диска "_cp1251 + prefix);
    // The line was trimmed, so something follows the blank: rest is not empty, and taking a type
    // word off it leaves at least the first word for rest.front().
    std::string_view rest = Trim(line.substr(sp));
    bool unc = prefix[0] == '\\';
    if (!unc) prefix[0] = static_cast<char>(prefix[0] >= 'a' ? prefix[0] - 'a' + 'A' : prefix[0]);
    // A UNC path is a network path on Windows whatever serves it.
    DriveType type = unc ? DriveType::Remote : DriveType::Unknown;
    // Only the last word can be a type, so a folder may contain blanks: "/mnt/my docs fixed" is
    // the folder "/mnt/my docs". A folder whose own name ends in a type word needs a type after
    // it, as in "/srv/old fixed auto". A lone word is taken as the folder.
    auto last = rest.find_last_of(" \t");
    if (last != std::string_view::npos) {
      const std::string_view word = rest.substr(last + 1);
      if (auto t = TypeWord(word)) {
        // A written type also overrides the Remote that a share starts with.
        type = *t;
        rest = Trim(rest.substr(0, last));
      } else if (MisspeltType(word) && !SomethingAt(std::string(rest))) {
        // Read as part of the folder, a misspelt type would make a folder
        // that is nowhere.
        return fail("неизвестный тип диска "_cp1251 + Quoted(word) +
                    "; типы: fixed, remote, removable, cdrom, ramdisk, auto"_cp1251);
      }
    }
    if (rest.front() != '/')
      return fail("папка "_cp1251 + Quoted(rest) + " диска "_cp1251 + prefix +
                  " не абсолютная: она должна начинаться с «/»"_cp1251);
    // Final slashes go, but the root "/" stays as it is.
    std::string folder(rest);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    for (size_t i = 0; i < table.size(); ++i) {
      if (detail::Fold1251(table[i].prefix) == detail::Fold1251(prefix))
        return fail("диск "_cp1251 + prefix + " описан второй раз (в первый раз в строке "_cp1251 +
                    std::to_string(numbers[i]) + ")");
    }
    table.push_back(DriveMapping{prefix, folder, type});
    // Pushed together with the drive, so numbers[i] is the line of table[i].
    numbers.push_back(number);
  }
  if (lines) *lines = std::move(numbers);
  return table;
}

void SetDriveTable(DriveTable table) {
  // The null origin makes DriveTableProblem and DriveLineOf answer nothing, and the stored table
  // keeps Table() from loading the setting.
  Store(std::make_shared<const DriveTable>(std::move(table)), nullptr);
}

void ReloadDriveTable() {
  // The file is read outside the lock, so lookups go on with the old table meanwhile. A refused
  // file still replaces that table, with an empty one.
  auto [table, origin] = LoadFromSetting();
  Store(std::make_shared<const DriveTable>(std::move(table)), std::make_shared<const TableOrigin>(std::move(origin)));
}

DriveTable CurrentDriveTable() { return *detail::Table(); }

std::optional<DriveTableFault> DriveTableProblem() {
  const auto origin = TableAndOrigin().second;
  if (!origin) return std::nullopt;
  return origin->fault;
}

std::optional<DriveLine> DriveLineOf(std::string_view path) {
  const auto [table, origin] = TableAndOrigin();
  // The default table has one drive and no lines, so it stops here. A refused file passes with
  // none of either and finds nothing below.
  if (!origin || origin->lines.size() != table->size()) return std::nullopt;
  std::string prefix;
  if (path.size() >= 2 && path[1] == ':') {
    prefix = std::string(path.substr(0, 2));
  } else if (path.size() > 2 && path[0] == '\\' && path[1] == '\\') {
    const size_t server_end = path.find('\\', 2);
    if (server_end == std::string_view::npos) return std::nullopt;
    // For \\srv\docs\a.txt, server_end is 5 and the next backslash is at 10, which leaves
    // \\srv\docs. With no further backslash the whole path is the prefix.
    prefix = std::string(path.substr(0, path.find('\\', server_end + 1)));
  } else {
    return std::nullopt;
  }
  for (size_t i = 0; i < table->size(); ++i) {
    const DriveMapping& m = (*table)[i];
    if (detail::Fold1251(m.prefix) == detail::Fold1251(prefix))
      return DriveLine{origin->file, origin->lines[i], m.prefix, m.host_folder};
  }
  return std::nullopt;
}

namespace detail {

std::shared_ptr<const DriveTable> Table() {
  // Held through the load, so threads that arrive together on first use wait and the file is read
  // once.
  std::lock_guard lock(TableMutex());
  // A refused file stores an empty table, not a null one, so its fault is not printed again at
  // each lookup.
  if (!StoredTable()) {
    auto [table, origin] = LoadFromSetting();
    StoredTable() = std::make_shared<const DriveTable>(std::move(table));
    StoredOrigin() = std::make_shared<const TableOrigin>(std::move(origin));
  }
  return StoredTable();
}

}  // namespace detail

}  // namespace platform::file
