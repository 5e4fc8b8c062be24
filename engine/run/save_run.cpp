// The saved run temp.$$$: whole session records, at most one per student name.
#include <cstring>
#include <string>

#include "engine/screen/scrn_window.h"

namespace {

constexpr size_t kUserNameOffset = 48010;
constexpr size_t kUserNameSize = 80;

bool SameName(const uint8_t* record, const FixedString<80>& name) {
  const char* stored = reinterpret_cast<const char*>(record + kUserNameOffset);
  return strnlen(stored, kUserNameSize) == name.size() && std::memcmp(stored, name.c_str(), name.size()) == 0;
}

}  // namespace

std::string TScrnWindow::TempFilePath() const { return std::string(CourseFolder.view()) + "temp.$$$"; }

bool TScrnWindow::SaveRunRecord(bool sole) {
  using namespace platform::file;
  SaveFileBytes bytes = EncodeSaveFile(*Session);
  bool existed = false;
  auto file = File::Open(TempFilePath(), Access::ReadWrite, Share::DenyNone,
                         sole ? Disposition::CreateAlways : Disposition::OpenAlways, &existed);
  if (!file) return false;
  int64_t index = 0;
  if (existed && !sole) {
    // A short record at the end is no record: the new one goes over it, so the
    // file stays a sequence of whole records.
    auto record = std::make_unique<SaveFileBytes>();
    while (file->Read(record->data(), record->size()) == static_cast<int64_t>(record->size())) {
      if (SameName(record->data(), Session->UserName)) break;
      ++index;
    }
  }
  if (file->Seek(index * static_cast<int64_t>(SaveFile::kSize), Origin::Begin) < 0) return false;
  return file->Write(bytes.data(), bytes.size()) == static_cast<int64_t>(bytes.size());
}
