// j.dat in the workplace folder: the shell's image of it, its writer and
// reader, and the course files a command needs.
#include <string>

#include "common/course_root.h"
#include "common/open_failure.h"
#include "common/workplace_counters.h"
#include "common/workplace_folders.h"
#include "common/write_failure.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "shell/curs_dialog.h"
#include "shell/main_wind.h"
#include "shell/shell_globals.h"

using namespace platform::text::literals;
namespace file = platform::file;

namespace {

std::string JDatPath() { return std::string(WorkplaceFolder.view()) + "j.dat"; }

bool CanOpen(const std::string& path, std::string& checked, file::Failure& why) {
  checked = path;
  why = file::Failure::None;
  if (file::File::Open(path, file::Access::Read, file::Share::DenyNone, file::Disposition::OpenExisting)) return true;
  why = file::LastFailure();
  return false;
}

}  // namespace

// j.dat is written in place, never replaced through a temporary file: the
// teacher's program creates and deletes it to open and end a session, so a
// rename could bring back a record it has just withdrawn. One write of the
// whole record.
void TMainWind::WriteJDat() {
  if (FallbackNoServer || FallbackNoJDat) return;
  SetWrongAnswerText(Workplace, static_cast<uint32_t>(ErrorCount), false);
  auto f = file::File::Open(JDatPath(), file::Access::Write, file::Share::DenyNone, file::Disposition::OpenExisting);
  // A missing record is the teacher's doing; the watchdog answers it.
  if (!f) {
    if (file::LastFailure() != file::Failure::Missing)
      ReportWriteFailure(this, JDatPath(), WorkplaceWriteConsequence());
    return;
  }
  // A file that is not one record (an editor's byte order mark or line end)
  // is no image of this one: written over at the record's offsets, its
  // fields would be read shifted by what stands before them.
  if (f->Size() != static_cast<int64_t>(workplace_layout::kSize)) return;
  WorkplaceBytes bytes = EncodeWorkplace(Workplace);
  if (f->Write(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size()) || !f->Flush())
    ReportWriteFailure(this, JDatPath(), WorkplaceWriteConsequence());
}

JDatRead TMainWind::ReadJDat() {
  JDatFault.clear();
  JDatUnreadable = false;
  auto f = file::File::Open(JDatPath(), file::Access::Read, file::Share::DenyNone, file::Disposition::OpenExisting);
  if (!f) {
    // One that the teacher's program holds without sharing is, for now, as
    // good as missing: it asks whether to work locally.
    const file::Failure why = file::LastFailure();
    if (why == file::Failure::Missing || why == file::Failure::InUse) return JDatRead::Missing;
    JDatFault = OpenFailureReason(JDatPath(), file::Access::Read, why);
    JDatUnreadable = true;
    return JDatRead::Unreadable;
  }
  WorkplaceBytes bytes{};
  switch (ReadWorkplaceBytes(*f, bytes)) {
    case WorkplaceRead::Failed: JDatFault = "файл не прочитан"_cp1251; return JDatRead::Invalid;
    case WorkplaceRead::NotARecord: JDatFault = WorkplaceSizeFault(f->Size()); return JDatRead::Invalid;
    case WorkplaceRead::Read: break;
  }
  JDatFault = WorkplaceRecordFault(bytes);
  if (!JDatFault.empty()) return JDatRead::Invalid;
  Workplace = DecodeWorkplace(bytes);
  HaveRecord = true;
  return JDatRead::Read;
}

std::string TMainWind::JDatDamagedText() const {
  return (JDatUnreadable ? "Нет доступа к записи рабочего места j.dat\r\n"_cp1251
                         : "Запись рабочего места j.dat повреждена\r\n"_cp1251) +
         JDatPath() + ": " + JDatFault;
}

std::string TMainWind::ScriptPath(int course, bool attestation) const {
  std::string folder(FieldText(Courses[course].folder));
  std::string path = std::string(CourseRoot.view()) + folder + "\\";
  if (attestation) {
    path += "_" + folder.substr(0, folder.empty() ? 0 : folder.size() - 1);
  } else {
    path += folder;
  }
  return path + ".tps";
}

bool TMainWind::CourseAvailable(int kind) {
  if (!Chooser) return false;
  int selected = Chooser->SelectedCourse();
  if (selected < 0 || selected >= CourseCount) return false;
  CurrentCourse = selected;
  switch (kind) {
    case 0: return CanOpen(ScriptPath(CurrentCourse, false), CourseFileChecked, CourseFileFailure);
    case 1:
      return CanOpen(std::string(CourseRoot.view()) + std::string(FieldText(Courses[CurrentCourse].folder)) +
                         "\\temp.$$$",
                     CourseFileChecked, CourseFileFailure);
    default: return CanOpen(ScriptPath(CurrentCourse, true), CourseFileChecked, CourseFileFailure);
  }
}
