/*
 * The user names stored in a course's errors.mst are listed here, and one can be chosen or
 * deleted. FillList cuts the file into records of SaveFile::kSize bytes and lists the name of each
 * one that RecordName accepts. CmLoad leaves the selected name in Name with Chosen at 1, for the
 * caller to read after the dialog closes. CmDelete rewrites the file without that name's records
 * and fills the list again.
 */
#include "shell/open_dialog.h"

#include "common/course_root.h"
#include "common/save_file.h"
#include "common/write_failure.h"
#include "platform/file/file_layer.h"
#include "platform/input/cursor.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

using namespace platform::text::literals;

namespace file = platform::file;

const platform::ResponseTable TOpenDialog::Responses{
    &platform::TDialog::Responses,
    {
        platform::OnCommand<&TOpenDialog::CmLoad>(platform::command::kOk),
        platform::OnNotify<&TOpenDialog::CmLoad>(108, platform::notify::kDblClk),
        platform::OnCommand<&TOpenDialog::CmCancel>(platform::command::kCancel),
        platform::OnCommand<&TOpenDialog::CmDelete>(109),
    }};

TOpenDialog::TOpenDialog(platform::Window* parent, std::string_view course_folder, uint8_t mode)
    : TDialog(parent, 104), CourseFolder(course_folder), Mode(mode) {
  List = new platform::TListBox(this, 108);
}

std::string TOpenDialog::ErrorsPath() const {
  return std::string(CourseRoot.view()) + std::string(CourseFolder.view()) + "\\errors.mst";
}

void TOpenDialog::SetupWindow() {
  TDialog::SetupWindow();
  FillList();
}

namespace {

// The name field of a whole record of errors.mst; false for a damaged one.
bool RecordName(const char* bytes, SaveFile& into) {
  const uint8_t* record = reinterpret_cast<const uint8_t*>(bytes);
  // The check comes before the decoding, so a refused record leaves the caller's SaveFile as it
  // was.
  if (!SaveFileStringsTerminated(record)) return false;
  DecodeSaveFile(record, into);
  return true;
}

}  // namespace

void TOpenDialog::FillList() {
  List->ClearList();
  std::optional<std::vector<char>> bytes = file::ReadAll(ErrorsPath());
  if (!bytes) return;
  auto s = std::make_unique<SaveFile>();
  // The bound admits whole records only: a file of two records and 5 more bytes gives at most two
  // names, and the 5 bytes are not decoded. A name held by several records is listed once for
  // each.
  for (size_t at = 0; at + SaveFile::kSize <= bytes->size(); at += SaveFile::kSize)
    if (RecordName(bytes->data() + at, *s)) List->AddString(s->UserName.view());
}

void TOpenDialog::CmLoad() {
  std::string name = List->GetSelString(79);
  if (name.empty()) return;
  Name = name;
  Chosen = 1;
  CloseWindow(platform::command::kOk);
}

void TOpenDialog::CmCancel() {
  Chosen = 0;
  CloseWindow(platform::command::kCancel);
}

void TOpenDialog::CmDelete() {
  // The wait shape is set first, so every way out of this method has to put the arrow back.
  platform::SetCursorShape(platform::CursorShape::Wait);
  const std::string name = List->GetSelString(79);
  if (List->GetSelIndex() < 0 || name.empty()) {
    platform::SetCursorShape(platform::CursorShape::Arrow);
    return;
  }
  Name = name;
  if (platform::ShowMessageBox(this, "Восстановление будет невозможно. Продолжить?"_cp1251, "Предупреждение"_cp1251,
                               platform::MessageBoxButtons::YesNo,
                               platform::MessageBoxIcon::Warning) != platform::MessageBoxResult::Yes) {
    platform::SetCursorShape(platform::CursorShape::Arrow);
    return;
  }
  // Every record of that name goes; the others, damaged ones too, stay as they
  // were. The file is replaced whole, so a failure or a kill leaves the old one.
  if (std::optional<std::vector<char>> bytes = file::ReadAll(ErrorsPath())) {
    std::vector<char> kept;
    kept.reserve(bytes->size());
    auto s = std::make_unique<SaveFile>();
    size_t at = 0;
    for (; at + SaveFile::kSize <= bytes->size(); at += SaveFile::kSize) {
      const char* record = bytes->data() + at;
      // The name is compared only after a successful decode; otherwise s would still hold the
      // previous record's name and a damaged record could be dropped for it.
      if (RecordName(record, *s) && s->UserName.view() == Name.view()) continue;
      kept.insert(kept.end(), record, record + SaveFile::kSize);
    }
    // Here at stands just behind the last whole record, so an incomplete tail is carried over
    // unchanged.
    kept.insert(kept.end(), bytes->begin() + static_cast<std::ptrdiff_t>(at), bytes->end());
    // Equal sizes mean that no record matched, and the file is then not written.
    if (kept.size() != bytes->size() && !file::WriteAllAtomic(ErrorsPath(), kept.data(), kept.size()))
      ReportWriteFailure(this, ErrorsPath(), "Записи об ошибках не удалены."_cp1251);
  }
  // The list is read from the file again, not from kept, so names that a failed write left there
  // appear again.
  FillList();
  platform::SetCursorShape(platform::CursorShape::Arrow);
}
