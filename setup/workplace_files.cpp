/*
 * Writes the small files that tell the installed programs where their folders are, one set for a
 * student workplace and one for the teacher's program. The callback is asked before a file is
 * touched, and a failure is added to a list while the work goes on, so the caller learns of all
 * the files that failed in one run. The teacher's set first plans the class record afresh from the
 * state and then carries out that plan.
 */
#include "setup/workplace_files.h"

#include <string_view>

#include "common/velan_config.h"
#include "common/workplace_struct.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "setup/folder_ops.h"
#include "setup/target_check.h"

namespace setup {

namespace file = platform::file;
using namespace platform::text::literals;

namespace {

// Settings characters 0..8: a reserved "0", then 1, 1, 1, 1, 1, 0, 1, 0.
constexpr std::string_view kSettingsLine = "011111010";
constexpr std::string_view kWrdReservedLine = "0";
constexpr std::string_view kVlsContent = "0000";

// Replaced whole through a temporary file: a planted link is replaced, not
// followed, and a disk that is full leaves the file that was there.
void Write(std::vector<FailedWrite>& failed, const BeforeWrite& before, const std::string& path,
           std::string_view content) {
  if (!before(path) || !file::WriteAllAtomic(path, content.data(), content.size()))
    failed.push_back({path, file::LastFailure()});
}

}  // namespace

// Chosen courses are packed together while k still picks the matching title and folder: with units
// 0 and 2 selected, courses[1] gets the title of unit 2 and course_folder[2]. Chosen units past
// kMaxConfigCourses are left out.
std::string BuildInstallerVelanCfg(const InstallState& state) {
  KursStruct courses[kMaxConfigCourses];
  int n = 0;
  for (int k = 0; k < state.units.count && n < kMaxConfigCourses; ++k) {
    if (!state.units.units[k].selected) continue;
    CopyField(courses[n].title, state.units.units[k].title);
    CopyField(courses[n].folder, state.course_folder[k]);
    ++n;
  }
  return FormatVelanConfig(kSettingsLine, "Неизвестный"_cp1251, "NETVERSION",
                           std::span<const KursStruct>(courses, n));
}

std::vector<FailedWrite> WriteCoursesModeFiles(const InstallState& state, const BeforeWrite& before) {
  std::vector<FailedWrite> failed;
  const std::string& w = state.workplace_folder;
  const std::string& t = state.target_folder;
  std::string cfg = BuildInstallerVelanCfg(state);
  Write(failed, before, JoinPath(w, "velan.cfg"), cfg);
  Write(failed, before, JoinPath(t, "velan.cfg"), cfg);

  std::string jdat = JoinPath(w, "j.dat");
  // The callback is asked only when j.dat exists, and the status is written only when it agrees.
  if (file::Exists(jdat) && !(before(jdat) && WriteWorkplaceStatus(jdat, 99)))
    failed.push_back({jdat, file::LastFailure()});

  // For the workplace C:\W the text is "C:\W\", a line end, "0" and a line end.
  std::string wrd = w + "\\\r\n";
  wrd += kWrdReservedLine;
  wrd += "\r\n";
  // windows_folder is joined without a separator, so it must already end in one; vnet.ini below
  // relies on the same.
  Write(failed, before, state.windows_folder + "wrd.ini", wrd);
  Write(failed, before, JoinPath(w, "vls.ini"), kVlsContent);
  Write(failed, before, JoinPath(t, "vls.ini"), kVlsContent);
  return failed;
}

std::vector<FailedWrite> WriteTeacherModeFiles(const InstallState& state, const BeforeWrite& before) {
  std::vector<FailedWrite> failed;
  // Read again: what the page checked may have changed since.
  const ClassFiles plan = PlanClassFiles(state);
  const std::string ini = JoinPath(state.class_info_folder, "class.ini");
  if (!plan.refusal.empty()) {
    // A refused plan is reported under class.ini's path, though no write was tried; vnet.ini is
    // still written below.
    failed.push_back({ini, file::Failure::Denied});
  } else if (!plan.class_ini.empty()) {
    Write(failed, before, ini,
          std::string_view(reinterpret_cast<const char*>(plan.class_ini.data()), plan.class_ini.size()));
  }
  if (plan.is_new) {
    // Made empty where they are missing; those that are there stay as they are.
    for (const char* name : {"common.dat", "users.cfg"}) {
      const std::string path = JoinPath(state.class_folder, name);
      if (file::Exists(path)) continue;
      // CreateNew fails on a file that has appeared since the check above, so its content is never
      // overwritten.
      if (!before(path) || !file::File::Open(path, file::Access::ReadWrite, file::Share::DenyNone,
                                             file::Disposition::CreateNew))
        failed.push_back({path, file::LastFailure()});
    }
  }
  Write(failed, before, state.windows_folder + "vnet.ini", state.class_folder);
  return failed;
}

}  // namespace setup
