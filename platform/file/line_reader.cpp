/*
 * Loads a whole file into one string and cuts lines from it on demand, each a view into that
 * string.
 */
#include "platform/file/line_reader.h"

#include "platform/file/file_layer.h"

namespace platform::file {

std::optional<LineReader> LineReader::FromFile(std::string_view path) {
  auto data = ReadAll(path);
  if (!data) return std::nullopt;
  return LineReader(std::string(data->begin(), data->end()));
}

std::optional<std::string_view> LineReader::Next() {
  // Text that ends in a line feed gives no extra empty line: "a\n" yields "a" and then nothing.
  if (pos_ >= text_.size()) return std::nullopt;
  std::string_view rest = std::string_view(text_).substr(pos_);
  auto lf = rest.find('\n');
  if (lf == std::string_view::npos) {
    pos_ = text_.size();
    return rest;
  }
  pos_ += lf + 1;
  std::string_view line = rest.substr(0, lf);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace platform::file
