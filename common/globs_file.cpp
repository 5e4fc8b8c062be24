#include "common/globs_file.h"

#include <cstring>
#include <string>

#include "platform/file/file_layer.h"

namespace pf = platform::file;

void LoadGlobVars(const char* course_folder, SaveFile& session) {
  auto file = pf::File::Open(std::string(course_folder) + "globs.dat", pf::Access::ReadWrite, pf::Share::DenyNone,
                             pf::Disposition::OpenExisting);
  if (!file) return;
  char bytes[kGlobsFileSize] = {};
  if (file->Read(bytes, sizeof bytes) < 0) return;
  for (int i = 0; i < 3; ++i) {
    session.StrValues[kVarGlob1 + i] = std::string_view(bytes + 128 * i, strnlen(bytes + 128 * i, 127));
  }
}

void SaveGlobVar(const char* course_folder, const SaveFile& session, int code) {
  int index = code - kGlobVarCodeFirst;
  if (index < 0 || index > 2) return;
  auto file = pf::File::Open(std::string(course_folder) + "globs.dat", pf::Access::ReadWrite, pf::Share::DenyNone,
                             pf::Disposition::OpenAlways);
  if (!file) return;
  char bytes[kGlobsFileSize] = {};
  if (file->Read(bytes, sizeof bytes) < 0) return;
  char* slot = bytes + 128 * index;
  std::memset(slot, 0, 128);
  std::string_view value = session.StrValues[kVarGlob1 + index].view();
  std::memcpy(slot, value.data(), value.size());
  if (file->Seek(0, pf::Origin::Begin) < 0) return;
  file->Write(bytes, sizeof bytes);
}
