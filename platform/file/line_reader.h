#pragma once
// Lines of the text files read "as text" (units.aux, flist.aux, velan.cfg, wrd.ini):
// CR LF, or a bare LF, ends a line; a last line without an end is read whole.
#include <optional>
#include <string>
#include <string_view>

namespace platform::file {

class LineReader {
 public:
  explicit LineReader(std::string text) : text_(std::move(text)) {}
  // Reads the whole file; nothing when it cannot be opened.
  static std::optional<LineReader> FromFile(std::string_view path);

  // The next line without its end, valid until the reader goes; nothing at the end.
  std::optional<std::string_view> Next();
  bool AtEnd() const { return pos_ >= text_.size(); }

 private:
  std::string text_;
  size_t pos_ = 0;
};

}  // namespace platform::file
