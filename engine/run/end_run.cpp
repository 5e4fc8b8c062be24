// The end of a run: everything the run made is given back, the matrix dump is
// written, and the shell is told on its timer 110.
#include <string>
#include <vector>

#include "common/display_colors.h"
#include "common/save_file.h"
#include "common/write_failure.h"
#include "controls/menu_window.h"
#include "controls/picture_window.h"
#include "controls/task_window.h"
#include "engine/screen/display_takeover.h"
#include "engine/screen/restore_window.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

std::string CoursePath(const TScrnWindow& screen, std::string_view file) {
  return std::string(screen.CourseFolder.view()) + std::string(file);
}

}  // namespace

void TScrnWindow::DumpMatrixList() {
  if (CourseFolder.empty()) return;  // the run ended before its folders were known
  std::string text;
  for (const CadrArrayStruct& m : Session->Matrices) {
    if (m.Level == -1) continue;
    text += "Имя: "_cp1251;
    text += m.Name.view();
    text += "  Матрица: "_cp1251;
    text += m.File.view();
    text += "  Номер: "_cp1251;
    text += std::to_string(m.Level);
    text += "\r\n";
  }
  // Replaced whole, so that a full disk leaves the last run's dump.
  const std::string path = CoursePath(*this, "Массив матриц.txt"_cp1251);
  if (!platform::file::WriteAllAtomic(path, text.data(), text.size()))
    ReportWriteFailure(this, path, "Список матриц этого урока не записан, в файле остался прежний."_cp1251);
}

// An interrupted attestation cannot be resumed as such: the mark is 1 and the
// file holds that one record.
void TScrnWindow::InterruptAttestation() {
  AttMark = 1;
  if (KeepsRecord()) {
    if (SaveRunRecord(true)) RecordSaved = 1;
    else ReportUnsavedRun();
  }
  EndRun(false);
}

// The run ends as it would have; the student is told it cannot be resumed.
void TScrnWindow::ReportUnsavedRun() {
  ReportWriteFailure(this, TempFilePath(), "Обучение не сохранено и не может быть продолжено."_cp1251);
}

bool TScrnWindow::EndRun(bool save) {
  // Every way out may meet another (a script error inside a close, the
  // restore window closed by the end itself): the first one ends the run.
  if (RunEnded) return true;
  RunEnded = 1;
  const bool started = Session != nullptr;
  if (started && Session->WinKeyOption == 1) ShowTaskBar();
  if (RestoreWindow && RestoreWindow->IsCreated()) RestoreWindow->CloseWindow();
  if (!started) return true;
  DumpMatrixList();
  if (!Session->TaskListRect.IsEmpty() && TaskWindow && TaskWindow->IsCreated())
    Session->TaskListRect = TaskWindow->GetWindowRect();
  if (Session->InputState == 2 && List != nullptr) Session->ListSelection = ListCurrentItem();
  // Every interruption comes here, from whatever way: a record that no resume
  // could rebuild would stand first in temp.$$$ before the student's own.
  if (save && KeepsRecord()) {
    if (SaveRunRecord()) RecordSaved = 1;
    else ReportUnsavedRun();
  }
  // The shell comes back as it was before the run: in its own display mode,
  // with the screen saver and a free cursor, not only when the screen's
  // object goes at the program's end.
  GiveDesktopBack();
  // A review ends its run with Exam cleared, yet it was given the snapshot too.
  if (Session->Exam == 1 || ErrorReview == 1) {
    Snapshot.reset();
    ErrorsFile.clear();
  }
  if (ErrorReview == 1 && MarkerWindow && MarkerWindow->IsCreated()) MarkerWindow->CloseWindow();
  EndInput(-1, -1);
  if (Session->IEPanelOption == 1)
    for (int p = 0; p < static_cast<int>(Session->Panels.size()); ++p) CloseIEPanel(p);
  if (!Session->MenuName.empty()) FreeMenuTree();
  Session->InputState = 0;
  for (platform::Region& r : Regions) r = platform::Region();
  for (SlotPicture& s : SlotDCs) s = {};
  for (AreaBackground& a : AreaBackgrounds) a = {};
  if (TaskWindow && TaskWindow->IsCreated()) TaskWindow->CloseWindow();
  for (auto& menu : MenuWindows)
    if (menu && menu->IsCreated()) menu->CloseWindow();
  platform::SetCursorShape(platform::CursorShape::Arrow);
  if (Parent() != nullptr) Parent()->SetTimer(110, 1);
  if (Session->Exam != 1) AttMark = 0;
  CloseAnswerLog();
  // The screen's timers end with its window; they end now, before the close.
  for (const ArmedTimer& t : std::vector<ArmedTimer>(ArmedTimers)) KillTimer(t.id);
  if (IsCreated()) {
    PostMessage(platform::MessageId::Close);
    PostMessage(platform::MessageId::Paint);
  }
  return true;
}
