#include "common/workplace_struct.h"

#include <functional>

#include "platform/file/file_layer.h"

namespace {

// Read-modify-write of the record in place; false when it fails anywhere.
bool UpdateWorkplace(std::string_view path, const std::function<void(WorkplaceStruct&)>& change) {
  namespace file = platform::file;
  auto f = file::File::Open(path, file::Access::ReadWrite, file::Share::DenyNone,
                            file::Disposition::OpenExisting);
  if (!f) return false;
  WorkplaceBytes bytes{};
  if (f->Read(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size())) return false;
  WorkplaceStruct record = DecodeWorkplace(bytes);
  change(record);
  bytes = EncodeWorkplace(record);
  if (f->Seek(0, file::Origin::Begin) != 0) return false;
  if (f->Write(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size())) return false;
  return f->Flush();
}

}  // namespace

bool WriteWorkplaceStatus(std::string_view path, int16_t status) {
  return UpdateWorkplace(path, [status](WorkplaceStruct& r) { r.status = status; });
}

bool SaveErrorCount(std::string_view path, uint32_t count) {
  return UpdateWorkplace(path, [count](WorkplaceStruct& r) { SetWrongAnswerText(r, count, true); });
}
