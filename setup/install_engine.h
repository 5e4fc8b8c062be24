#pragma once
// The installation proper: free space, folders, the file list, the course
// folders, then one file copied per call, with the gauge, a roll-back on cancel
// and the finish that writes the configuration files.
#include <set>
#include <string>
#include <vector>

#include "setup/aside_store.h"
#include "setup/flist_aux.h"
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

class InstallEngine {
 public:
  explicit InstallEngine(InstallState& state) : state_(state) {}

  // required_kb: the space the page computed (800 + the chosen courses, or 400).
  StartResult StartInstall(double required_kb);

  // One copy step; true once the last record is done and the finish has run
  // (gauge 100, held files deleted, configuration files written).
  bool CopyNextFile();

  // After a confirmed cancel: this installation's folders and files go, and
  // what it moved aside comes back.
  void RollBack();

  int gauge() const { return gauge_; }
  double total_bytes() const { return total_; }
  const std::vector<FListRecord>& records() const { return records_; }
  // Files that could not be copied or written, for the report at the end.
  const std::vector<std::string>& failures() const { return failures_; }
  void AddFailure(std::string path);

 private:
  bool Selected(int course) const;  // 1-based course of units.aux
  StartResult FailWithRestore(std::string message);
  void Finish();
  // Copies from to a temporary name beside to, then renames it over to, the
  // file that was there put aside; false, with to as it was, on any failure.
  bool PutInPlace(const std::string& from, const std::string& to);
  std::string TempBeside(const std::string& to) const;

  InstallState& state_;
  AsideStore aside_;
  std::vector<FListRecord> records_;
  std::vector<std::string> new_files_;  // destinations that did not exist before
  std::set<std::string> written_;       // destinations this run has put in place
  std::vector<std::string> created_folders_;  // in the order made
  std::vector<std::string> failures_;
  double total_ = 0;
  double one_percent_ = 0;
  double copied_ = 0;
  size_t index_ = 0;
  int gauge_ = 0;
  bool finished_ = false;
};

}  // namespace setup
