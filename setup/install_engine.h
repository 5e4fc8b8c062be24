#pragma once
// The installation proper: free space, folders, the file list, the course
// folders, then one file copied per call, with the gauge, and the finish that
// writes the configuration files. Every change goes through the journal, so a
// cancel, failed copies or a kill put back what was there.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file/file_layer.h"
#include "setup/desktop_entry.h"
#include "setup/flist_aux.h"
#include "setup/install_journal.h"
#include "setup/install_locks.h"
#include "setup/install_state.h"

namespace setup {

// Where the page goes after StartInstall.
enum class StartOutcome {
  Started,     // copying: call CopyNextFile per tick
  StayOnPage,  // courses mode, too little space
  BackToTarget,
  EndProgram,
};

struct StartResult {
  StartOutcome outcome = StartOutcome::Started;
  std::string message;  // the error box's text (title "Ошибка"), empty for none
};

// The journal of this computer's installation, in the Windows folder.
std::string JournalPath(const InstallState& state);

class InstallEngine {
 public:
  explicit InstallEngine(InstallState& state) : state_(state) {}

  // required_kb: the space the page computed (800 + the chosen courses, or 400).
  StartResult StartInstall(double required_kb);

  // One copy step; true once the last record is done and the finish has run:
  // gauge 100, configuration files written, the desktop step run, held files
  // deleted; or, when a copy failed, everything put back as it was
  // (rolled_back()).
  bool CopyNextFile();

  // Run at the finish before the commit, with a writer for the desktop's
  // files (the shortcut, the program group) that notes each in the journal
  // first: a kill leaves them with the installation or without it.
  using DesktopStep = std::function<void(const HostWriter& write)>;
  void SetDesktopStep(DesktopStep step) { desktop_step_ = std::move(step); }

  // After a confirmed cancel: this installation's folders and files go, and
  // what it moved aside comes back.
  void RollBack();

  // The copy failed and the installation was undone; restored() tells whether
  // everything could be put back now (else the next run finishes it).
  bool rolled_back() const { return rolled_back_; }
  bool restored() const { return restored_; }

  int gauge() const { return gauge_; }
  double total_bytes() const { return total_; }
  const std::vector<FListRecord>& records() const { return records_; }
  // Files that could not be copied or written, for the report at the end.
  const std::vector<std::string>& failures() const { return failures_; }
  // The drives (C:, \\SERVER\SHARE) where the disk was full for a file.
  const std::vector<std::string>& full_disks() const { return full_disks_; }
  void AddFailure(std::string path, platform::file::Failure why = platform::file::Failure::Other);

 private:
  bool Selected(int course) const;  // 1-based course of units.aux
  StartResult FailWithRestore(StartOutcome outcome, std::string message);
  void Finish();
  void Undo();
  // Copies from to a temporary name beside to, then renames it over to, the
  // file that was there put aside; false, with to as it was, on any failure.
  bool PutInPlace(const std::string& from, const std::string& to);
  // One of the desktop's files through the journal; unchanged content is left.
  bool WriteHostFile(const std::string& path, std::string_view content, bool executable);
  std::string TempBeside(const std::string& to) const;

  InstallState& state_;
  InstallJournal journal_;
  InstallLocks locks_;  // the workplace's and T's, from the folders to the commit or the undo
  std::vector<FListRecord> records_;
  std::set<std::string> written_;  // destinations this run has put in place
  std::set<std::string> kept_host_;  // host files already noted in the journal
  DesktopStep desktop_step_;
  std::vector<std::string> failures_;
  std::vector<std::string> full_disks_;
  platform::file::Failure why_ = platform::file::Failure::None;  // of the last failed copy
  double total_ = 0;
  double one_percent_ = 0;
  double copied_ = 0;
  size_t index_ = 0;
  int gauge_ = 0;
  bool finished_ = false;
  bool rolled_back_ = false;
  bool restored_ = false;
};

}  // namespace setup
