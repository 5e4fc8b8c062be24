#include "common/velan_config.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Splits off the line at pos (without its CR LF); nothing when no CR LF ends it.
std::optional<std::string_view> NextLine(std::string_view text, size_t& pos) {
  size_t end = text.find("\r\n", pos);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = text.substr(pos, end - pos);
  pos = end + 2;
  return line;
}

}  // namespace

bool PlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || std::string_view("\\/:*?\"<>|").find(ch) != std::string_view::npos) return false;
  }
  return true;
}

VelanConfigError ParseVelanConfig(std::string_view text, VelanConfig& config) {
  config = VelanConfig{};
  if (text.size() >= kConfigFileLimit) return VelanConfigError::TooLarge;
  size_t pos = 0;
  std::optional<std::string_view> lines[3];
  for (auto& line : lines) {
    if (pos >= text.size()) return VelanConfigError::ShortSettings;
    line = NextLine(text, pos);
    if (!line) return VelanConfigError::NoLineEnd;
  }
  if (lines[0]->size() < 9) return VelanConfigError::ShortSettings;
  CopyField(config.settings, lines[0]->substr(0, 9));
  CopyField(config.user_name, *lines[1]);
  if (*lines[2] == "LOCALVERSION") return VelanConfigError::LocalVersion;
  CopyField(config.edition, *lines[2]);
  if (pos >= text.size()) return VelanConfigError::NoCourses;
  while (pos < text.size() && config.course_count < kMaxConfigCourses) {
    std::optional<std::string_view> line = NextLine(text, pos);
    if (!line) return VelanConfigError::NoLineEnd;
    size_t colon = line->find(':');
    if (colon == std::string_view::npos) return VelanConfigError::BadCourseLine;
    KursStruct& kurs = config.courses[config.course_count];
    std::string_view title = line->substr(0, colon);
    std::string_view rest = line->substr(colon + 1);
    std::string_view icon;
    size_t comma = rest.find(',');
    if (comma != std::string_view::npos) {
      icon = rest.substr(comma + 1);
      rest = rest.substr(0, comma);
    }
    // Fields that do not fit, or a folder or icon that would leave the
    // program folder, make the line unusable rather than cut or followed.
    if (title.size() >= sizeof kurs.title || rest.size() >= sizeof kurs.folder || !PlainFileName(rest) ||
        icon.size() + 4 >= sizeof kurs.icon || (comma != std::string_view::npos && !PlainFileName(icon)))
      return VelanConfigError::BadCourseLine;
    CopyField(kurs.title, title);
    CopyField(kurs.folder, rest);
    if (comma != std::string_view::npos) CopyField(kurs.icon, std::string(icon) + ".ico");
    ++config.course_count;
  }
  return VelanConfigError::None;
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

std::string RewriteVelanConfig(std::string_view stored, std::string_view settings, std::string_view user_name,
                               int course_count) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < stored.size() && static_cast<int>(lines.size()) < 3 + course_count) {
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
