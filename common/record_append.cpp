#include "common/record_append.h"

#include <string>
#include <vector>

namespace file = platform::file;

bool AppendRecord(std::string_view path, std::string_view data, const WholeRecordsEnd& whole_end) {
  auto f = file::File::Open(path, file::Access::ReadWrite, file::Share::DenyNone, file::Disposition::OpenAlways);
  if (!f) return false;
  const int64_t size = f->Size();
  const int64_t whole = size < 0 ? -1 : whole_end(*f, size);
  if (whole < 0) return false;
  if (whole != size && !f->Truncate(whole)) return false;
  if (f->Seek(whole, file::Origin::Begin) != whole) return false;
  if (f->Write(data.data(), data.size()) == static_cast<int64_t>(data.size()) && f->Flush()) return true;
  // Whatever part of the record made it goes again; a cut that succeeds
  // leaves the reason the write's.
  f->Truncate(whole);
  f->Flush();
  return false;
}

WholeRecordsEnd FixedSizeRecords(int64_t record_size) {
  return [record_size](file::File&, int64_t size) { return size - size % record_size; };
}

WholeRecordsEnd TerminatedBlocks(std::string_view terminator) {
  return [end = std::string(terminator)](file::File& f, int64_t size) -> int64_t {
    if (size == 0) return 0;
    const int64_t n = static_cast<int64_t>(end.size());
    // The usual case reads only the terminator; a cut block, the whole file.
    if (size >= n) {
      std::string last(end.size(), '\0');
      if (f.Seek(size - n, file::Origin::Begin) != size - n || f.Read(last.data(), last.size()) != n) return -1;
      if (last == end) return size;
    }
    std::vector<char> all(static_cast<size_t>(size));
    if (f.Seek(0, file::Origin::Begin) != 0 || f.Read(all.data(), all.size()) != size) return -1;
    const std::string_view text(all.data(), all.size());
    const size_t at = text.rfind(end);
    return at == std::string_view::npos ? 0 : static_cast<int64_t>(at + end.size());
  };
}
