/*
 * Turns the installer's program group into menu files for a freedesktop desktop.
 * BuildGroupCommands describes the group and its items as one text block of bracketed commands;
 * Execute reads such a block with ParseGroupCommands and writes a directory file, a menu file and
 * an entry file for each item. The group's slug ties them together: it forms their file names and
 * the category by which the menu finds its entries. Completion is reported through post_ after the
 * writes.
 */
#include "setup/program_group.h"

#include <cctype>
#include <cstdlib>

#include "platform/text/cp1251.h"
#include "setup/desktop_entry.h"
#include "setup/desktop_icon.h"

namespace setup {

using namespace platform::text::literals;
using platform::text::Utf8From1251;

namespace {

// The icon theme's name for a text document.
constexpr std::string_view kDocumentIcon = "text-x-generic";

// The text goes in unescaped, so it must hold no quote: the parser ends an argument at the next
// one.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Always seven arguments, the count the parser demands. Execute uses the first, the second and the
// last, which is the working folder and is left empty here.
std::string AddItem(std::string_view command, std::string_view name) {
  return "[AddItem(" + Quoted(command) + "," + Quoted(name) + "," + Quoted("") + ",0,0,0," + Quoted("") + ")]";
}

// A menu name made of the group's name, unique to it.
std::string Slug(std::string_view name1251) { return "velan-" + HostFileName(name1251); }

// Works character by character and never rescans its output, so an "&lt;" in the text becomes
// "&amp;lt;" and shows as it was written.
std::string XmlEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Only text is lowered, so end must be given in lower case: "VELAN.EXE" matches ".exe" but would
// not match ".EXE".
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
  return true;
}

// C:\T for C:\T\velan.exe; a drive root keeps its "\".
std::string FolderOfCommand(std::string_view command) {
  const size_t cut = command.rfind('\\');
  // A bare file name has no folder to give.
  if (cut == std::string_view::npos) return {};
  return std::string(command.substr(0, cut == 2 && command[1] == ':' ? 3 : cut));
}

}  // namespace

std::string BuildGroupCommands(const InstallState& s) {
  const std::string& t = s.target_folder;
  std::string block = "[CreateGroup(" + Quoted(s.group_name) + ")]";
  if (s.courses_mode) {
    block += AddItem(t + "\\" + s.program_file, "Велан"_cp1251);
  } else {
    block += AddItem(t + "\\" + s.teacher_program_file, "Модуль преподавателя"_cp1251);
    block += AddItem(t + "\\readme.txt", "Информация"_cp1251);
  }
  return block;
}

std::optional<std::vector<GroupCommand>> ParseGroupCommands(std::string_view block) {
  // Anything after the first zero byte is ignored, so a block may come with its terminator.
  if (size_t zero = block.find('\0'); zero != std::string_view::npos) block = block.substr(0, zero);
  std::vector<GroupCommand> commands;
  size_t pos = 0;
  // Commands must follow each other directly: even a blank between two makes the whole block
  // invalid. An empty block is valid and gives an empty list.
  while (pos < block.size()) {
    GroupCommand cmd;
    std::string_view rest = block.substr(pos);
    if (rest.starts_with("[CreateGroup(")) {
      cmd.kind = GroupCommand::Kind::CreateGroup;
      // The length of "[CreateGroup(", so pos stands on the first argument; the 9 below does the
      // same for "[AddItem(".
      pos += 13;
    } else if (rest.starts_with("[AddItem(")) {
      cmd.kind = GroupCommand::Kind::AddItem;
      pos += 9;
    } else {
      return std::nullopt;
    }
    // Arguments: quoted texts or bare numbers, separated by ",", closed by ")]".
    while (true) {
      if (pos >= block.size()) return std::nullopt;
      if (block[pos] == '"') {
        // Commas and brackets between the quotes are plain text, so a name such as "A, B (2)"
        // stays one argument.
        size_t close = block.find('"', pos + 1);
        if (close == std::string_view::npos) return std::nullopt;
        cmd.args.emplace_back(block.substr(pos + 1, close - pos - 1));
        pos = close + 1;
      } else {
        // A bare argument runs up to the separator, which is left for the checks below.
        size_t end = block.find_first_of(",)", pos);
        if (end == std::string_view::npos) return std::nullopt;
        cmd.args.emplace_back(block.substr(pos, end - pos));
        pos = end;
      }
      if (block.substr(pos).starts_with(")]")) {
        pos += 2;
        break;
      }
      if (block[pos] != ',') return std::nullopt;
      ++pos;
    }
    // Execute indexes args without testing their number, so this check is what keeps args[6]
    // within bounds.
    size_t want = cmd.kind == GroupCommand::Kind::CreateGroup ? 1 : 7;
    if (cmd.args.size() != want) return std::nullopt;
    commands.push_back(std::move(cmd));
  }
  return commands;
}

ProgramGroupService::ProgramGroupService(Post post, MapPath map_path)
    : post_(std::move(post)), map_path_(std::move(map_path)) {}

bool ProgramGroupService::Connect() {
  // The desktop's menu lives under the user's data folder; without a home
  // folder there is no desktop to answer.
  const char* data = std::getenv("XDG_DATA_HOME");
  // One absolute path is enough; a relative or empty value does not count. Nothing is contacted or
  // created here.
  const char* home = std::getenv("HOME");
  return (data && *data == '/') || (home && *home == '/');
}

std::string ProgramGroupService::MenuFile(std::string_view group) {
  // Desktops that follow the menu specification merge the files of this folder into their
  // applications menu, so the main menu file is left alone.
  return XdgConfigHome() + "/menus/applications-merged/" + Slug(group) + ".menu";
}

std::string ProgramGroupService::DirectoryFile(std::string_view group) {
  // The menu file names this file by its slug alone, so both must be built from the same group
  // name.
  return XdgDataHome() + "/desktop-directories/" + Slug(group) + ".directory";
}

std::string ProgramGroupService::EntryFile(std::string_view group, std::string_view item) {
  // The group's slug in front keeps items of the same name in two groups apart.
  return XdgDataHome() + "/applications/" + Slug(group) + "-" + HostFileName(item) + ".desktop";
}

// One list shared by all services in the program; Execute stops adding at 100 blocks.
std::vector<std::string>& ProgramGroupService::Received() {
  static std::vector<std::string> received;
  return received;
}

void ProgramGroupService::Execute(std::string_view block, std::function<void()> on_complete) {
  // Noted before parsing, so a malformed block is listed too.
  if (Received().size() < 100) Received().emplace_back(block);
  auto commands = ParseGroupCommands(block);
  std::string group;
  // The block is parsed whole before the first write, so a malformed one writes nothing at all.
  for (const GroupCommand& cmd : commands ? *commands : std::vector<GroupCommand>{}) {
    if (cmd.kind == GroupCommand::Kind::CreateGroup) {
      // Stays in force for the AddItem commands that follow, up to the next CreateGroup. Items
      // that come before a group are skipped.
      group = cmd.args[0];
      // Must match the category in each entry's Categories line below, or the menu would stay
      // empty.
      std::string category = "X-" + Slug(group);
      write_(DirectoryFile(group), "[Desktop Entry]\nType=Directory\nName=" + Utf8From1251(group) + "\n", false);
      write_(MenuFile(group),
             "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
             " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
             "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" +
                 XmlEscape(Utf8From1251(group)) + "</Name>\n    <Directory>" + Slug(group) +
                 ".directory</Directory>\n    <Include><Category>" + XmlEscape(category) +
                 "</Category></Include>\n  </Menu>\n</Menu>\n",
             false);
    } else if (!group.empty()) {
      const std::string& command = cmd.args[0];
      DesktopEntry entry;
      entry.name = cmd.args[1];
      entry.comment = cmd.args[1];
      entry.exec_path = map_path_(command);
      // Whatever does not end in .exe counts as a document: readme.txt does, velan.exe does not.
      entry.document = !EndsWithNoCase(command, ".exe");
      // An empty working folder is the command's own folder.
      entry.work_dir = map_path_(cmd.args[6].empty() ? FolderOfCommand(command) : cmd.args[6]);
      // An item's empty icon path is its program's icon; a document shows as one.
      entry.icon = entry.document ? std::string(kDocumentIcon) : IconOfProgram(entry.exec_path);
      // A registered main category places the item where a desktop without
      // the group's menu looks for it.
      std::string text = FormatDesktopEntry(entry) + "Categories=Education;X-" + Slug(group) + ";\n";
      write_(EntryFile(group, cmd.args[1]), text, false);
    }
  }
  // Handed over even when the block was malformed, so a caller waiting for the end is not left
  // hanging.
  post_(std::move(on_complete));
}

}  // namespace setup
