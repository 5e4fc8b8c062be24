// velan.cfg: read once at start-up, rewritten at the end of the start-up and
// when the main window goes; the server copy's session flag for the watchdog.
#include <optional>
#include <string>

#include "common/course_root.h"
#include "common/open_failure.h"
#include "common/velan_config.h"
#include "common/workplace_folders.h"
#include "common/write_failure.h"
#include "platform/file/file_layer.h"
#include "platform/system/standard_error.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "shell/main_wind.h"
#include "shell/shell_globals.h"

using namespace platform::text::literals;
namespace file = platform::file;

namespace {

// The whole file, read into a buffer of the format's limit; a longer file
// gives the limit's worth and more, which the parser refuses.
std::optional<std::string> ReadConfigText(std::string_view path) {
  auto f = file::File::Open(path, file::Access::Read, file::Share::DenyNone, file::Disposition::OpenExisting);
  if (!f) return std::nullopt;
  std::string text(kConfigFileLimit + 1, '\0');
  int64_t n = f->Read(text.data(), text.size());
  if (n < 0) return std::nullopt;
  text.resize(static_cast<size_t>(n));
  return text;
}

}  // namespace

bool TMainWind::ReadConfig() {
  ConfigFailure = file::Failure::None;
  ConfigFault.clear();
  const std::string path = std::string(CourseRoot.view()) + "velan.cfg";
  std::optional<std::string> text = ReadConfigText(path);
  if (!text) {
    ConfigFailure = file::LastFailure();
    ConfigFault = ConfigFailure == file::Failure::Missing
                      ? "Файл "_cp1251 + path + " не найден"_cp1251
                      : path + ": " + OpenFailureReason(path, file::Access::Read, ConfigFailure);
    return false;
  }
  VelanConfig config;
  VelanConfigFault fault;
  VelanConfigError error = ParseVelanConfig(*text, config, &fault);
  if (error == VelanConfigError::NoCourses)
    platform::ShowMessageBox(this, "cfg-файл не содержит курсов"_cp1251, "Ошибка"_cp1251,
                             platform::MessageBoxButtons::Ok, platform::MessageBoxIcon::Error);
  if (error != VelanConfigError::None) {
    ConfigFault = VelanConfigFaultText(path, fault);
    return false;
  }
  SettingsLine = FieldText(config.settings);
  // Author mode (character 6) would check menu item 119, which the shipped menu lacks.
  SessionUserName = FieldText(config.user_name);
  EditionLine = FieldText(config.edition);
  CourseCount = config.course_count;
  for (int i = 0; i < kMaxConfigCourses; ++i) Courses[i] = config.courses[i];
  return true;
}

void TMainWind::WriteConfig() {
  const std::string path = std::string(WorkplaceFolder.view()) + "velan.cfg";
  std::optional<std::string> stored = ReadConfigText(path);
  const file::Failure why = stored ? file::Failure::None : file::LastFailure();
  // The record first, whatever becomes of velan.cfg: its status is what
  // tells the teacher's program whether a session runs here, and the box of
  // a failed rewrite may stay up until the process has gone.
  if (!FallbackNoServer && !FallbackNoJDat) WriteJDat();
  if (stored) {
    // The file as it is now: course lines written since the start-up stay.
    const std::string text = RewriteVelanConfig(*stored, SettingsLine.view(), SessionUserName.view());
    // Through a temporary file: a process killed meanwhile leaves the old file or the new one.
    if (!file::WriteAllAtomic(path, text.data(), text.size()))
      ReportWriteFailure(this, path, "Настройки и имя ученика не сохранены."_cp1251);
  } else {
    // The file and why, for whoever took it away; j.dat is closed all the same.
    const std::string text =
        (why == file::Failure::Missing
             ? "Файл конфигурации\nне найден\n"_cp1251 + path
             : "Нет доступа к файлу конфигурации velan.cfg\n"_cp1251 + path + ": " +
                   OpenFailureReason(path, file::Access::Read, why)) +
        "\nНастройки и имя ученика не сохранены."_cp1251;
    platform::system::SayOnStandardError(text);
    platform::ShowMessageBox(this, text, "Ошибка"_cp1251);
    PostMessage(platform::MessageId::Close);
  }
}

bool ServerSessionStopped() {
  const std::string folder(FallbackNoServer ? ServerWorkplaceFolder.view() : WorkplaceFolder.view());
  std::optional<std::string> text = ReadConfigText(folder + "velan.cfg");
  return text && text->size() > 8 && (*text)[8] == '0';
}
