// The commands that act on the course selected in the chooser: the four run
// starts, the results, the properties, the settings and the author mode.
#include <new>
#include <string>

#include "common/course_root.h"
#include "common/start_struct.h"
#include "common/workplace_folders.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/system/local_time.h"
#include "platform/system/standard_error.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "shell/course_description.h"
#include "shell/curs_dialog.h"
#include "shell/lines_dialog.h"
#include "shell/main_wind.h"
#include "shell/open_dialog.h"
#include "shell/reg_win.h"
#include "shell/result_wind.h"
#include "shell/shell_globals.h"

using namespace platform::text::literals;
namespace file = platform::file;

namespace {

bool JDatPresent() {
  return file::File::Open(std::string(WorkplaceFolder.view()) + "j.dat", file::Access::Read, file::Share::DenyNone,
                          file::Disposition::OpenExisting) != nullptr;
}

constexpr int kMaxEntries = 10;

// Marks a run start as under way for as long as its command runs.
class StartUnderWay {
 public:
  explicit StartUnderWay(bool& flag) : flag_(flag) { flag_ = true; }
  // Clearing the flag in the destructor covers each early return of a command and an exception.
  // Copies are deleted because the first one destroyed would clear the flag while the command
  // still runs.
  ~StartUnderWay() { flag_ = false; }
  StartUnderWay(const StartUnderWay&) = delete;
  StartUnderWay& operator=(const StartUnderWay&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void TMainWind::ShowMessage(std::string_view text1251) {
  // While modal lives, RequestStop only notes a stop in StopPending; the last ShellModal to go
  // carries it out through StopSession.
  ShellModal modal(*this);
  platform::ShowMessageBox(this, text1251, "Сообщение"_cp1251);
}

bool TMainWind::TakeSelection(std::string_view no_selection_text) {
  // No chooser counts as no selection. On failure CurrentCourse keeps its value; after success it
  // is below CourseCount, which the commands rely on when they index Courses.
  const int selected = Chooser ? Chooser->SelectedCourse() : -1;
  if (selected < 0 || selected >= CourseCount) {
    ShowMessage(no_selection_text);
    return false;
  }
  CurrentCourse = selected;
  return true;
}

// Reads CourseFileChecked and CourseFileFailure, so the commands call it directly after
// CourseAvailable returns false. A file held or refused gets its own message; other failures get
// the full text, on standard error as well.
void TMainWind::NotInstalled() {
  const std::string course = "Курс \""_cp1251 + std::string(FieldText(Courses[CurrentCourse].title)) + "\"";
  const std::string_view path = CourseFileChecked;
  // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path serves
  // as the name.
  const std::string name(path.substr(path.find_last_of('\\') + 1));
  switch (CourseFileFailure) {
    case file::Failure::InUse:
      return ShowMessage(course + ": файл "_cp1251 + name + " занят другой программой"_cp1251);
    case file::Failure::Denied:
      return ShowMessage(course + ": нет доступа к файлу "_cp1251 + name);
    default: break;
  }
  const std::string text = NotInstalledText(CurrentCourse, path);
  platform::system::SayOnStandardError(text);
  ShowMessage(text);
}

std::string TMainWind::CourseLine(int course) const {
  return std::string(WorkplaceFolder.view()) + "velan.cfg, строка "_cp1251 + std::to_string(4 + course);
}

// Where the course is configured and what of it is missing.
std::string TMainWind::NotInstalledText(int course, std::string_view path) const {
  const std::string folder = std::string(CourseRoot.view()) + std::string(FieldText(Courses[course].folder));
  const std::string missing = file::IsFolder(folder) ? "Нет файла "_cp1251 + std::string(path) + " (курс: "_cp1251
                                                      : "Нет папки курса "_cp1251 + folder + " (курс: "_cp1251;
  return "Курс \""_cp1251 + std::string(FieldText(Courses[course].title)) + "\" не установлен на Вашем компьютере\r\n"_cp1251 +
         missing + CourseLine(course) + ")";
}

// Puts the start into the next slot: with entry_count 3 it fills sessions[3] and raises the count
// to 4. EntryBefore and RecordedEntry keep what TakeBackEntry needs to undo it. Callers pass
// status 2 for a lesson and 3 for an attestation; EndOfRun sets it to 1.
void TMainWind::RecordSessionEntry(int16_t status) {
  const int n = Workplace.entry_count;
  if (n < 0 || n >= kMaxEntries) return;
  platform::system::LocalTime t = platform::system::GetLocalTime();
  SessionStruct& e = Workplace.sessions[n];
  EntryBefore = e;
  RecordedEntry = n;
  e.start = {t.year, t.month, t.day_of_week, t.day, t.hour, t.minute, t.second, t.milliseconds};
  CopyField(e.title, FieldText(Courses[CurrentCourse].title));
  Workplace.status = status;
  Workplace.entry_count = static_cast<int16_t>(n + 1);
  WriteJDat();
}

void TMainWind::TakeBackEntry() {
  // The entry is undone only while it is still the newest. This changes memory alone; EndOfRun
  // writes j.dat afterwards.
  if (RecordedEntry >= 0 && Workplace.entry_count == RecordedEntry + 1) {
    Workplace.sessions[RecordedEntry] = EntryBefore;
    Workplace.entry_count = static_cast<int16_t>(RecordedEntry);
  }
  RecordedEntry = -1;
}

// Both tests are needed: Launch sets ScrnActive before the window exists, and EndOfRun clears it
// without looking whether the window has gone.
bool TMainWind::RunUp() const { return ScrnActive != 0 || (Screen && Screen->IsCreated()); }

// The marker is passed on as StartMarker: CmNew and CmAttest give "+++", CmLoad gives temp.$$$,
// and CmErrors gives the name chosen in its dialog.
void TMainWind::Launch(std::string_view marker, uint8_t exam, bool error_review) {
  if (RunUp()) return;
  platform::Window* frame = TopLevel();
  frame->Show(platform::ShowCommand::Hide);
  StartStruct start;
  start.CourseFolder = FieldText(Courses[CurrentCourse].folder);
  start.StartMarker = marker;
  start.Settings = SettingsLine.view();
  start.UserName = SessionUserName.view();
  start.TextHeight = TextHeight;
  start.Exam = exam;
  ScrnActive = 1;
  if (Chooser) {
    Chooser->StopOwl();
    // A countdown that ended now would start the first course over this run.
    Chooser->StopAutoStart();
  }
  // The screen of the previous run has closed its window; its object goes now.
  if (Screen && !Screen->IsCreated()) {
    // CurScrnWindow can point at the same object, so it is cleared before the delete to leave no
    // dangling pointer.
    if (CurScrnWindow == Screen) CurScrnWindow = nullptr;
    delete Screen;
    Screen = nullptr;
  }
  try {
    Screen = new TScrnWindow(this, "Velan", start);
    CurScrnWindow = Screen;
    if (error_review) Screen->ErrorReview = 1;
    Screen->ConfigLine = CourseLine(CurrentCourse);
    Screen->Create();
  } catch (const std::bad_alloc&) {
    // Nothing runs: the chooser comes back so the student can go on.
    ScrnActive = 0;
    frame->Show(platform::ShowCommand::Show);
    ShellModal modal(*this);
    platform::ShowMessageBox(this, "Мало памяти"_cp1251, "Ошибка"_cp1251);
  }
}

// The wrong answers in j.dat are the last attestation's until the next one
// starts: a lesson leaves them for the teacher.
void TMainWind::CmNew() {
  if (StartBlocked()) return;
  StartUnderWay starting(Starting);
  if (!TakeSelection("Выберите курс для обучения"_cp1251)) return;
  if (!CourseAvailable(0)) return NotInstalled();
  if (JDatPresent()) {
    const std::string place = DescribeWorkplace();
    if (ReadJDat() == JDatRead::Invalid) {
      const std::string text = place + JDatDamagedText();
      platform::system::SayOnStandardError(text);
      return ShowMessage(text);
    }
    if (Workplace.course_access[CurrentCourse] == '0')
      return ShowMessage(place + "Доступ к данному курсу запрещен сетевым администратором"_cp1251);
    if (Workplace.entry_count >= kMaxEntries)
      return ShowMessage(place + "Возобновлять обучение можно не более 10 раз"_cp1251);
  } else if (SettingsLine[4] == '1') {
    TRegWin ask(this, kRegDialogName);
    int result;
    {
      // This scope ends before Stopping is tested: the destructor of modal can run a stop put off
      // during the dialog, and StopSession sets Stopping. CmErrors keeps the same order.
      ShellModal modal(*this);
      result = ask.Execute();
    }
    if (Stopping || result != platform::command::kOk) return;
    SessionUserName = ask.Name;
  }
  Launch("+++", 0, false);
  if (HaveRecord) RecordSessionEntry(2);
}

void TMainWind::CmLoad() {
  if (StartBlocked()) return;
  StartUnderWay starting(Starting);
  if (!TakeSelection("Выберите курс для загрузки"_cp1251)) return;
  if (!CourseAvailable(1)) return NotInstalled();
  if (HaveRecord) {
    if (Workplace.entry_count >= kMaxEntries) return ShowMessage("Возобновлять обучение можно не более 10 раз"_cp1251);
    // The entry is made before the run: if the screen then refuses to resume, EndOfRun sees
    // ResumeRefused and calls TakeBackEntry.
    RecordSessionEntry(2);
  }
  // Without a workplace record the saved run is resumed unrecorded.
  Launch("temp.$$$", 0, false);
}

void TMainWind::CmAttest() {
  if (StartBlocked()) return;
  StartUnderWay starting(Starting);
  if (!TakeSelection("Выберите курс для аттестации"_cp1251)) return;
  if (!CourseAvailable(2)) return NotInstalled();
  // The attempts come from the workplace record: without one there is nothing to grade against.
  if (!HaveRecord) return ShowMessage("Аттестация возможна только при работе в сети"_cp1251);
  // The run goes under the student registered now.
  std::string_view registered = FieldText(Workplace.student_name);
  // An empty name or "Новый" means that nobody is registered at this workplace, and the session
  // keeps the name it has.
  if (!registered.empty() && registered != "Новый"_cp1251) SessionUserName = registered;
  char& attempts = Workplace.attempts[CurrentCourse];
  // A character other than a digit counts as no attempts left. With '3', left is 3 and '2' is
  // stored below.
  const int left = attempts >= '0' && attempts <= '9' ? attempts - '0' : 0;
  if (left == 0) return ShowMessage("Аттестация закрыта"_cp1251);
  if (Workplace.entry_count >= kMaxEntries) return ShowMessage("Возобновлять обучение можно не более 10 раз"_cp1251);
  // attempts refers into Workplace, so the lowered count is in place when RecordSessionEntry
  // writes j.dat. It is lowered after the last refusal, so a refused start costs no attempt.
  attempts = static_cast<char>('0' + left - 1);
  ErrorCount = 0;
  RecordSessionEntry(3);
  Launch("+++", 1, false);
}

void TMainWind::CmErrors() {
  if (StartBlocked()) return;
  StartUnderWay starting(Starting);
  if (!TakeSelection("Выберите курс"_cp1251)) return;
  TOpenDialog dialog(this, FieldText(Courses[CurrentCourse].folder));
  {
    ShellModal modal(*this);
    dialog.Execute();
  }
  if (Stopping || !dialog.Chosen) return;
  // The last argument sets ErrorReview, on which EndOfRun returns before it writes j.dat; no
  // session entry is recorded here either.
  Launch(dialog.Name.view(), 0, true);
}

void TMainWind::CmResults() {
  if (!TakeSelection("Выберите курс"_cp1251)) return;
  // The file is not checked here: TResultWind reads it and reports a missing one itself.
  const std::string path =
      std::string(CourseRoot.view()) + std::string(FieldText(Courses[CurrentCourse].folder)) + "\\answers.txt";
  (new TResultWind(this, "Последний результат"_cp1251, path))->Create();
}

void TMainWind::CmProperties() {
  if (CurrentCourse < 0 || CurrentCourse >= CourseCount) return;
  const std::string folder(FieldText(Courses[CurrentCourse].folder));
  const std::string base = std::string(CourseRoot.view()) + folder + "\\";
  const int training = CountLiveFrames(base + folder + ".ips");
  // The attestation file takes the folder name with "_" in front and the last character dropped:
  // folder "physics" gives "physics.ips" for training and "_physic.ips" here. The test for an
  // empty name keeps size() - 1 from wrapping round.
  const int attestation =
      CountLiveFrames(base + "_" + folder.substr(0, folder.empty() ? 0 : folder.size() - 1) + ".ips");
  std::string text = "Название курса: "_cp1251 + std::string(FieldText(Courses[CurrentCourse].title)) + "\r\n\r\n" +
                     "Размер:\r\n"_cp1251 + "        курса обучения - "_cp1251 + std::to_string(training) +
                     " кадров\r\n"_cp1251 + "        аттестации - "_cp1251 + std::to_string(attestation) +
                     " кадров\r\n\r\n"_cp1251;
  ShellModal modal(*this);
  platform::ShowMessageBox(this, text, "Свойства"_cp1251);
}

void TMainWind::CmSettings() {
  TLinesDialog dialog(this, SessionUserName.view());
  {
    ShellModal modal(*this);
    dialog.Execute();
  }
  SessionUserName = dialog.Name;
}

// Character 6 of SettingsLine flips: '0' becomes '1' and any other value becomes '0'. The next
// Launch hands the line to the run.
void TMainWind::CmAuthorMode() { SettingsLine.data()[6] = SettingsLine[6] == '0' ? '1' : '0'; }

void TMainWind::CmAbout() {
  platform::TDialog about(this, 100);
  ShellModal modal(*this);
  about.Execute();
}

// A file that is there but held or refused leaves the command on: it says
// what keeps the course from starting.
bool TMainWind::CourseFilePresent(int kind) {
  // The order matters: CourseFileFailure is looked at only after CourseAvailable has returned
  // false for this kind.
  return CourseAvailable(kind) || CourseFileFailure == file::Failure::InUse ||
         CourseFileFailure == file::Failure::Denied;
}

// The numbers match those the commands pass to CourseAvailable: 0 for CmNew, 1 for CmLoad, 2 for
// CmAttest.
void TMainWind::CeNew(platform::CommandEnabler& ce) { ce.Enable(CourseFilePresent(0)); }
void TMainWind::CeLoad(platform::CommandEnabler& ce) { ce.Enable(CourseFilePresent(1)); }
void TMainWind::CeAttest(platform::CommandEnabler& ce) { ce.Enable(CourseFilePresent(2)); }
