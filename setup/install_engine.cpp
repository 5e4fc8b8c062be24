#include "setup/install_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/install_journal_file.h"
#include "common/kurs_struct.h"
#include "platform/file/file_layer.h"
#include "platform/file/host_files.h"
#include "platform/text/cp1251.h"
#include "setup/folder_ops.h"
#include "setup/setup_text.h"
#include "setup/velan_in_use.h"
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

// The drive of a path: C: or \\SERVER\SHARE.
std::string DriveOf(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  if (path.starts_with("\\\\")) {
    const size_t server = path.find('\\', 2);
    const size_t share = server == std::string::npos ? server : path.find('\\', server + 1);
    return path.substr(0, share);
  }
  return path;
}

std::string FlistMissingText() { return "Компонент программы установки FLIST.AUX не найден или испорчен"_cp1251; }

}  // namespace

bool InstallEngine::Selected(int course) const {
  return course >= 1 && course <= state_.units.count && state_.units.units[course - 1].selected;
}

void InstallEngine::AddFailure(std::string path, file::Failure why) {
  if (why == file::Failure::DiskFull) {
    std::string drive = DriveOf(path);
    if (std::find(full_disks_.begin(), full_disks_.end(), drive) == full_disks_.end()) full_disks_.push_back(drive);
  }
  if (failures_.size() < kMaxReportedFailures) failures_.push_back(std::move(path));
}

std::string JournalPath(const InstallState& state) { return InstallJournalFile(state.windows_folder); }

StartResult InstallEngine::FailWithRestore(StartOutcome outcome, std::string message) {
  // What was moved aside comes back; the folders made so far stay.
  journal_.RollBack(true);
  locks_.Release();
  return {outcome, std::move(message)};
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

  // 2. Folders. From here on every change is in the journal; what a killed
  // run left is put right first.
  rolled_back_ = restored_ = false;
  // Another setup at work on this computer; then a velan or an installation
  // of another computer started since the target page was passed.
  const std::string journal = JournalPath(state_);
  if (RecoverInstallation(journal) == Recovery::InUse)
    return {StartOutcome::EndProgram, "Установка уже выполняется на этом компьютере"_cp1251};
  if (std::string in_use = VelanInUseRefusal(state_); !in_use.empty()) return {StartOutcome::StayOnPage, in_use};
  if (!journal_.Begin(journal, t))
    return {StartOutcome::EndProgram, "Невозможно записать файл "_cp1251 + UpperLatin(journal)};
  // Each folder is held from here to the last rename or the undo, so that no
  // velan starts on it halfway.
  locks_.Release();
  auto hold = [&](bool workplace, const std::string& folder) {
    const InstallLocks::Outcome held = locks_.Hold(folder, journal_);
    return held == InstallLocks::Outcome::Held ? std::string() : HeldFolderRefusal(workplace, folder, held);
  };
  if (courses) {
    journal_.MakeFolder(state_.workplace_folder);
    if (std::string held = hold(true, state_.workplace_folder); !held.empty())
      return FailWithRestore(StartOutcome::StayOnPage, held);
  }
  // The folders above T that are missing are made first, each in the journal.
  for (const std::string& folder : MissingFolders(t))
    if (folder != t) journal_.MakeFolder(folder);
  if (!journal_.MakeFolder(t)) {
    if (!journal_.WillMakeTemporary(JoinPath(t, "tmpfile.$$$")) || !WriteProbe(t))
      return FailWithRestore(StartOutcome::BackToTarget, "Невозможно создать папку "_cp1251 + UpperLatin(t));
    state_.target_existed = true;
  }
  if (std::string held = hold(false, t); !held.empty()) return FailWithRestore(StartOutcome::StayOnPage, held);

  // 3. The file list.
  auto text = file::ReadAll(JoinPath(state_.setup_folder, "flist.aux"));
  if (!text) return FailWithRestore(StartOutcome::EndProgram, FlistMissingText());
  std::string_view list_text(text->data(), text->size());

  records_.clear();
  written_.clear();
  kept_host_.clear();
  failures_.clear();
  full_disks_.clear();
  total_ = 0;
  if (courses) {
    FList list;
    FListParse parse = ParseFList(list_text, state_.units.count, list);
    if (parse.error == FListError::BadCourseFolder) {
      return FailWithRestore(StartOutcome::EndProgram, "Невозможно создать папку "_cp1251 +
                                                           UpperLatin(JoinPath(t, parse.bad_folder_name)) +
                                                           ". Возможно, файл FLIST.AUX испорчен"_cp1251);
    }
    if (parse.error != FListError::None) return FailWithRestore(StartOutcome::EndProgram, FlistMissingText());

    // 4. Course folders: chosen ones are made (their DATA emptied), others taken away.
    for (int k = 0; k < list.folder_count; ++k) {
      state_.course_folder[k] = list.course_folder[k];
      std::string folder = JoinPath(t, list.course_folder[k]);
      std::string data = JoinPath(folder, "DATA");
      if (Selected(k + 1)) {
        for (const std::string& d : {folder, data}) {
          if (journal_.MakeFolder(d)) continue;
          // A probe that a kill leaves behind would stop the next run here.
          const bool fresh = !file::Exists(JoinPath(d, "tmpfile.$$$")) &&
                             journal_.WillMakeTemporary(JoinPath(d, "tmpfile.$$$")) && FreshProbe(d);
          if (!fresh)
            return FailWithRestore(StartOutcome::EndProgram, "Невозможно создать папку "_cp1251 + UpperLatin(d) +
                                                                 ". Возможно, файл FLIST.AUX испорчен"_cp1251);
          state_.course_folder_existed[k] = true;
          if (d == data) journal_.MoveFolderFilesAside(data);
        }
      } else {
        journal_.MoveFolderFilesAside(data);
        journal_.RemoveFolder(data);
        journal_.MoveFolderFilesAside(folder);
        journal_.RemoveFolder(folder);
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
    // Failed copies leave no half installation: everything goes back.
    if (failures_.empty()) {
      Finish();
    } else {
      Undo();
    }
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
  if (!PutInPlace(from, to)) AddFailure(to, why_);
  ++index_;
  return false;
}

std::string InstallEngine::TempBeside(const std::string& to) const {
  const size_t cut = to.rfind('\\');
  const std::string folder = cut == std::string::npos ? std::string() : to.substr(0, cut);
  for (int i = 0; i < 1000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "copy%03d.$$$", i);
    std::string path = JoinPath(folder, name);
    if (!file::Exists(path)) return path;
  }
  return {};
}

bool InstallEngine::PutInPlace(const std::string& from, const std::string& to) {
  // The copy is made whole under a name of its own; only then does it take
  // the destination's name, and what stood there goes aside first.
  why_ = file::Failure::Other;
  if (file::IsFolder(to)) return false;
  const std::string temp = TempBeside(to);
  if (temp.empty() || !journal_.WillMakeTemporary(temp)) return false;
  if (!file::CopyFile(from, temp, false)) {
    why_ = file::LastFailure();
    return false;
  }
  const bool existed = file::Exists(to);
  const bool ours = written_.count(to) != 0;
  bool held = false;
  if (existed) {
    // A file this run wrote itself has nothing to keep.
    held = !ours && journal_.MoveAside(to);
    if (!held && !(ours && file::Delete(to))) {
      file::Delete(temp);
      return false;
    }
  } else if (!ours && !journal_.WasMovedAside(to) && !journal_.WillCreate(to)) {
    // A file moved aside comes back over whatever took its place, so only a
    // name that was free is noted for deletion.
    file::Delete(temp);
    return false;
  }
  if (!file::Rename(temp, to)) {
    file::Delete(temp);
    if (held) journal_.PutBackLast();
    return false;
  }
  file::SetNormalAttributes(to);
  written_.insert(to);
  return true;
}

void InstallEngine::Finish() {
  gauge_ = 100;
  finished_ = true;
  const BeforeWrite keep = [this](const std::string& path) { return journal_.Keep(path); };
  std::vector<FailedWrite> failed =
      state_.courses_mode ? WriteCoursesModeFiles(state_, keep) : WriteTeacherModeFiles(state_, keep);
  for (FailedWrite& f : failed) AddFailure(std::move(f.path), f.why);
  if (desktop_step_)
    desktop_step_([this](const std::string& path, std::string_view content, bool executable) {
      return WriteHostFile(path, content, executable);
    });
  // A commit that cannot be written leaves the installation undone, the
  // desktop's files with it.
  const Recovery r = journal_.Commit();
  locks_.Release();
  if (r != Recovery::Finished) {
    AddFailure(JournalPath(state_));
    rolled_back_ = true;
    restored_ = r == Recovery::RolledBack;
  }
}

bool InstallEngine::WriteHostFile(const std::string& path, std::string_view content, bool executable) {
  // The same file again (the group's second send) or as it is already: nothing to change.
  if (auto now = platform::file::host::ReadAll(path);
      now && std::string_view(now->data(), now->size()) == content &&
      platform::file::host::IsExecutable(path) == executable)
    return true;
  if (!journal_.MakeHostFolders(HostFolderOf(path))) return false;
  if (!kept_host_.count(path)) {
    if (!journal_.KeepHost(path)) return false;
    kept_host_.insert(path);
  }
  return platform::file::host::WriteAllAtomic(path, content.data(), content.size(), executable);
}

void InstallEngine::Undo() {
  const Recovery r = journal_.RollBack();
  locks_.Release();
  rolled_back_ = true;
  restored_ = r == Recovery::RolledBack;
  records_.clear();
  finished_ = true;
}

void InstallEngine::RollBack() { Undo(); }

}  // namespace setup
