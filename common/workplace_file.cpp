#include "common/workplace_struct.h"

#include "platform/file/file_layer.h"

WorkplaceUpdate UpdateWorkplaceFile(std::string_view path, const std::function<void(WorkplaceStruct&)>& change,
                                    bool flush) {
  namespace file = platform::file;
  auto f = file::File::Open(path, file::Access::ReadWrite, file::Share::DenyNone, file::Disposition::OpenExisting);
  if (!f) return file::LastFailure() == file::Failure::Missing ? WorkplaceUpdate::Missing : WorkplaceUpdate::Failed;
  WorkplaceBytes bytes{};
  const int64_t n = f->Read(bytes.data(), bytes.size());
  if (n < 0) return WorkplaceUpdate::Failed;
  if (n != static_cast<int64_t>(bytes.size())) return WorkplaceUpdate::NotARecord;
  WorkplaceStruct record = DecodeWorkplace(bytes);
  change(record);
  bytes = EncodeWorkplace(record);
  if (f->Seek(0, file::Origin::Begin) != 0) return WorkplaceUpdate::Failed;
  if (f->Write(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size())) return WorkplaceUpdate::Failed;
  return !flush || f->Flush() ? WorkplaceUpdate::Written : WorkplaceUpdate::Failed;
}

bool WriteWorkplaceStatus(std::string_view path, int16_t status) {
  return UpdateWorkplaceFile(path, [status](WorkplaceStruct& r) { r.status = status; }, true) ==
         WorkplaceUpdate::Written;
}
