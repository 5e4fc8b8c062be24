// The session around the runs: the main window's timers, the registration,
// the network watchdog, the end of a run and the way out.
#include <string>

#include "common/course_root.h"
#include "common/workplace_folders.h"
#include "engine/screen/scrn_window.h"
#include "platform/driver/driver.h"
#include "platform/file/file_layer.h"
#include "platform/system/local_time.h"
#include "platform/system/standard_error.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "shell/att_result.h"
#include "shell/curs_dialog.h"
#include "shell/main_wind.h"
#include "shell/reg_win.h"
#include "shell/shell_globals.h"

using namespace platform::text::literals;
namespace file = platform::file;

namespace {

constexpr int kRegistrationRounds = 11;
constexpr int kWatchdogPeriod = 5000;
// A server away this long ends the session; a shorter pause (a network file
// system's hiccup) passes under the lesson.
constexpr uint64_t kServerGraceMs = 30000;

std::string JDatPath() { return std::string(WorkplaceFolder.view()) + "j.dat"; }

bool JDatExists() {
  return file::File::Open(JDatPath(), file::Access::Read, file::Share::DenyNone, file::Disposition::OpenExisting) !=
         nullptr;
}

SystemTime Now() {
  platform::system::LocalTime t = platform::system::GetLocalTime();
  return {t.year, t.month, t.day_of_week, t.day, t.hour, t.minute, t.second, t.milliseconds};
}

// The first line of the boxes of a server away.
std::string ServerAwayText() {
  return "Нет связи с сервером: папка "_cp1251 + std::string(WorkplaceFolder.view()) + " недоступна.\r\n"_cp1251;
}

bool FreeWorkplace(const WorkplaceStruct& r) {
  std::string_view name = FieldText(r.student_name);
  return name.empty() || name == "Новый"_cp1251;
}

}  // namespace

ShellModal::~ShellModal() {
  if (--w_.ModalDepth == 0 && w_.StopPending) {
    w_.StopPending = false;
    w_.StopSession();
  }
}

void TMainWind::EvTimer(int id) {
  KillTimer(id);
  switch (id) {
    case 54:
      CourseRoot = ProgramFolder;
      RemoveStaleTemporaries();
      CreateChooser();
      SayWhenStartedElsewhere();
      StartWatchdog();
      SetTimer(113, 10);
      break;
    case 113: Registration(); break;
    case 609: Watchdog(); break;
    case 110: EndOfRun(); break;
    case 64: CmNew(); break;
    case 62:
      // The popup's commands act on the chooser, not over a run.
      if (Chooser && !PopupMenu.empty() && !RunUp()) {
        ShellModal modal(*this);
        platform::TrackPopupMenu(PopupMenu, Chooser->PopupPoint(), this);
      }
      break;
    default: break;
  }
}

void TMainWind::CreateChooser() {
  Chooser = new TCursDialog(this, Courses, CourseCount);
  Chooser->Create();
  Chooser->FocusList();
  Chooser->SelectCourse(CurrentCourse);
}

// The course folders lie in the program folder, which is the folder velan
// was started in: started elsewhere, it finds none of them. The program
// folder is known by its own copy of velan.cfg, which the installer writes
// beside the courses: there, the courses are what is missing.
void TMainWind::SayWhenStartedElsewhere() {
  for (int i = 0; i < CourseCount; ++i)
    if (file::IsFolder(std::string(CourseRoot.view()) + std::string(FieldText(Courses[i].folder)))) return;
  std::string text;
  if (file::Exists(std::string(ProgramFolder.view()) + "velan.cfg")) {
    for (int i = 0; i < CourseCount; ++i)
      text += (i ? "\r\n" : "") + NotInstalledText(i, std::string(CourseRoot.view()) + std::string(FieldText(Courses[i].folder)));
  } else {
    text = "Велан запущен не из своей папки: в папке "_cp1251 + std::string(ProgramFolder.view()) +
           " нет ни одного курса.\r\nЗапускайте Велан в папке программы, как это делает его ярлык"_cp1251;
  }
  platform::system::SayOnStandardError(text);
  ShellModal modal(*this);
  platform::ShowMessageBox(this, text, "Сообщение"_cp1251);
}

void TMainWind::StartWatchdog() {
  WatchdogFlag = JDatExists() ? 1 : 0;
  SetTimer(609, kWatchdogPeriod);
}

void TMainWind::Registration() {
  if (SettingsLine[7] != '1' || !JDatExists()) return;
  FixedString<80> name;
  FixedString<26> group;
  for (int round = 0; round < kRegistrationRounds; ++round) {
    TRegWin dialog(this, kRegDialogFull);
    dialog.Name = name;
    dialog.Group = group;
    int result;
    {
      ShellModal modal(*this);
      result = dialog.Execute();
    }
    if (Stopping) return;
    if (result != platform::command::kOk) {
      CmExit();
      return;
    }
    name = dialog.Name;
    group = dialog.Group;
    if (name.empty() || group.empty()) {
      ShellModal modal(*this);
      if (name.empty()) platform::ShowMessageBox(this, "Имя не может быть пустым"_cp1251, "Ошибка"_cp1251);
      if (group.empty()) platform::ShowMessageBox(this, "Укажите номер группы (класса)"_cp1251, "Ошибка"_cp1251);
      continue;
    }
    if (FreeWorkplace(Workplace)) {
      std::string question = "Имя пользователя: "_cp1251 + std::string(name.view()) + "\r\n" +
                             "Номер группы (класса): "_cp1251 + std::string(group.view()) + "\r\n" +
                             "Продолжить?"_cp1251;
      platform::MessageBoxResult answer;
      {
        ShellModal modal(*this);
        answer = platform::ShowMessageBox(this, question, "Запрос подтверждения"_cp1251,
                                          platform::MessageBoxButtons::YesNo);
      }
      if (Stopping) return;
      // No leaves the way every other exit does: the workplace is marked ended.
      if (answer != platform::MessageBoxResult::Yes) {
        CmExit();
        return;
      }
      CopyField(Workplace.student_name, name.view());
      CopyField(Workplace.group, group.view());
      SessionUserName = name;
      WriteJDat();
      return;
    }
    // The student registered here: the session runs under the record's name,
    // which velan.cfg's line 2 gets too.
    if (name.view() == FieldText(Workplace.student_name) && group.view() == FieldText(Workplace.group)) {
      SessionUserName = FieldText(Workplace.student_name);
      return;
    }
    ShowMessage(DescribeWorkplace() +
                "В данный момент здесь зарегистрирован другой пользователь.\r\nОбратитесь за помощью к администратору"_cp1251);
    CmExit();
    return;
  }
  // Eleven empty rounds end the registration without a student; the
  // session goes on under the name velan.cfg holds.
}

bool TMainWind::WorkplaceReachable() const { return file::IsFolder(WorkplaceFolder.view()); }

TMainWind::WatchdogFinding TMainWind::WatchdogLook() {
  // Without the server nobody started a session there that could be stopped.
  if (FallbackNoServer) return WatchdogFinding::Nothing;
  if (FallbackNoJDat) return ServerSessionStopped() ? WatchdogFinding::Stop : WatchdogFinding::Nothing;
  auto f = file::File::Open(JDatPath(), file::Access::Read, file::Share::DenyNone, file::Disposition::OpenExisting);
  if (!f) {
    if (!WorkplaceReachable()) return WatchdogFinding::ServerAway;
    return WatchdogFlag != 0 ? WatchdogFinding::Stop : WatchdogFinding::Nothing;
  }
  if (!WatchdogFlag && f->Size() == 0) {
    f.reset();
    file::Delete(JDatPath());
    return WatchdogFinding::Stop;
  }
  f.reset();
  ReadJDat();
  return WatchdogFinding::Nothing;
}

void TMainWind::Watchdog() {
  // The session has ended for the server: its files wait for it to come back.
  if (ServerLost) {
    if (WorkplaceReachable()) PostMessage(platform::MessageId::Close);
    else SetTimer(609, kWatchdogPeriod);
    return;
  }
  switch (WatchdogLook()) {
    case WatchdogFinding::Stop: return RequestStop(false);
    case WatchdogFinding::ServerAway: {
      const uint64_t now = platform::NowMs();
      if (!ServerAwaySince) ServerAwaySince = now;
      if (now - *ServerAwaySince >= kServerGraceMs) return RequestStop(true);
      break;
    }
    case WatchdogFinding::Nothing: ServerAwaySince.reset(); break;
  }
  SetTimer(609, kWatchdogPeriod);
}

void TMainWind::RequestStop(bool for_server) {
  ServerStop = for_server;
  // Never under an open dialog of the shell: its owner would go while it runs.
  if (ModalDepth > 0) {
    StopPending = true;
  } else {
    StopSession();
  }
}

void TMainWind::StopSession() {
  if (ServerStop) {
    if (!WorkplaceReachable()) return EndForLostServer();
    // Back while a dialog put the stop off: the pause is over, and the
    // watchdog looks again as usual.
    ServerStop = false;
    ServerAwaySince.reset();
    return Watchdog();
  }
  Stopping = true;
  if (ScrnActive && Screen) {
    if (!Screen->Inactive) Screen->EndRun(false);
    Screen->KillTimer(610);
  }
  KillTimer(609);
  SettingsLine.data()[8] = '0';
  platform::ShowMessageBox(this, "Сеанс обучения прекращен сетевым администратором"_cp1251, "Сообщение"_cp1251);
  PostMessage(platform::MessageId::Close);
}

// Nothing can go to the server now: the lesson ends with saving (temp.$$$ is
// on this computer and stays for a resume), and the way out, which closes
// the session in velan.cfg and j.dat, waits for the server to come back.
void TMainWind::EndForLostServer() {
  Stopping = true;
  ServerLost = true;
  KillTimer(609);
  bool saved = false, attestation = false;
  if (ScrnActive && Screen && !Screen->RunEnded) {
    // An attestation's record is no run to resume: it ends with the mark 1.
    attestation = Screen->ErrorReview != 1 && Screen->Session && Screen->Session->Exam == 1;
    Screen->InterruptRun();
    // Only a record this interruption wrote: an older temp.$$$ is no saved lesson.
    saved = !attestation && Screen->RecordSaved;
    if (saved) KeptSavedRun = Screen->TempFilePath();
  }
  SettingsLine.data()[8] = '0';
  std::string text = ServerAwayText();
  if (attestation) text += "Аттестация прервана с оценкой 1.\r\n"_cp1251;
  else if (saved) text += "Обучение прервано и сохранено на этом компьютере.\r\n"_cp1251;
  text += "Сеанс будет закрыт, когда сервер снова станет доступен"_cp1251;
  platform::system::SayOnStandardError(text);
  platform::ShowMessageBox(this, text, "Ошибка"_cp1251);
  if (WorkplaceReachable()) {
    PostMessage(platform::MessageId::Close);
  } else {
    SetStatusText("Нет связи с сервером"_cp1251);
    SetTimer(609, kWatchdogPeriod);
  }
}

void TMainWind::EndOfRun() {
  ScrnActive = 0;
  // Handled after this end, as a close in the shell.
  if (CloseAfterRun) PostMessage(platform::MessageId::Close);
  CloseAfterRun = false;
  if (Chooser) Chooser->RestartOwl();
  if (AttMark > 0) {
    {
      ShellModal modal(*this);
      TAttResult result(this, FieldText(Workplace.student_name), FieldText(Workplace.group));
      result.Execute();
    }
    if (Workplace.entry_count > 0) Workplace.sessions[Workplace.entry_count - 1].mark = static_cast<int16_t>(AttMark);
  }
  SetFocus();
  Invalidate(true);
  // The error review records nothing: j.dat stays as it was.
  if (Screen && Screen->ErrorReview == 1) return;
  if (Screen && Screen->ResumeRefused) TakeBackEntry();
  else if (Workplace.entry_count > 0) Workplace.sessions[Workplace.entry_count - 1].end = Now();
  RecordedEntry = -1;
  Workplace.status = 1;
  WriteJDat();
}

void TMainWind::CmExit() { PostMessage(platform::MessageId::Close); }

// A close from outside while a run is up (the window manager's close box, a
// log-out asking first) interrupts the run with saving, as closing the
// restore window does; the program stays, back in the chooser.
void TMainWind::EvClose() {
  if (ScrnActive && Screen && !Stopping) {
    if (Screen->RunEnded) CloseAfterRun = true;
    else Screen->InterruptRun();
    return;
  }
  DefaultHandling();
}

void TMainWind::EvDestroy() {
  // The way out has begun: a look under one of its boxes would read the
  // record back over the status it is closing with.
  KillTimer(609);
  SettingsLine.data()[8] = '0';
  Workplace.status = 0;
  CloseOpenEntry();
  if (!WorkplaceReachable()) {
    // velan.cfg there keeps the session flag "1"; j.dat only in the network mode.
    SessionLeftOpen = true;
    const std::string text = ServerAwayText() + (FallbackNoServer || FallbackNoJDat
                                                     ? "Сеанс на сервере не закрыт: velan.cfg не записан"_cp1251
                                                     : "Сеанс на сервере не закрыт: velan.cfg и j.dat не записаны"_cp1251);
    platform::system::SayOnStandardError(text);
    // After the lost server's own box the student knows.
    if (!ServerLost) platform::ShowMessageBox(this, text, "Ошибка"_cp1251);
    return;
  }
  WriteConfig();
}

// A run that ended without the shell's end of a run (a script error, a course
// that cannot start, the end of the input) ends with the session.
void TMainWind::CloseOpenEntry() {
  if (RecordedEntry >= 0 && RecordedEntry == Workplace.entry_count - 1) Workplace.sessions[RecordedEntry].end = Now();
  RecordedEntry = -1;
}

void TMainWind::DeleteSavedRuns() {
  for (int i = 0; i < CourseCount; ++i) {
    const std::string temp =
        std::string(CourseRoot.view()) + std::string(FieldText(Courses[i].folder)) + "\\temp.$$$";
    if (temp != KeptSavedRun) file::Delete(temp);
  }
}
