#include "setup/install_engine.h"

#include <cmath>

#include "common/kurs_struct.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "setup/folder_ops.h"
#include "setup/setup_text.h"
#include "setup/workplace_files.h"

namespace setup {

namespace file = platform::file;
using namespace platform::text::literals;

namespace {

constexpr size_t kMaxReportedFailures = 1000;

std::string DriveRoot(const std::string& target) {
  std::string root = target.substr(0, 1);
  root += ":\\";
  return root;
}

std::string FlistMissingText() { return "Компонент программы установки FLIST.AUX не найден или испорчен"_cp1251; }

}  // namespace

bool InstallEngine::Selected(int course) const {
  return course >= 1 && course <= state_.units.count && state_.units.units[course - 1].selected;
}

void InstallEngine::AddFailure(std::string path) {
  if (failures_.size() < kMaxReportedFailures) failures_.push_back(std::move(path));
}

StartResult InstallEngine::FailWithRestore(std::string message) {
  aside_.RestoreAll();
  return {StartOutcome::EndProgram, std::move(message)};
}

StartResult InstallEngine::StartInstall(double required_kb) {
  const std::string& t = state_.target_folder;
  const bool courses = state_.courses_mode;

  // 1. Space.
  state_.free_bytes = static_cast<double>(file::FreeSpace(DriveRoot(t)));
  if (state_.free_bytes > -1 && state_.free_bytes / 1024 <= required_kb) {
    std::string text = "Недостаточно свободного места\nна диске "_cp1251;
    text += UpperLatin(t.substr(0, 1));
    text += ":\\ - ";
    text += std::to_string(static_cast<long long>(required_kb));
    return {courses ? StartOutcome::StayOnPage : StartOutcome::BackToTarget, text};
  }

  // 2. Folders.
  if (courses) file::CreateFolder(state_.workplace_folder);
  if (!file::CreateFolder(t)) {
    if (!WriteProbe(t)) return {StartOutcome::BackToTarget, "Невозможно создать папку "_cp1251 + UpperLatin(t)};
    state_.target_existed = true;
  }
  aside_.Reset(t);

  // 3. The file list.
  auto text = file::ReadAll(JoinPath(state_.setup_folder, "flist.aux"));
  if (!text) return {StartOutcome::EndProgram, FlistMissingText()};
  std::string_view list_text(text->data(), text->size());

  records_.clear();
  new_files_.clear();
  failures_.clear();
  total_ = 0;
  if (courses) {
    FList list;
    FListParse parse = ParseFList(list_text, state_.units.count, list);
    if (parse.error == FListError::BadCourseFolder) {
      return {StartOutcome::EndProgram, "Невозможно создать папку "_cp1251 +
                                            UpperLatin(JoinPath(t, parse.bad_folder_name)) +
                                            ". Возможно, файл FLIST.AUX испорчен"_cp1251};
    }
    if (parse.error != FListError::None) return {StartOutcome::EndProgram, FlistMissingText()};

    // 4. Course folders: chosen ones are made (their DATA emptied), others taken away.
    for (int k = 0; k < list.folder_count; ++k) {
      state_.course_folder[k] = list.course_folder[k];
      std::string folder = JoinPath(t, list.course_folder[k]);
      std::string data = JoinPath(folder, "DATA");
      if (Selected(k + 1)) {
        for (const std::string& d : {folder, data}) {
          if (file::CreateFolder(d)) continue;
          if (!FreshProbe(d))
            return FailWithRestore("Невозможно создать папку "_cp1251 + UpperLatin(d) +
                                   ". Возможно, файл FLIST.AUX испорчен"_cp1251);
          state_.course_folder_existed[k] = true;
          if (d == data) aside_.MoveFolderFiles(data);
        }
      } else {
        aside_.MoveFolderFiles(data);
        aside_.RemoveFolder(data);
        aside_.MoveFolderFiles(folder);
        aside_.RemoveFolder(folder);
      }
    }
    for (const FListRecord& r : list.records) {
      if (r.course == 0 || Selected(r.course)) total_ += r.size;
      records_.push_back(r);
    }
  } else {
    struct Fixed {
      const std::string& name;
      int32_t fallback;
    } fixed[] = {{state_.teacher_program_file, 409600}, {"readme.txt", 25000}};
    for (const Fixed& f : fixed) {
      FListRecord r;
      r.section = 1;
      CopyField(r.name, f.name);
      auto opened = file::File::Open(JoinPath(state_.setup_folder, f.name), file::Access::Read,
                                     file::Share::DenyNone, file::Disposition::OpenExisting);
      int64_t size = opened ? opened->Size() : -1;
      r.size = size < 0 || size > INT32_MAX ? f.fallback : static_cast<int32_t>(size);
      total_ += r.size;
      records_.push_back(r);
    }
  }

  // 5. Progress.
  one_percent_ = total_ * 0.01;
  copied_ = 0;
  index_ = 0;
  gauge_ = 0;
  finished_ = false;
  return {StartOutcome::Started, {}};
}

bool InstallEngine::CopyNextFile() {
  if (finished_) return true;
  while (index_ < records_.size() && records_[index_].course > 0 && !Selected(records_[index_].course)) ++index_;
  if (index_ == records_.size()) {
    Finish();
    return true;
  }
  const FListRecord& r = records_[index_];

  // A total of 0 bytes leaves the gauge where it is until the finish sets 100.
  copied_ += r.size;
  if (one_percent_ > 0 && copied_ >= one_percent_) {
    double n = std::floor(copied_ / one_percent_);
    gauge_ = static_cast<int>(std::min(100.0, gauge_ + n));
    copied_ -= n * one_percent_;
  }

  std::string name(FieldText(r.name));
  std::string from, to;
  if (r.course == 0) {
    from = JoinPath(state_.setup_folder, name);
    to = JoinPath(state_.target_folder, name);
  } else {
    std::string folder(FieldText(r.folder));
    from = JoinPath(JoinPath(state_.setup_folder, folder), name);
    to = JoinPath(JoinPath(state_.target_folder, folder), name);
  }
  bool had_old = file::Exists(to) && !aside_.Holds(to) && aside_.MoveFile(to);
  bool was_new = !had_old && !file::Exists(to);
  if (file::CopyFile(from, to, true)) {
    file::SetNormalAttributes(to);
    if (was_new) new_files_.push_back(to);
  } else {
    if (had_old) aside_.RestoreLast();
    AddFailure(to);
  }
  ++index_;
  return false;
}

void InstallEngine::Finish() {
  gauge_ = 100;
  finished_ = true;
  aside_.Discard();
  std::vector<std::string> failed =
      state_.courses_mode ? WriteCoursesModeFiles(state_) : WriteTeacherModeFiles(state_);
  for (std::string& f : failed) AddFailure(std::move(f));
}

void InstallEngine::RollBack() {
  const std::string& t = state_.target_folder;
  for (auto it = new_files_.rbegin(); it != new_files_.rend(); ++it) file::Delete(*it);
  for (int k = 0; k < state_.units.count; ++k) {
    if (state_.course_folder[k].empty() || state_.course_folder_existed[k]) continue;
    std::string folder = JoinPath(t, state_.course_folder[k]);
    std::string data = JoinPath(folder, "DATA");
    DeleteFolderFiles(folder);
    DeleteFolderFiles(data);
    file::RemoveFolder(data);
    file::RemoveFolder(folder);
  }
  aside_.RestoreAll();
  if (!state_.target_existed) {
    DeleteFolderFiles(t);
    file::RemoveFolder(t);
  }
  records_.clear();
  finished_ = true;
}

}  // namespace setup
