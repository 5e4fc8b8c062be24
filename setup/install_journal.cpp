#include "setup/install_journal.h"

#include <cstdio>
#include <vector>

#include "platform/file/host_files.h"
#include "setup/desktop_entry.h"
#include "setup/folder_ops.h"

namespace setup {

namespace file = platform::file;
namespace host = platform::file::host;

namespace {

// One record a line: its kind, a tab, a path and, for M and B, a tab and the
// held copy's path. Only lines that end in CR LF count: a line cut by a kill
// was written before its change, which therefore never happened.
constexpr std::string_view kHeader = "VELAN SETUP JOURNAL\r\n";
constexpr char kHolding = 'H';   // the holding folder, about to be made
constexpr char kMade = 'F';      // a folder about to be made where there was none
constexpr char kRemoved = 'G';   // a folder about to be removed
constexpr char kMoved = 'M';     // a file about to be moved into the holding folder
constexpr char kTemporary = 'T'; // a copy about to be made under a temporary name
constexpr char kNew = 'N';       // a file about to be put where there was none
constexpr char kBackup = 'B';    // a file about to be rewritten, its copy held
constexpr char kCommit = 'C';    // everything is in place
// The desktop's files, on host paths outside the drive table.
constexpr char kHostMade = 'f';        // a host folder about to be made
constexpr char kHostNew = 'n';         // a host file about to be put where there was none
constexpr char kHostBackup = 'b';      // a host file about to be rewritten, its copy held
constexpr char kHostRunnable = 'x';    // the same for a host file with its run bits

struct Record {
  char kind = 0;
  std::string a, b;
};

std::vector<Record> ParseRecords(std::string_view text, bool& ours) {
  std::vector<Record> records;
  ours = text.empty() || text.starts_with(kHeader);
  if (!ours || text.empty()) return records;
  size_t at = kHeader.size();
  for (;;) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string_view::npos) break;
    std::string_view line = text.substr(at, end - at);
    at = end + 2;
    if (line.size() < 2 || line[1] != '\t') continue;
    Record r;
    r.kind = line[0];
    line.remove_prefix(2);
    const size_t tab = line.find('\t');
    r.a = std::string(line.substr(0, tab));
    if (tab != std::string_view::npos) r.b = std::string(line.substr(tab + 1));
    records.push_back(std::move(r));
  }
  return records;
}

// Deleted, or already not there.
bool Gone(const std::string& path) {
  file::Delete(path);
  return !file::Exists(path);
}

bool PutBack(const Record& r) {
  switch (r.kind) {
    case kTemporary:
      return Gone(r.a);
    case kNew:
      file::RemoveStaleTemporaries(r.a);
      return Gone(r.a);
    case kMoved:
      // Once the held file is back there is nothing of it left to do.
      if (!file::Exists(r.b)) return true;
      return Gone(r.a) && file::Rename(r.b, r.a);
    case kBackup: {
      file::RemoveStaleTemporaries(r.a);
      if (!file::Exists(r.b)) return true;
      auto bytes = file::ReadAll(r.b);
      return bytes && file::WriteAllAtomic(r.a, bytes->data(), bytes->size()) && Gone(r.b);
    }
    case kRemoved:
      return file::IsFolder(r.a) || file::CreateFolder(r.a);
    case kHostNew:
      host::RemoveStaleTemporaries(r.a);
      host::Delete(r.a);
      return !host::Exists(r.a);
    case kHostBackup:
    case kHostRunnable: {
      host::RemoveStaleTemporaries(r.a);
      if (!file::Exists(r.b)) return true;
      auto bytes = file::ReadAll(r.b);
      return bytes && host::WriteAllAtomic(r.a, bytes->data(), bytes->size(), r.kind == kHostRunnable) && Gone(r.b);
    }
    default:
      return true;
  }
}

bool RemoveHolding(const std::string& holding) {
  // Whatever is still in it was never taken from its place: a copy made
  // before its line could be written.
  DeleteFolderFiles(holding);
  file::RemoveFolder(holding);
  return !file::IsFolder(holding);
}

bool Undo(const std::vector<Record>& records, bool keep_made_folders) {
  bool ok = true;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    if (it->kind == kHolding) {
      // The held files are all back only when nothing failed.
      if (ok) ok = RemoveHolding(it->a);
    } else if (it->kind == kMade) {
      // Empty once what was put in it is gone; a folder that is not is left.
      if (!keep_made_folders) file::RemoveFolder(it->a);
    } else if (it->kind == kHostMade) {
      if (!keep_made_folders) host::RemoveFolder(it->a);
    } else if (!PutBack(*it)) {
      ok = false;
    }
  }
  return ok;
}

bool Complete(const std::vector<Record>& records) {
  bool ok = true;
  for (const Record& r : records) {
    const bool host_file = r.kind == kHostNew || r.kind == kHostBackup || r.kind == kHostRunnable;
    if (r.kind == kMoved || r.kind == kBackup || r.kind == kHostBackup || r.kind == kHostRunnable) ok &= Gone(r.b);
    if (r.kind == kTemporary) ok &= Gone(r.a);
    if (r.kind == kNew || r.kind == kBackup) file::RemoveStaleTemporaries(r.a);
    if (host_file) host::RemoveStaleTemporaries(r.a);
  }
  for (const Record& r : records)
    if (r.kind == kHolding) ok &= RemoveHolding(r.a);
  return ok;
}

}  // namespace

Recovery RecoverInstallation(std::string_view path, bool keep_made_folders) {
  // Held exclusively: a run at work holds its journal, and two replays never meet.
  auto f = file::File::Open(path, file::Access::ReadWrite, file::Share::Exclusive, file::Disposition::OpenExisting);
  if (!f) {
    switch (file::LastFailure()) {
      case file::Failure::Missing: return Recovery::Nothing;
      case file::Failure::InUse: return Recovery::InUse;
      default: return Recovery::Incomplete;
    }
  }
  const int64_t size = f->Size();
  if (size < 0) return Recovery::Incomplete;
  std::string text(static_cast<size_t>(size), '\0');
  if (f->Read(text.data(), text.size()) != size) return Recovery::Incomplete;
  bool ours = false;
  const std::vector<Record> records = ParseRecords(text, ours);
  if (!ours) return Recovery::Incomplete;
  bool committed = false;
  for (const Record& r : records) committed |= r.kind == kCommit;
  const bool done = committed ? Complete(records) : Undo(records, keep_made_folders);
  if (!done || !Gone(std::string(path))) return Recovery::Incomplete;
  return committed ? Recovery::Finished : Recovery::RolledBack;
}

bool InstallJournal::Begin(std::string_view path, std::string_view target) {
  file_.reset();
  path_ = path;
  target_ = target;
  holding_.clear();
  moved_.clear();
  last_original_.clear();
  last_aside_.clear();
  next_ = 0;
  file_ = file::File::Open(path, file::Access::Write, file::Share::ReadOnly, file::Disposition::CreateNew);
  if (!file_) return false;
  if (file_->Write(kHeader.data(), kHeader.size()) != static_cast<int64_t>(kHeader.size()) || !file_->Flush()) {
    file_.reset();
    file::Delete(path_);
    return false;
  }
  return true;
}

bool InstallJournal::Append(char kind, std::string_view a, std::string_view b) {
  if (!file_) return false;
  // A path that would break its line is never noted, so its change is not made.
  for (std::string_view part : {a, b})
    if (part.find_first_of("\t\r\n") != std::string_view::npos) return false;
  std::string line(1, kind);
  line += '\t';
  line += a;
  if (!b.empty()) {
    line += '\t';
    line += b;
  }
  line += "\r\n";
  // On the disk before the change it announces.
  return file_->Write(line.data(), line.size()) == static_cast<int64_t>(line.size()) && file_->Flush();
}

bool InstallJournal::MakeFolder(std::string_view folder) {
  // Only a folder that is not there is noted, so an undo never takes one that was.
  if (file::Exists(folder)) return false;
  return Append(kMade, folder) && file::CreateFolder(folder);
}

void InstallJournal::RemoveFolder(std::string_view folder) {
  if (!file::IsFolder(folder)) return;
  if (Append(kRemoved, folder)) file::RemoveFolder(folder);
}

bool InstallJournal::EnsureHolding() {
  if (!holding_.empty()) return true;
  // A holding folder that is there belongs to another run: never reused.
  for (int i = 0; i < 1000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "setup%03d.$$$", i);
    std::string path = JoinPath(target_, name);
    if (file::Exists(path)) continue;
    if (!Append(kHolding, path) || !file::CreateFolder(path)) return false;
    holding_ = path;
    return true;
  }
  return false;
}

std::string InstallJournal::NextHeldName() {
  char name[24];
  // A name once given is never given again in this holding folder.
  std::snprintf(name, sizeof name, "%07llu.$$$", static_cast<unsigned long long>(next_++));
  return JoinPath(holding_, name);
}

bool InstallJournal::MoveAside(std::string_view path) {
  if (!EnsureHolding()) return false;
  std::string aside = NextHeldName();
  if (!Append(kMoved, path, aside) || !file::Rename(path, aside)) return false;
  last_original_ = path;
  last_aside_ = aside;
  moved_.insert(last_original_);
  return true;
}

void InstallJournal::MoveFolderFilesAside(std::string_view folder) {
  for (const std::string& name : FilesIn(folder)) MoveAside(JoinPath(folder, name));
}

void InstallJournal::PutBackLast() {
  if (last_aside_.empty()) return;
  // Left held when it cannot go back now: the roll-back tries again.
  if (file::Rename(last_aside_, last_original_)) moved_.erase(last_original_);
  last_aside_.clear();
}

bool InstallJournal::WillMakeTemporary(std::string_view temp) { return Append(kTemporary, temp); }

bool InstallJournal::WillCreate(std::string_view path) { return Append(kNew, path); }

bool InstallJournal::Keep(std::string_view path) {
  if (!file::Exists(path)) return Append(kNew, path);
  if (!EnsureHolding()) return false;
  std::string backup = NextHeldName();
  return file::CopyFile(path, backup, false) && Append(kBackup, path, backup);
}

bool InstallJournal::MakeHostFolders(std::string_view folder) {
  for (const std::string& f : MissingHostFolders(folder))
    if (!Append(kHostMade, f) || !host::CreateFolder(f)) return false;
  return host::IsFolder(folder);
}

bool InstallJournal::KeepHost(std::string_view path) {
  if (!host::Exists(path)) return Append(kHostNew, path);
  // A link or anything else that is not a plain file cannot be put back: it stays.
  auto bytes = host::ReadAll(path);
  if (!bytes || !EnsureHolding()) return false;
  std::string backup = NextHeldName();
  const char kind = host::IsExecutable(path) ? kHostRunnable : kHostBackup;
  return file::WriteAllAtomic(backup, bytes->data(), bytes->size()) && Append(kind, path, backup);
}

Recovery InstallJournal::Commit() {
  const bool committed = Append(kCommit, "");
  // Without its commit the installation is undone, here as after a kill.
  const Recovery r = Close(false);
  return committed ? Recovery::Finished : r;
}

Recovery InstallJournal::RollBack(bool keep_made_folders) { return Close(keep_made_folders); }

Recovery InstallJournal::Close(bool keep_made_folders) {
  if (!file_) return Recovery::Nothing;
  file_.reset();
  return RecoverInstallation(path_, keep_made_folders);
}

}  // namespace setup
