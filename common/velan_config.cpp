#include "common/velan_config.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

// Splits off the line at pos (without its CR LF); nothing when no CR LF ends it.
std::optional<std::string_view> NextLine(std::string_view text, size_t& pos) {
  size_t end = text.find("\r\n", pos);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = text.substr(pos, end - pos);
  pos = end + 2;
  return line;
}

// The length of the well-formed UTF-8 sequence of two to four bytes at pos; 0
// when none starts there.
size_t Utf8Sequence(std::string_view text, size_t pos) {
  const auto at = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const unsigned char lead = at(0);
  size_t n;
  unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (pos + n > text.size() || at(1) < low || at(1) > high) return 0;
  for (size_t i = 2; i < n; ++i)
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  return n;
}

// The offset of the first non-ASCII character when the whole text is UTF-8
// with at least one such character: text in 1251 almost never is, since a
// Cyrillic letter there is a byte that UTF-8 allows only before 80..BF.
std::optional<size_t> Utf8Text(std::string_view text) {
  std::optional<size_t> first;
  for (size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const size_t n = Utf8Sequence(text, pos);
    if (n == 0) return std::nullopt;
    if (!first) first = pos;
    pos += n;
  }
  return first;
}

int LineAt(std::string_view text, size_t pos) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

// What keeps a folder or icon name from being a plain file name; empty when it is one.
std::string NameFault(std::string_view name, std::string_view what) {
  if (name.empty()) return "нет имени "_cp1251 + std::string(what);
  if (name == "." || name == "..")
    return "имя "_cp1251 + std::string(what) + " «"_cp1251 + std::string(name) + "» не годится"_cp1251;
  for (char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20)
      return "в имени "_cp1251 + std::string(what) + " знак с кодом "_cp1251 + std::to_string(c) +
             (c == '\t' ? " (табуляция)"_cp1251 : std::string());
    if (std::string_view("\\/:*?\"<>|").find(ch) != std::string_view::npos)
      return "в имени "_cp1251 + std::string(what) + " знак «"_cp1251 + std::string(1, ch) + "»"_cp1251;
  }
  return {};
}

// A course line read into kurs; what is wrong with it, empty when nothing.
std::string ReadCourseLine(std::string_view line, KursStruct& kurs) {
  kurs = KursStruct{};
  if (line.empty()) return "пустая строка на месте строки курса"_cp1251;
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return "в строке курса нет «:» между названием и папкой"_cp1251;
  std::string_view title = line.substr(0, colon);
  std::string_view rest = line.substr(colon + 1);
  std::string_view icon;
  size_t comma = rest.find(',');
  if (comma != std::string_view::npos) {
    icon = rest.substr(comma + 1);
    rest = rest.substr(0, comma);
  }
  // Fields that do not fit, or a folder or icon that would leave the
  // program folder, make the line unusable rather than cut or followed.
  if (title.size() >= sizeof kurs.title)
    return "название курса длиннее "_cp1251 + std::to_string(sizeof kurs.title - 1) + " знака"_cp1251;
  if (std::string why = NameFault(rest, "папки курса"_cp1251); !why.empty()) return why;
  if (rest.size() >= sizeof kurs.folder)
    return "имя папки курса длиннее "_cp1251 + std::to_string(sizeof kurs.folder - 1) + " знаков"_cp1251;
  if (comma != std::string_view::npos) {
    if (std::string why = NameFault(icon, "значка курса"_cp1251); !why.empty()) return why;
    if (icon.size() + 4 >= sizeof kurs.icon)
      return "имя значка курса длиннее "_cp1251 + std::to_string(sizeof kurs.icon - 5) + " знаков"_cp1251;
  }
  CopyField(kurs.title, title);
  CopyField(kurs.folder, rest);
  if (comma != std::string_view::npos) CopyField(kurs.icon, std::string(icon) + ".ico");
  return {};
}

VelanConfigError Refuse(VelanConfigFault* fault, VelanConfigError error, int line, std::string reason) {
  if (fault) *fault = {error, line, std::move(reason)};
  return error;
}

}  // namespace

bool PlainFileName(std::string_view name) { return NameFault(name, "").empty(); }

VelanConfigError ParseVelanConfig(std::string_view text, VelanConfig& config, VelanConfigFault* fault) {
  config = VelanConfig{};
  if (fault) *fault = {};
  if (text.size() >= kConfigFileLimit)
    return Refuse(fault, VelanConfigError::TooLarge, 0,
                  "файл длиннее "_cp1251 + std::to_string(kConfigFileLimit - 1) + " байт"_cp1251);
  if (text.starts_with("\xEF\xBB\xBF"))
    return Refuse(fault, VelanConfigError::Encoding, 1,
                  "в начале файла метка UTF-8; сохраните его в кодировке Windows-1251"_cp1251);
  if (std::optional<size_t> at = Utf8Text(text))
    return Refuse(fault, VelanConfigError::Encoding, LineAt(text, *at),
                  "текст в кодировке UTF-8; сохраните файл в кодировке Windows-1251"_cp1251);
  // Every line ends in CR LF; a CR or an LF alone is an editor's line end.
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
      ++pos;
    } else if (text[pos] == '\n') {
      return Refuse(fault, VelanConfigError::NoLineEnd, LineAt(text, pos),
                    "строка кончается LF без CR; строки должны кончаться CR LF"_cp1251);
    } else if (text[pos] == '\r' && pos + 1 < text.size()) {
      return Refuse(fault, VelanConfigError::NoLineEnd, LineAt(text, pos),
                    "в строке CR без LF; строки должны кончаться CR LF"_cp1251);
    }
  }
  if (!text.empty() && !text.ends_with("\r\n"))
    return Refuse(fault, VelanConfigError::NoLineEnd, LineAt(text, text.size()),
                  "последняя строка не кончается CR LF"_cp1251);
  size_t pos = 0;
  std::string_view lines[3];
  const std::string missing[3] = {"файл пуст"_cp1251, "нет строки с именем ученика"_cp1251,
                                  "нет строки версии (NETVERSION)"_cp1251};
  for (int i = 0; i < 3; ++i) {
    if (pos >= text.size())
      return Refuse(fault, VelanConfigError::ShortSettings, i + 1, missing[i]);
    lines[i] = *NextLine(text, pos);
  }
  if (lines[0].size() < 9)
    return Refuse(fault, VelanConfigError::ShortSettings, 1, "строка настроек короче 9 знаков"_cp1251);
  for (size_t i = 1; i < 9; ++i)
    if (lines[0][i] != '0' && lines[0][i] != '1')
      return Refuse(fault, VelanConfigError::BadSettings, 1,
                    std::to_string(i + 1) + "-й знак строки настроек не «0» и не «1»"_cp1251);
  CopyField(config.settings, lines[0].substr(0, 9));
  CopyField(config.user_name, lines[1]);
  if (lines[2] == "LOCALVERSION")
    return Refuse(fault, VelanConfigError::LocalVersion, 3,
                  "LOCALVERSION: это конфигурация локальной версии, а не сетевой"_cp1251);
  // An edition line of a course line's shape is a course moved up a line:
  // read as it stands, the name or the edition would be lost and every
  // course would take the place of the one before it.
  KursStruct probe;
  if (ReadCourseLine(lines[2], probe).empty() && lines[2][0] != ':' &&
      FieldText(probe.folder).find(' ') == std::string_view::npos)
    return Refuse(fault, VelanConfigError::ShiftedLines, 3,
                  "строка курса на месте строки версии (NETVERSION): нет строки с именем ученика или строки версии"_cp1251);
  CopyField(config.edition, lines[2]);
  if (pos >= text.size())
    return Refuse(fault, VelanConfigError::NoCourses, 4, "нет ни одной строки курса"_cp1251);
  while (pos < text.size() && config.course_count < kMaxConfigCourses) {
    const int number = 4 + config.course_count;
    std::string_view line = *NextLine(text, pos);
    std::string why = ReadCourseLine(line, config.courses[config.course_count]);
    if (!why.empty()) {
      config.courses[config.course_count] = KursStruct{};
      return Refuse(fault, VelanConfigError::BadCourseLine, number, std::move(why));
    }
    ++config.course_count;
  }
  return VelanConfigError::None;
}

std::string VelanConfigFaultText(std::string_view path, const VelanConfigFault& fault) {
  std::string text(path);
  if (fault.line > 0) text += ", строка "_cp1251 + std::to_string(fault.line);
  return text + ": " + fault.reason;
}

std::string FormatVelanConfig(std::string_view settings_line, std::string_view user_name,
                              std::string_view edition, std::span<const KursStruct> courses) {
  std::string out;
  for (std::string_view line : {settings_line, user_name, edition}) {
    out += line;
    out += "\r\n";
  }
  for (const KursStruct& kurs : courses) {
    out += FieldText(kurs.title);
    out += ':';
    out += FieldText(kurs.folder);
    std::string_view icon = FieldText(kurs.icon);
    if (icon.size() > 4 && icon.substr(icon.size() - 4) == ".ico") {
      out += ',';
      out += icon.substr(0, icon.size() - 4);
    }
    out += "\r\n";
  }
  return out;
}

std::string RewriteVelanConfig(std::string_view stored, std::string_view settings, std::string_view user_name) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < stored.size() && static_cast<int>(lines.size()) < 3 + kMaxConfigCourses) {
    std::optional<std::string_view> line = NextLine(stored, pos);
    if (!line) {
      lines.push_back(stored.substr(pos));
      break;
    }
    lines.push_back(*line);
  }
  std::string first(lines.empty() ? std::string_view() : lines[0]);
  std::string_view wanted = settings.substr(0, std::min<size_t>(settings.size(), 9));
  if (first.size() < 9 || wanted.size() < 9) {
    first = std::string(wanted);
  } else {
    for (size_t i : {2, 3, 4, 5, 8}) first[i] = wanted[i];
  }
  std::string out = first + "\r\n";
  out += user_name;
  out += "\r\n";
  for (size_t i = 2; i < lines.size(); ++i) {
    out += lines[i];
    out += "\r\n";
  }
  return out;
}
