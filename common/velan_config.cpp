#include "common/velan_config.h"

#include <optional>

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
    CopyField(kurs.title, line->substr(0, colon));
    std::string_view rest = line->substr(colon + 1);
    size_t comma = rest.find(',');
    if (comma != std::string_view::npos) {
      std::string icon(rest.substr(comma + 1, sizeof kurs.icon - 5));
      icon += ".ico";
      CopyField(kurs.icon, icon);
      rest = rest.substr(0, comma);
    }
    CopyField(kurs.folder, rest);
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
