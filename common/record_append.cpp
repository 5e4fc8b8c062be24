#include "common/record_append.h"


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
