#include "setup/workplace_files.h"

#include <string_view>

#include "common/velan_config.h"
#include "common/workplace_struct.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "setup/folder_ops.h"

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
void Write(std::vector<std::string>& failed, const BeforeWrite& before, const std::string& path,
           std::string_view content) {
  if (!before(path) || !file::WriteAllAtomic(path, content.data(), content.size())) failed.push_back(path);
}

}  // namespace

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

std::vector<std::string> WriteCoursesModeFiles(const InstallState& state, const BeforeWrite& before) {
  std::vector<std::string> failed;
  const std::string& w = state.workplace_folder;
  const std::string& t = state.target_folder;
  std::string cfg = BuildInstallerVelanCfg(state);
  Write(failed, before, JoinPath(w, "velan.cfg"), cfg);
  Write(failed, before, JoinPath(t, "velan.cfg"), cfg);

  std::string jdat = JoinPath(w, "j.dat");
  if (file::Exists(jdat) && !(before(jdat) && WriteWorkplaceStatus(jdat, 99))) failed.push_back(jdat);

  std::string wrd = w + "\\\r\n";
  wrd += kWrdReservedLine;
  wrd += "\r\n";
  Write(failed, before, state.windows_folder + "wrd.ini", wrd);
  Write(failed, before, JoinPath(w, "vls.ini"), kVlsContent);
  Write(failed, before, JoinPath(t, "vls.ini"), kVlsContent);
  return failed;
}

std::vector<std::string> WriteTeacherModeFiles(const InstallState& state, const BeforeWrite& before) {
  std::vector<std::string> failed;
  Write(failed, before, state.windows_folder + "vnet.ini", state.class_folder);
  return failed;
}

}  // namespace setup
