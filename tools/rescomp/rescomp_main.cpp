// velan_rescomp: turns a resource source (dialogs, menus, string tables and the
// names of picture and media files) into the C++ tables of one ResourceModule.
//
//   velan_rescomp <source.res> <folder of the files> <output.cpp> <function name>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/command_line.h"
#include "platform/text/cp1251.h"

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

struct Source {
  std::string path;
  int line = 0;
};

[[noreturn]] void Fail(const Source& src, const std::string& message) {
  std::fprintf(stderr, "%s:%d: %s\n", src.path.c_str(), src.line, message.c_str());
  std::exit(1);
}

// Splits a line into words and quoted texts; "#" outside a text starts a comment.
std::vector<Token> Tokenize(const Source& src, const std::string& line) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token t;
      t.quoted = true;
      ++i;
      for (;;) {
        if (i >= line.size()) Fail(src, "unterminated text");
        char d = line[i++];
        if (d == '"') break;
        if (d == '\\') {
          if (i >= line.size()) Fail(src, "unterminated text");
          char e = line[i++];
          switch (e) {
            case 'n': t.text += '\n'; break;
            case 'r': t.text += '\r'; break;
            case 't': t.text += '\t'; break;
            case '"': t.text += '"'; break;
            case '\\': t.text += '\\'; break;
            default: Fail(src, std::string("unknown escape \\") + e);
          }
        } else {
          t.text += d;
        }
      }
      out.push_back(t);
    } else {
      Token t;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
        t.text += line[i++];
      }
      out.push_back(t);
    }
  }
  return out;
}

int ParseInt(const Source& src, const std::string& s) {
  if (s.empty()) Fail(src, "number expected");
  size_t i = 0;
  bool neg = s[0] == '-';
  if (neg) i = 1;
  if (i >= s.size()) Fail(src, "number expected: " + s);
  long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') Fail(src, "number expected: " + s);
    v = v * 10 + (s[i] - '0');
    if (v > 1000000) Fail(src, "number too large: " + s);
  }
  return static_cast<int>(neg ? -v : v);
}

std::pair<int, int> ParsePair(const Source& src, const std::string& s, char sep) {
  size_t p = s.find(sep);
  if (p == std::string::npos) Fail(src, std::string("expected a pair with '") + sep + "': " + s);
  return {ParseInt(src, s.substr(0, p)), ParseInt(src, s.substr(p + 1))};
}

// The 1251 bytes of a source text; a character with no 1251 form is an error.
std::string To1251(const Source& src, const std::string& utf8) {
  std::string out = platform::text::Cp1251FromUtf8(utf8);
  size_t marks_in = 0, marks_out = 0;
  for (char c : utf8) marks_in += c == '?';
  for (char c : out) marks_out += c == '?';
  if (marks_in != marks_out) Fail(src, "text has characters outside code page 1251: " + utf8);
  return out;
}

std::string CLiteral(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F && c != '?') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  return out + "\"";
}

struct Item {
  std::string kind;
  int id = -1;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string text;
  std::vector<std::string> flags;
};

struct Dialog {
  int id = 0;
  std::string caption;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::vector<std::string> style;
  std::string font = "MS Sans Serif";
  int points = 8;
  std::vector<Item> items;
};

struct MenuEntry {
  int id = 0;
  std::string text;
  std::vector<std::string> flags;
};

struct Menu {
  int id = 0;
  std::vector<MenuEntry> entries;
};

struct File {
  std::string kind;
  int id = 0;
  std::string name;
  int line = 0;  // of the source, for the report of a file that cannot be read
};

const std::map<std::string, std::string> kKinds = {
    {"button", "Button"},       {"checkbox", "CheckBox"},   {"radio", "Radio"},
    {"groupbox", "GroupBox"},   {"static", "Static"},       {"frame", "Frame"},
    {"edit", "Edit"},           {"listbox", "ListBox"},     {"combobox", "ComboBox"},
    {"scrollbar", "ScrollBar"}, {"listview", "ListView"},   {"gauge", "Gauge"},
    {"animation", "Animation"},
};

const std::map<std::string, std::string> kStyles = {
    {"popup", "kDialogPopup"},       {"child", "kDialogChild"},         {"visible", "kDialogVisible"},
    {"caption", "kDialogCaption"},   {"sysmenu", "kDialogSysMenu"},     {"topmost", "kDialogTopmost"},
    {"sizable", "kDialogSizable"},   {"modalframe", "kDialogModalFrame"}, {"centered", "kDialogCentered"},
};

const std::map<std::string, std::string> kFlags = {
    {"default", "kControlDefault"},     {"center", "kControlCenter"},     {"right", "kControlRight"},
    {"border", "kControlBorder"},       {"autoscroll", "kControlAutoScroll"},
    {"multiline", "kControlMultiline"}, {"sort", "kControlSort"},         {"notify", "kControlNotify"},
    {"vscroll", "kControlVScroll"},     {"hscroll", "kControlHScroll"},   {"vertical", "kControlVertical"},
    {"auto", "kControlAuto"},           {"tabstop", "kControlTabStop"},   {"group", "kControlGroup"},
    {"disabled", "kControlDisabled"},   {"hidden", "kControlHidden"},     {"readonly", "kControlReadOnly"},
    {"ownerdraw", "kControlOwnerDraw"},
};

std::string JoinFlags(const Source& src, const std::vector<std::string>& words,
                      const std::map<std::string, std::string>& table) {
  std::string out;
  for (const auto& w : words) {
    auto it = table.find(w);
    if (it == table.end()) Fail(src, "unknown word: " + w);
    if (!out.empty()) out += " | ";
    out += "platform::" + it->second;
  }
  return out.empty() ? "0u" : out;
}

// Nothing for a name that is not a file (a folder reads as nothing too).
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage = "usage: velan_rescomp SOURCE.res FILE_FOLDER OUTPUT.cpp FUNCTION";
  if (auto code = platform::AnswerHelp(argc, argv, "velan_rescomp", kUsage, {})) return *code;
  if (argc != 5) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  Source src{argv[1], 0};
  std::string file_dir = argv[2];
  std::ifstream in(src.path);
  if (!in) Fail(src, "cannot open the source");

  std::vector<Dialog> dialogs;
  std::vector<Menu> menus;
  std::vector<std::pair<int, std::string>> strings;
  std::vector<File> files;
  std::map<std::string, int> seen;  // "kind id" -> line, against duplicates

  enum class Block { None, Dialog, Menu, Strings } block = Block::None;
  int menu_depth = 0;
  std::vector<size_t> open_popups;
  std::string line;
  auto claim = [&](const std::string& key) {
    if (seen.count(key)) Fail(src, "duplicate " + key + " (first at line " + std::to_string(seen[key]) + ")");
    seen[key] = src.line;
  };

  while (std::getline(in, line)) {
    ++src.line;
    std::vector<Token> t = Tokenize(src, line);
    if (t.empty()) continue;
    const std::string& w = t[0].text;
    if (block == Block::None) {
      if (w == "dialog") {
        if (t.size() != 4 || !t[2].quoted) Fail(src, "dialog <id> \"<caption>\" <w>x<h>");
        Dialog d;
        d.id = ParseInt(src, t[1].text);
        claim("dialog " + t[1].text);
        d.caption = To1251(src, t[2].text);
        auto [cx, cy] = ParsePair(src, t[3].text, 'x');
        d.cx = cx;
        d.cy = cy;
        dialogs.push_back(d);
        block = Block::Dialog;
      } else if (w == "menu") {
        if (t.size() != 2) Fail(src, "menu <id>");
        claim("menu " + t[1].text);
        menus.push_back(Menu{ParseInt(src, t[1].text), {}});
        block = Block::Menu;
        menu_depth = 1;
        // Per open level, the index of its last entry so far.
        open_popups.clear();
        open_popups.push_back(SIZE_MAX);
      } else if (w == "strings") {
        block = Block::Strings;
      } else if (w == "bitmap" || w == "icon" || w == "cursor") {
        if (t.size() != 3) Fail(src, w + " <id> <file>");
        claim(w + " " + t[1].text);
        files.push_back(File{w, ParseInt(src, t[1].text), t[2].text, src.line});
      } else if (w == "media") {
        if (t.size() != 2) Fail(src, "media <file>");
        claim("media " + t[1].text);
        files.push_back(File{w, 0, t[1].text, src.line});
      } else {
        Fail(src, "unknown statement: " + w);
      }
    } else if (block == Block::Dialog) {
      Dialog& d = dialogs.back();
      if (w == "end") {
        block = Block::None;
      } else if (w == "style") {
        for (size_t i = 1; i < t.size(); ++i) d.style.push_back(t[i].text);
      } else if (w == "position") {
        if (t.size() != 2) Fail(src, "position <x>,<y>");
        auto [x, y] = ParsePair(src, t[1].text, ',');
        d.x = x;
        d.y = y;
      } else if (w == "font") {
        if (t.size() != 3 || !t[1].quoted) Fail(src, "font \"<face>\" <points>");
        d.font = t[1].text;
        d.points = ParseInt(src, t[2].text);
      } else if (kKinds.count(w)) {
        if (t.size() < 4) Fail(src, "<kind> <id> <x>,<y> <w>x<h> [\"text\"] [flags]");
        Item it;
        it.kind = w;
        it.id = t[1].text == "-" ? -1 : ParseInt(src, t[1].text);
        if (it.id >= 0) {
          for (const auto& other : d.items) {
            if (other.id == it.id) Fail(src, "duplicate control id " + t[1].text);
          }
        }
        auto [x, y] = ParsePair(src, t[2].text, ',');
        auto [cx, cy] = ParsePair(src, t[3].text, 'x');
        it.x = x;
        it.y = y;
        it.cx = cx;
        it.cy = cy;
        size_t i = 4;
        if (i < t.size() && t[i].quoted) it.text = To1251(src, t[i++].text);
        for (; i < t.size(); ++i) {
          if (t[i].quoted) Fail(src, "one text per control");
          it.flags.push_back(t[i].text);
        }
        JoinFlags(src, it.flags, kFlags);  // validates
        d.items.push_back(it);
      } else {
        Fail(src, "unknown dialog line: " + w);
      }
    } else if (block == Block::Menu) {
      Menu& m = menus.back();
      if (w == "end") {
        if (open_popups.back() == SIZE_MAX) Fail(src, "empty menu level");
        m.entries[open_popups.back()].flags.push_back("end");
        open_popups.pop_back();
        if (--menu_depth == 0) block = Block::None;
      } else if (w == "popup") {
        if (t.size() != 2 || !t[1].quoted) Fail(src, "popup \"<text>\"");
        m.entries.push_back(MenuEntry{0, To1251(src, t[1].text), {"popup"}});
        open_popups.back() = m.entries.size() - 1;
        open_popups.push_back(SIZE_MAX);
        ++menu_depth;
      } else if (w == "item") {
        if (t.size() < 3 || !t[2].quoted) Fail(src, "item <id> \"<text>\" [checked] [grayed]");
        MenuEntry e{ParseInt(src, t[1].text), To1251(src, t[2].text), {}};
        for (size_t i = 3; i < t.size(); ++i) {
          if (t[i].text != "checked" && t[i].text != "grayed") Fail(src, "unknown item word: " + t[i].text);
          e.flags.push_back(t[i].text);
        }
        m.entries.push_back(e);
        open_popups.back() = m.entries.size() - 1;
      } else if (w == "separator") {
        m.entries.push_back(MenuEntry{0, "", {"separator"}});
        open_popups.back() = m.entries.size() - 1;
      } else {
        Fail(src, "unknown menu line: " + w);
      }
    } else {
      if (w == "end") {
        block = Block::None;
      } else {
        if (t.size() != 2 || !t[1].quoted) Fail(src, "<id> \"<text>\"");
        claim("string " + w);
        strings.emplace_back(ParseInt(src, w), To1251(src, t[1].text));
      }
    }
  }
  if (block != Block::None) Fail(src, "missing end");

  std::ostringstream o;
  o << "// Generated by velan_rescomp from " << src.path << "; do not edit.\n"
    << "#include \"platform/widgets/resource_module.h\"\n\n"
    << "namespace resources {\nnamespace {\n\n"
    << "using platform::ControlKind;\n\n";
  for (const auto& d : dialogs) {
    if (d.items.empty()) continue;
    o << "const platform::DialogItemTemplate kDialog" << d.id << "Items[] = {\n";
    for (const auto& it : d.items) {
      o << "    {ControlKind::" << kKinds.at(it.kind) << ", " << it.id << ", " << it.x << ", " << it.y << ", "
        << it.cx << ", " << it.cy << ", " << CLiteral(it.text) << ", " << JoinFlags(src, it.flags, kFlags)
        << "},\n";
    }
    o << "};\n\n";
  }
  o << "const platform::DialogTemplate kDialogs[] = {\n";
  for (const auto& d : dialogs) {
    o << "    {" << d.id << ", " << CLiteral(d.caption) << ", " << d.x << ", " << d.y << ", " << d.cx << ", "
      << d.cy << ", " << JoinFlags(src, d.style, kStyles) << ", " << CLiteral(d.font) << ", " << d.points
      << ", ";
    if (d.items.empty()) {
      o << "{}";
    } else {
      o << "kDialog" << d.id << "Items";
    }
    o << "},\n";
  }
  if (dialogs.empty()) o << "    {0, \"\", 0, 0, 0, 0, 0u, \"\", 0, {}},\n";
  o << "};\n\n";
  for (const auto& m : menus) {
    o << "const platform::MenuItemTemplate kMenu" << m.id << "Items[] = {\n";
    for (const auto& e : m.entries) {
      std::string flags;
      for (const auto& f : e.flags) {
        if (!flags.empty()) flags += " | ";
        flags += f == "popup"       ? "platform::kMenuPopup"
                 : f == "separator" ? "platform::kMenuSeparator"
                 : f == "checked"   ? "platform::kMenuChecked"
                 : f == "grayed"    ? "platform::kMenuGrayed"
                                    : "platform::kMenuEnd";
      }
      o << "    {" << e.id << ", " << CLiteral(e.text) << ", " << (flags.empty() ? "0u" : flags) << "},\n";
    }
    o << "};\n\n";
  }
  // An empty table is not written: the module names none.
  if (!menus.empty()) {
    o << "const platform::MenuTemplate kMenus[] = {\n";
    for (const auto& m : menus) o << "    {" << m.id << ", kMenu" << m.id << "Items},\n";
    o << "};\n\n";
  }
  if (!strings.empty()) {
    o << "const platform::StringEntry kStrings[] = {\n";
    for (const auto& [id, text] : strings) o << "    {" << id << ", " << CLiteral(text) << "},\n";
    o << "};\n\n";
  }
  for (size_t i = 0; i < files.size(); ++i) {
    auto bytes = ReadFileBytes(file_dir + "/" + files[i].name);
    if (!bytes || bytes->empty()) {
      Source at{src.path, files[i].line};
      Fail(at, "cannot read the file " + file_dir + "/" + files[i].name);
    }
    o << "const unsigned char kFile" << i << "[] = {";
    for (size_t k = 0; k < bytes->size(); ++k) {
      if (k % 24 == 0) o << "\n   ";
      o << ' ' << static_cast<int>((*bytes)[k]) << ',';
    }
    o << "\n};\n\n";
  }
  o << "const platform::FileResource kFiles[] = {\n";
  for (size_t i = 0; i < files.size(); ++i) {
    const char* kind = files[i].kind == "bitmap" ? "Bitmap"
                       : files[i].kind == "icon" ? "Icon"
                       : files[i].kind == "cursor" ? "Cursor"
                                                   : "Media";
    o << "    {platform::FileKind::" << kind << ", " << files[i].id << ", " << CLiteral(files[i].name)
      << ", kFile" << i << "},\n";
  }
  if (files.empty()) o << "    {platform::FileKind::Media, 0, \"\", {}},\n";
  o << "};\n\n}  // namespace\n\n";
  o << "const platform::ResourceModule& " << argv[4] << "() {\n"
    << "  static const platform::ResourceModule module{\n"
    << "      " << CLiteral(argv[4]) << ",\n"
    << "      " << (dialogs.empty() ? "{}" : "kDialogs") << ",\n"
    << "      " << (menus.empty() ? "{}" : "kMenus") << ",\n"
    << "      " << (strings.empty() ? "{}" : "kStrings") << ",\n"
    << "      " << (files.empty() ? "{}" : "kFiles") << ",\n"
    << "  };\n  return module;\n}\n\n}  // namespace resources\n";

  std::string text = o.str();
  std::string out_path = argv[3];
  std::string tmp = out_path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << text;
    if (!out) Fail(src, "cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), out_path.c_str()) != 0) Fail(src, "cannot write " + out_path);
  return 0;
}
