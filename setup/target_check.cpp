#include "setup/target_check.h"

#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "setup/class_record.h"
#include "setup/folder_ops.h"
#include "setup/setup_text.h"

namespace setup {

namespace file = platform::file;
using namespace platform::text::literals;

namespace {

constexpr size_t kTargetLimit = 80;

// "X:\..." names a folder of this computer and "X:" the drive's root, as
// "X:\" does; "c" or "C:foo" depend on a current folder and are refused like
// any other invalid folder.
bool IsDrivePath(const std::string& t) {
  return t.size() >= 2 && ((t[0] >= 'A' && t[0] <= 'Z') || (t[0] >= 'a' && t[0] <= 'z')) && t[1] == ':' &&
         (t.size() == 2 || t[2] == '\\');
}

TargetCheck Refuse(std::string message, bool focus = true) {
  TargetCheck c;
  c.message = std::move(message);
  c.focus_folder = focus;
  return c;
}

bool WriteRecord(const std::string& path, const ClassRecord& record, file::Disposition disposition) {
  auto f = file::File::Open(path, file::Access::ReadWrite, file::Share::DenyNone, disposition);
  if (!f) return false;
  return f->Write(record.data(), record.size()) == static_cast<int64_t>(record.size()) && f->Flush();
}

}  // namespace

TargetCheck CheckTargetPage(InstallState& s, const TargetChoice& choice) {
  // 5. Reading.
  s.target_folder = choice.folder.substr(0, kTargetLimit);
  s.class_no = choice.class_index + 1;
  s.courses_mode = choice.courses;
  if (s.courses_mode) s.workplace_no = choice.workplace_index + 1;
  const bool teacher = !s.courses_mode;
  const std::string& t = s.target_folder;

  // 6. Target rules.
  if (!t.empty() && t[0] == '\\')
    return Refuse(teacher ? "Модуль преподавателя может быть установлен только на данный компьютер"_cp1251
                          : "Обучающие курсы могут быть установлены только на данный компьютер"_cp1251);
  file::DriveType type = IsDrivePath(t) ? file::TypeOfDrive(t.substr(0, 1) + ":\\") : file::DriveType::Unknown;
  switch (type) {
    case file::DriveType::Remote:
      return Refuse(teacher ? "Модуль преподавателя не может быть установлен на сетевой компьютер"_cp1251
                            : "Обучающие курсы не могут быть установлены на сетевой компьютер"_cp1251);
    case file::DriveType::Fixed:
      break;
    case file::DriveType::Removable:
    case file::DriveType::CdRom:
    case file::DriveType::RamDisk:
      return Refuse(teacher
                        ? "Модуль преподавателя может быть установлен только на жесткий диск данного компьютера"_cp1251
                        : "Обучающие курсы могут быть установлены только на жесткий диск данного компьютера"_cp1251);
    default:
      return Refuse("Папка указана неверно"_cp1251);
  }
  // A class and a workplace that the lists do not offer cannot name a folder.
  int workplaces = WorkplaceCountOf(s.setup_record, s.class_no);
  if (workplaces == 0) return Refuse("Не выбран класс"_cp1251, false);
  if (s.courses_mode && (s.workplace_no < 1 || s.workplace_no > workplaces))
    return Refuse("Не выбрано рабочее место"_cp1251, false);

  // 7. Target probe.
  if (s.target_folder.back() == '\\') s.target_folder.pop_back();
  // Named as the file layer takes it: "C:\Велан. " is the folder C:\Велан.
  if (auto trimmed = file::TrimmedNames(t)) s.target_folder = *trimmed;
  if (file::CreateFolder(t)) {
    file::RemoveFolder(t);
  } else if (!WriteProbe(t)) {
    return Refuse("Невозможно создать папку "_cp1251 + UpperLatin(t));
  }

  // 8. Server folders.
  s.class_folder = s.root_folder + "\\CLASS" + std::to_string(s.class_no);
  s.class_info_folder = s.class_folder + "\\INFO";
  if (teacher) {
    file::CreateFolder(s.class_folder);
    file::CreateFolder(s.class_info_folder);
  }
  if (!WriteProbe(s.class_folder)) {
    TargetCheck c = Refuse("Нет доступа к папке класса\n"_cp1251 + UpperLatin(s.class_folder));
    c.switch_to_teacher = s.courses_mode;
    return c;
  }
  if (s.courses_mode) {
    s.workplace_folder = s.class_folder + "\\W" + std::to_string(s.workplace_no);
    file::CreateFolder(s.workplace_folder);
    if (!WriteProbe(s.workplace_folder))
      return Refuse("Нет доступа к папке рабочего места\n"_cp1251 + UpperLatin(s.workplace_folder));
    file::RemoveFolder(s.workplace_folder);
  } else {
    // 9. Class record.
    std::string message = SetUpClassRecord(s);
    if (!message.empty()) return Refuse(message, false);
  }

  // 10. On to the course page.
  s.free_bytes = -1;
  TargetCheck passed;
  passed.passed = true;
  return passed;
}

std::string SetUpClassRecord(const InstallState& s) {
  const std::string path = JoinPath(s.class_info_folder, "class.ini");
  const int workplaces = WorkplaceCountOf(s.setup_record, s.class_no);
  auto in = file::File::Open(path, file::Access::Read, file::Share::DenyNone, file::Disposition::OpenExisting);
  if (!in) {
    // Made only where nothing is, never through a planted link.
    bool created = !file::Exists(path) &&
                   WriteRecord(path, NewClassRecord(s.class_folder, s.computer_name, workplaces),
                               file::Disposition::CreateNew);
    if (!created) return "Для установки модуля преподавателя\nнеобходим полный доступ к серверу"_cp1251;
    for (const char* name : {"common.dat", "users.cfg"})
      file::File::Open(JoinPath(s.class_folder, name), file::Access::ReadWrite, file::Share::DenyNone,
                       file::Disposition::OpenAlways);
    return {};
  }
  ClassRecord record{};
  in->Read(record.data(), record.size());
  in.reset();
  if (!ClassRecordOwnedBy(record, s.computer_name, workplaces)) {
    std::string stored(ClassRecordComputer(record));
    SetClassRecordOwner(record, s.computer_name, workplaces);
    if (!WriteRecord(path, record, file::Disposition::OpenExisting))
      return "Модуль преподавателя для класса "_cp1251 + std::to_string(s.class_no) +
             "\nдолжен запускаться с другого компьютера "_cp1251 + stored +
             ",\nлибо с другого диска этого компьютера\n"_cp1251 +
             "Для его переустановки на данный компьютер и диск\n"_cp1251 + "необходим полный доступ к серверу"_cp1251;
  }
  if (ClassRecordPath(record) != s.class_folder) {
    SetClassRecordPath(record, s.class_folder);
    if (!WriteRecord(path, record, file::Disposition::OpenExisting))
      return "Запорчен файл конфигурации класса\nДля его восстановления необходим полный доступ к серверу"_cp1251;
  }
  return {};
}

}  // namespace setup
