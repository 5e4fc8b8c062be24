#include "common/globs_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/file/file_layer.h"

namespace pf = platform::file;

namespace {

constexpr size_t kSlotSize = 128;

// The file as stored, cut or padded to its size; a missing file is all empty.
// Opened as it is written, never through a link planted under its name.
bool ReadSlots(const std::string& path, char (&bytes)[kGlobsFileSize]) {
  std::memset(bytes, 0, sizeof bytes);
  auto file = pf::File::Open(path, pf::Access::ReadWrite, pf::Share::DenyNone, pf::Disposition::OpenExisting);
  if (!file) return pf::LastFailure() == pf::Failure::Missing;
  return file->Read(bytes, sizeof bytes) >= 0;
}

}  // namespace

void DecodeGlobs(const char* bytes, size_t size, SaveFile& session) {
  char slots[kGlobsFileSize] = {};
  std::memcpy(slots, bytes, std::min(size, sizeof slots));
  for (size_t i = 0; i < 3; ++i) {
    const char* slot = slots + kSlotSize * i;
    session.StrValues[kVarGlob1 + static_cast<int>(i)] = std::string_view(slot, strnlen(slot, kSlotSize - 1));
  }
}

std::string GlobsFilePath(const char* course_folder) { return std::string(course_folder) + "globs.dat"; }

void LoadGlobVars(const char* course_folder, SaveFile& session) {
  auto file = pf::File::Open(GlobsFilePath(course_folder), pf::Access::ReadWrite, pf::Share::DenyNone,
                             pf::Disposition::OpenExisting);
  if (!file) return;
  char bytes[kGlobsFileSize] = {};
  const int64_t n = file->Read(bytes, sizeof bytes);
  if (n < 0) return;
  DecodeGlobs(bytes, static_cast<size_t>(n), session);
}

// The other two slots come from the file as it is; the new one replaces its
// slot whole, and the file is replaced through a temporary file, so that a
// full disk or a kill leaves the old values and never a file cut short.
bool SaveGlobVar(const char* course_folder, const SaveFile& session, int code) {
  const int index = code - kGlobVarCodeFirst;
  if (index < 0 || index > 2) return true;
  const std::string path = GlobsFilePath(course_folder);
  char bytes[kGlobsFileSize];
  if (!ReadSlots(path, bytes)) return false;
  char* slot = bytes + kSlotSize * static_cast<size_t>(index);
  std::memset(slot, 0, kSlotSize);
  const std::string_view value = session.StrValues[kVarGlob1 + index].view();
  std::memcpy(slot, value.data(), std::min(value.size(), kSlotSize - 1));
  return pf::WriteAllAtomic(path, bytes, sizeof bytes);
}
