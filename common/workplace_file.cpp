#include "common/workplace_struct.h"

#include "platform/file/file_layer.h"

bool UpdateWorkplaceFile(std::string_view path, const std::function<void(WorkplaceStruct&)>& change, bool flush) {
  namespace file = platform::file;
  auto f = file::File::Open(path, file::Access::ReadWrite, file::Share::DenyNone, file::Disposition::OpenExisting);
  if (!f) return false;
  WorkplaceBytes bytes{};
  if (f->Read(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size())) return false;
  WorkplaceStruct record = DecodeWorkplace(bytes);
  change(record);
  bytes = EncodeWorkplace(record);
  if (f->Seek(0, file::Origin::Begin) != 0) return false;
  if (f->Write(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size())) return false;
  return !flush || f->Flush();
}

bool WriteWorkplaceStatus(std::string_view path, int16_t status) {
  return UpdateWorkplaceFile(path, [status](WorkplaceStruct& r) { r.status = status; }, true);
}
