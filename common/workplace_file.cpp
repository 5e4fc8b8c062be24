/*
 * Reads, changes and writes back one workplace record in an open file, using the codec to turn
 * bytes into a struct and back. The change runs only after a whole record has been read, so the
 * earlier exits leave the file untouched.
 */
#include "common/workplace_struct.h"

#include <algorithm>

#include "platform/file/file_layer.h"

WorkplaceRead ReadWorkplaceBytes(platform::file::File& f, WorkplaceBytes& bytes) {
  // One byte more than a record tells a longer file from a record.
  uint8_t buffer[workplace_layout::kSize + 1];
  const int64_t n = f.Read(buffer, sizeof buffer);
  if (n < 0) return WorkplaceRead::Failed;
  // With the spare byte, 1,337 read means exactly one record; 1,338 means the file goes on.
  if (n != static_cast<int64_t>(bytes.size())) return WorkplaceRead::NotARecord;
  std::copy_n(buffer, bytes.size(), bytes.begin());
  return WorkplaceRead::Read;
}

WorkplaceUpdate UpdateWorkplaceFile(std::string_view path, const std::function<void(WorkplaceStruct&)>& change,
                                    bool flush) {
  namespace file = platform::file;
  auto f = file::File::Open(path, file::Access::ReadWrite, file::Share::DenyNone, file::Disposition::OpenExisting);
  if (!f) return file::LastFailure() == file::Failure::Missing ? WorkplaceUpdate::Missing : WorkplaceUpdate::Failed;
  WorkplaceBytes bytes{};
  switch (ReadWorkplaceBytes(*f, bytes)) {
    case WorkplaceRead::Failed: return WorkplaceUpdate::Failed;
    case WorkplaceRead::NotARecord: return WorkplaceUpdate::NotARecord;
    case WorkplaceRead::Read: break;
  }
  WorkplaceStruct record = DecodeWorkplace(bytes);
  change(record);
  bytes = EncodeWorkplace(record);
  // The read left the position after the record; without the seek the write would append a second
  // one.
  if (f->Seek(0, file::Origin::Begin) != 0) return WorkplaceUpdate::Failed;
  if (f->Write(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size())) return WorkplaceUpdate::Failed;
  // A requested flush that fails counts as Failed, although the write itself went through.
  return !flush || f->Flush() ? WorkplaceUpdate::Written : WorkplaceUpdate::Failed;
}

bool WriteWorkplaceStatus(std::string_view path, int16_t status) {
  return UpdateWorkplaceFile(path, [status](WorkplaceStruct& r) { r.status = status; }, true) ==
         WorkplaceUpdate::Written;
}
