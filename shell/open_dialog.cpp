#include "shell/open_dialog.h"

#include "common/course_root.h"
#include "common/save_file.h"
#include "platform/file/file_layer.h"

namespace file = platform::file;

const platform::ResponseTable TOpenDialog::Responses{
    &platform::TDialog::Responses,
    {
        platform::OnCommand<&TOpenDialog::CmLoad>(platform::command::kOk),
        platform::OnNotify<&TOpenDialog::CmLoad>(108, platform::notify::kDblClk),
        platform::OnCommand<&TOpenDialog::CmCancel>(platform::command::kCancel),
    }};

TOpenDialog::TOpenDialog(platform::Window* parent, std::string_view course_folder)
    : TDialog(parent, 104), CourseFolder(course_folder) {
  List = new platform::TListBox(this, 108);
}

std::string TOpenDialog::ErrorsPath() const {
  return std::string(CourseRoot.view()) + std::string(CourseFolder.view()) + "\\errors.mst";
}

void TOpenDialog::SetupWindow() {
  TDialog::SetupWindow();
  FillList();
}

void TOpenDialog::FillList() {
  List->ClearList();
  std::optional<std::vector<char>> bytes = file::ReadAll(ErrorsPath());
  if (!bytes) return;
  for (size_t at = 0; at + SaveFile::kSize <= bytes->size(); at += SaveFile::kSize) {
    const uint8_t* record = reinterpret_cast<const uint8_t*>(bytes->data()) + at;
    if (!SaveFileStringsTerminated(record)) continue;
    auto s = std::make_unique<SaveFile>();
    DecodeSaveFile(record, *s);
    List->AddString(s->UserName.view());
  }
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
