// The saved run temp.$$$: whole session records, at most one per student name.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"

namespace {

constexpr size_t kUserNameOffset = 48010;
constexpr size_t kUserNameSize = 80;

bool SameName(const uint8_t* record, const FixedString<80>& name) {
  const char* stored = reinterpret_cast<const char*>(record + kUserNameOffset);
  return strnlen(stored, kUserNameSize) == name.size() && std::memcmp(stored, name.c_str(), name.size()) == 0;
}

}  // namespace

std::string TScrnWindow::TempFilePath() const { return std::string(CourseFolder.view()) + "temp.$$$"; }

// The file is read whole, the record put in its place in memory, and the
// file replaced whole, so that a run cut short leaves the saved runs as they
// were or with the new record, never a record half written over another.
bool TScrnWindow::SaveRunRecord(bool sole) {
  namespace pf = platform::file;
  const SaveFileBytes bytes = EncodeSaveFile(*Session);
  const std::string path = TempFilePath();
  if (sole) return pf::WriteAllAtomic(path, bytes.data(), bytes.size());
  std::vector<char> file;
  if (pf::Exists(path)) {
    std::optional<std::vector<char>> old = pf::ReadAll(path);
    if (!old) return false;
    file = std::move(*old);
  }
  // A short record at the end is no record: the new one goes over it, so the
  // file stays a sequence of whole records.
  size_t at = 0;
  while (at + SaveFile::kSize <= file.size() &&
         !SameName(reinterpret_cast<const uint8_t*>(file.data()) + at, Session->UserName))
    at += SaveFile::kSize;
  const size_t end = std::max(file.size() - file.size() % SaveFile::kSize, at + SaveFile::kSize);
  file.resize(end);
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
  return pf::WriteAllAtomic(path, file.data(), file.size());
}
