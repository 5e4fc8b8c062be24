#pragma once
// TMainWind: the client window of the program's frame. It owns the shell's
// state (configuration, course table, the image of j.dat), runs the start-up
// checks, the session's timers and the commands that start runs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_string.h"
#include "common/kurs_struct.h"
#include "common/velan_config.h"
#include "common/workplace_struct.h"
#include "platform/file/file_layer.h"
#include "platform/file/file_lock.h"
#include "platform/widgets/menu.h"
#include "platform/window/window.h"

namespace platform {
class TControlBar;
}

class TCursDialog;
class TScrnWindow;

// What a read of j.dat found: Unreadable is a j.dat that is there but cannot
// be opened (a folder, a FIFO, no right to read it).
enum class JDatRead { Read, Missing, Invalid, Unreadable };

class TMainWind : public platform::TWindow {
 public:
  TMainWind(platform::Window* parent, std::string_view title);
  ~TMainWind() override;
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  const char* GetClassName() const override { return "TMainWind"; }
  void GetWindowClass(platform::WindowClass& wc) const override;
  void SetupWindow() override;
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;

  // Start-up (start-up, disk space, workplace description).
  bool CheckDiskSpace(std::string_view drive_root);

  // Configuration files.
  bool ReadConfig();
  // Why the last ReadConfig failed: the open's failure, or None for a file
  // that was read and is not a usable configuration.
  platform::file::Failure ConfigFailure = platform::file::Failure::None;
  // The file, the line and what is wrong there (1251), for the start-up's box.
  std::string ConfigFault;
  void WriteConfig();
  void RemoveStaleTemporaries();

  // Workplace record.
  void WriteJDat();
  // Reads j.dat of the workplace folder into the image; the image stays as it
  // was unless the record read is whole and valid.
  JDatRead ReadJDat();
  // Why the last ReadJDat found no valid record (1251): its size against a
  // record's, the field out of range, or why the file could not be opened.
  std::string JDatFault;
  bool JDatUnreadable = false;
  // "Запись рабочего места j.dat повреждена" (or, for a file that could not
  // be opened, "Нет доступа к записи рабочего места j.dat"), the file and
  // JDatFault.
  std::string JDatDamagedText() const;
  std::string ScriptPath(int course, bool attestation) const;
  bool CourseAvailable(int kind);
  bool CourseFilePresent(int kind);
  // The file the last CourseAvailable looked for, and why it could not be opened.
  std::string CourseFileChecked;
  platform::file::Failure CourseFileFailure = platform::file::Failure::None;

  // Session control.
  void CreateChooser();
  // A box when none of the course folders is in the program folder: the
  // courses missing from it, or velan started outside it.
  void SayWhenStartedElsewhere();
  void StartWatchdog();
  void CmExit();
  void EvClose();
  void EvDestroy();
  void EvTimer(int id);
  void EvSetFocus();

  // Run start commands.
  void ShowMessage(std::string_view text1251);
  // Where a course is configured: "S:\...\velan.cfg, строка N" (1251).
  std::string CourseLine(int course) const;
  // "Курс "..." не установлен на Вашем компьютере", the course's missing
  // folder or file (path) and its line.
  std::string NotInstalledText(int course, std::string_view path) const;
  void CmNew();
  void CmLoad();
  void CmAttest();
  void CmErrors();
  void CmResults();
  void CmProperties();
  void CmSettings();
  void CmAuthorMode();
  void CmAbout();
  void CeNew(platform::CommandEnabler& ce);
  void CeLoad(platform::CommandEnabler& ce);
  void CeAttest(platform::CommandEnabler& ce);

  // Deletes temp.$$$ in every course folder (the saved runs of the session),
  // except the run that a server gone away interrupted.
  void DeleteSavedRuns();
  // The program ends with its session still open on the server, which could
  // not be reached at the way out.
  bool SessionLeftOpen = false;

  platform::TControlBar* ControlBar = nullptr;
  WorkplaceStruct Workplace;
  bool HaveRecord = false;  // the image holds a record read from j.dat
  std::vector<platform::MenuItem> PopupMenu;
  FixedString<260> EditionLine;
  FixedString<260> ProgramFolder;
  uint8_t WatchdogFlag = 0;
  FixedString<80> SessionUserName;
  int32_t CourseCount = 0;
  int32_t CurrentCourse = 0;
  KursStruct Courses[kMaxConfigCourses];
  TCursDialog* Chooser = nullptr;

 private:
  // The start-up's immediate end: box, then the process ends with code 0.
  [[noreturn]] void ExitAfterBox(std::string_view text, std::string_view title);
  // The same with the title "Ошибка", the text also on standard error.
  [[noreturn]] void RefuseAndExit(std::string_view text);
  // Takes the locks of the workplace folder and the program folder for the
  // session; a second copy ends here with a box, before it writes anything.
  void HoldWorkplace(const std::string& place);
  // An installation at work on either folder, or one cut short on this
  // computer: the start-up ends here with a box that says so.
  void RefuseDuringInstallation(const std::string& place);
  std::vector<std::unique_ptr<platform::file::FileLock>> WorkplaceLocks;
  void Registration();
  // What a look of the watchdog found: the record as it was, the record
  // withdrawn, or no workplace folder to look in (the server away).
  enum class WatchdogFinding { Nothing, Stop, ServerAway };
  WatchdogFinding WatchdogLook();
  void Watchdog();
  // The folder itself, not a file in it: a j.dat missing from a folder that
  // is there is the teacher's withdrawal, a folder that cannot be reached is
  // the server's (or the network's) pause.
  bool WorkplaceReachable() const;
  void RequestStop(bool for_server);
  void StopSession();
  void EndForLostServer();
  // The run that was up when the session ended gets its end.
  void CloseOpenEntry();
  // Since when the watchdog has found the workplace folder away.
  std::optional<uint64_t> ServerAwaySince;
  // The server stayed away: the lesson has ended with saving, and the way out
  // waits for the server to close the session there.
  bool ServerLost = false;
  // The stop that waits for a dialog is the lost server's.
  bool ServerStop = false;
  // temp.$$$ of the run the lost server interrupted: kept for a resume.
  std::string KeptSavedRun;
  void EndOfRun();
  // Starts a run of the current course on the training screen; never a
  // second one over a run that is up.
  void Launch(std::string_view marker, uint8_t exam, bool error_review);
  // A run or its screen is up.
  bool RunUp() const;
  // No run start goes ahead: a run is up, or another start is under way
  // (its dialog open).
  bool StartBlocked() const { return Starting || ServerLost || RunUp(); }
  bool Starting = false;
  // The current course from the list's selection; false (with the notice)
  // when nothing is selected.
  bool TakeSelection(std::string_view no_selection_text);
  // The notice for a course whose file cannot be opened: missing, held by
  // another program or refused.
  void NotInstalled();
  void RecordSessionEntry(int16_t status);
  // A run whose start was refused leaves no entry: the one recorded for it
  // goes, and its slot gets back what it held.
  void TakeBackEntry();
  int RecordedEntry = -1;
  SessionStruct EntryBefore{};
  // A modal dialog or box of the shell is open: the watchdog waits for it.
  int ModalDepth = 0;
  bool StopPending = false;
  bool Stopping = false;
  // A close came while the ended run had not yet told the shell (timer 110):
  // the program's way out follows the end.
  bool CloseAfterRun = false;
  friend class ShellModal;
  TScrnWindow* Screen = nullptr;
};

// Counts a modal dialog of the shell for the watchdog while it is open, and
// runs a stop that came meanwhile when the last one returns.
class ShellModal {
 public:
  explicit ShellModal(TMainWind& w) : w_(w) { ++w_.ModalDepth; }
  ~ShellModal();
  ShellModal(const ShellModal&) = delete;
  ShellModal& operator=(const ShellModal&) = delete;

 private:
  TMainWind& w_;
};

// The workplace description that prefixes the network messages.
std::string DescribeWorkplace();

// True when velan.cfg of the server workplace can be read and its 9th byte is
// "0" (the session flag of settings character 8).
bool ServerSessionStopped();

// Fills the seven display colours from the colour bitmap.
void SampleColours();

// Free space enough for a session: at least 16 MB, or unknown.
bool EnoughDiskSpace(int64_t free_bytes);

// The main window of the program, while there is one.
TMainWind* MainWindow();
