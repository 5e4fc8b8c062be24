#include "common/examen_file.h"

#include <vector>

#include "platform/file/file_layer.h"

namespace file = platform::file;

namespace {

constexpr std::string_view kStop = "<stop>";
constexpr std::string_view kQuestion = "0,0\r\n";
constexpr std::string_view kFields = ",0,0,";
constexpr size_t kPercentDigits = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the last "<stop>" line, whatever its line end (CR LF, LF, none
// at the file's end); 0 when there is none.
size_t LastBlockEnd(std::string_view text) {
  size_t end = 0;
  for (size_t at = 0; at < text.size();) {
    size_t nl = text.find('\n', at);
    const size_t next = nl == std::string_view::npos ? text.size() : nl + 1;
    std::string_view line = text.substr(at, (nl == std::string_view::npos ? text.size() : nl) - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == kStop) end = next;
    at = next;
  }
  return end;
}

// A first line cut before its end: the name may be anything, so only a cut
// that has reached the fields after it is taken for ours.
bool IsCutFirstLine(std::string_view line) {
  size_t digits = 0;
  while (digits < line.size() && digits <= kPercentDigits && IsDigit(line[line.size() - 1 - digits])) ++digits;
  if (digits > 0 && digits <= kPercentDigits && line.substr(0, line.size() - digits).ends_with(kFields)) return true;
  for (size_t n = 1; n <= kFields.size(); ++n)
    if (line.ends_with(kFields.substr(0, n))) return true;
  return false;
}

bool IsWholeFirstLine(std::string_view line) {
  size_t digits = 0;
  while (digits < line.size() && IsDigit(line[line.size() - 1 - digits])) ++digits;
  return digits > 0 && digits <= kPercentDigits && line.substr(0, line.size() - digits).ends_with(kFields);
}

// A non-empty beginning of "name,0,0,percent\r\n(0,0\r\n)*<stop>\r\n" that
// stops short of its end.
bool IsCutBlock(std::string_view tail) {
  const size_t end = tail.find_first_of("\r\n");
  if (end == std::string_view::npos) return IsCutFirstLine(tail);
  if (!IsWholeFirstLine(tail.substr(0, end)) || tail[end] != '\r') return false;
  std::string_view rest = tail.substr(end + 1);
  if (rest.empty()) return true;
  if (rest[0] != '\n') return false;
  rest.remove_prefix(1);
  while (rest.starts_with(kQuestion)) rest.remove_prefix(kQuestion.size());
  const std::string stop_line = std::string(kStop) + "\r\n";
  return (rest.size() < kQuestion.size() && kQuestion.starts_with(rest)) ||
         (rest.size() < stop_line.size() && std::string_view(stop_line).starts_with(rest));
}

// What goes before a block so that it starts a line of its own.
std::string_view LineBreakAfter(std::string_view text) {
  if (text.empty() || text.back() == '\n') return "";
  return text.back() == '\r' ? "\n" : "\r\n";
}

}  // namespace

size_t ExamenKeptLength(std::string_view text) {
  const size_t end = LastBlockEnd(text);
  return end < text.size() && IsCutBlock(text.substr(end)) ? end : text.size();
}

ExamenAppend AppendExamenBlock(std::string_view path, std::string_view block) {
  ExamenAppend result;
  auto f = file::File::Open(path, file::Access::ReadWrite, file::Share::DenyNone, file::Disposition::OpenAlways);
  if (!f) return result;
  const int64_t size = f->Size();
  if (size < 0) return result;
  int64_t kept = size;
  std::string join;
  // The usual end is our own block's; only another end needs the whole text.
  const std::string usual = "\n" + std::string(kStop) + "\r\n";
  std::string last(usual.size(), '\0');
  const int64_t n = static_cast<int64_t>(usual.size());
  const bool usual_end = size >= n && f->Seek(size - n, file::Origin::Begin) == size - n &&
                         f->Read(last.data(), last.size()) == n && last == usual;
  if (size > 0 && !usual_end) {
    std::vector<char> all(static_cast<size_t>(size));
    if (f->Seek(0, file::Origin::Begin) != 0 || f->Read(all.data(), all.size()) != size) return result;
    const std::string_view text(all.data(), all.size());
    kept = static_cast<int64_t>(ExamenKeptLength(text));
    result.set_aside = std::string(text.substr(static_cast<size_t>(kept)));
    join = LineBreakAfter(text.substr(0, static_cast<size_t>(kept)));
  }
  if (kept != size && !f->Truncate(kept)) {
    result.set_aside.clear();
    return result;
  }
  const std::string data = join + std::string(block);
  if (f->Seek(kept, file::Origin::Begin) == kept &&
      f->Write(data.data(), data.size()) == static_cast<int64_t>(data.size()) && f->Flush()) {
    result.written = true;
    return result;
  }
  // Whatever part of the block made it goes again; a cut that succeeds
  // leaves the reason the write's.
  f->Truncate(kept);
  f->Flush();
  return result;
}
