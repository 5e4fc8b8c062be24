#include "setup/target_check.h"

#include <algorithm>

#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"
#include "setup/class_record.h"
#include "setup/folder_ops.h"
#include "setup/install_engine.h"
#include "setup/install_journal.h"
#include "setup/setup_text.h"
#include "setup/velan_in_use.h"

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

// The folders and probe files that the checks make are noted first in a
// journal of their own and taken away again when the checks end, so that a
// kill on the way has the next start take them away. When no journal can be
// had (another setup is at work) they are only taken away here.
class ProbeNotes {
 public:
  explicit ProbeNotes(const InstallState& s) : noted_(journal_.Begin(JournalPath(s), s.target_folder)) {}
  ~ProbeNotes() {
    if (noted_) {
      journal_.RollBack();
      return;
    }
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) file::RemoveFolder(*it);
  }
  ProbeNotes(const ProbeNotes&) = delete;
  ProbeNotes& operator=(const ProbeNotes&) = delete;

  // False when the folder is there already or cannot be made.
  bool MakeFolder(const std::string& folder) {
    if (noted_) return journal_.MakeFolder(folder);
    if (!file::CreateFolder(folder)) return false;
    made_.push_back(folder);
    return true;
  }
  bool Probe(const std::string& folder) {
    if (noted_ && !journal_.WillMakeTemporary(JoinPath(folder, "tmpfile.$$$"))) return false;
    return WriteProbe(folder);
  }

 private:
  InstallJournal journal_;
  bool noted_;
  std::vector<std::string> made_;
};

// Whether the file can be opened for writing as it is; nothing is changed.
bool Writable(const std::string& path) {
  return file::File::Open(path, file::Access::ReadWrite, file::Share::DenyNone, file::Disposition::OpenExisting) !=
         nullptr;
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

  // 7. Target probe. The folder and any missing above it are made and taken
  // away again: nothing is left behind, and the installation makes them for good.
  if (s.target_folder.back() == '\\') s.target_folder.pop_back();
  // Named as the file layer takes it: "C:\Велан. " is the folder C:\Велан.
  if (auto trimmed = file::TrimmedNames(t)) s.target_folder = *trimmed;
  if (std::string in_use = TargetInUseRefusal(t); !in_use.empty()) return Refuse(in_use);
  ProbeNotes notes(s);
  bool created = false;
  for (const std::string& folder : MissingFolders(t)) {
    if (!notes.MakeFolder(folder)) break;
    created = folder == t;
  }
  if (!created && !notes.Probe(t)) return Refuse("Невозможно создать папку "_cp1251 + UpperLatin(t));

  // 8. Server folders.
  s.class_folder = s.root_folder + "\\CLASS" + std::to_string(s.class_no);
  s.class_info_folder = s.class_folder + "\\INFO";
  if (teacher) {
    file::CreateFolder(s.class_folder);
    file::CreateFolder(s.class_info_folder);
  }
  if (!notes.Probe(s.class_folder)) {
    TargetCheck c = Refuse("Нет доступа к папке класса\n"_cp1251 + UpperLatin(s.class_folder));
    c.switch_to_teacher = s.courses_mode;
    return c;
  }
  if (s.courses_mode) {
    s.workplace_folder = s.class_folder + "\\W" + std::to_string(s.workplace_no);
    if (std::string in_use = WorkplaceInUseRefusal(s.workplace_folder); !in_use.empty()) return Refuse(in_use);
    // Made for the probe only: the installation makes it.
    notes.MakeFolder(s.workplace_folder);
    if (!notes.Probe(s.workplace_folder))
      return Refuse("Нет доступа к папке рабочего места\n"_cp1251 + UpperLatin(s.workplace_folder));
  } else {
    // 9. Class record.
    std::string message = PlanClassFiles(s).refusal;
    if (!message.empty()) return Refuse(message, false);
  }

  // 10. On to the course page.
  s.free_bytes = -1;
  TargetCheck passed;
  passed.passed = true;
  return passed;
}

ClassFiles PlanClassFiles(const InstallState& s) {
  const std::string path = JoinPath(s.class_info_folder, "class.ini");
  const int workplaces = WorkplaceCountOf(s.setup_record, s.class_no);
  ClassFiles plan;
  auto in = file::File::Open(path, file::Access::Read, file::Share::DenyNone, file::Disposition::OpenExisting);
  if (!in) {
    // Made only where nothing is, never through a planted link, in the INFO
    // folder that this page made in the class folder it found writable.
    if (file::Exists(path) || !file::IsFolder(s.class_info_folder)) {
      plan.refusal = "Для установки модуля преподавателя\nнеобходим полный доступ к серверу"_cp1251;
      return plan;
    }
    const ClassRecord record = NewClassRecord(s.class_folder, s.computer_name, workplaces);
    plan.class_ini.assign(record.begin(), record.end());
    plan.is_new = true;
    return plan;
  }
  // The whole file: what lies past the record is written back as it was.
  const int64_t size = in->Size();
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(size, 0)));
  const int64_t got = in->Read(bytes.data(), bytes.size());
  bytes.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
  in.reset();
  ClassRecord record{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
  bool changed = false;
  if (!ClassRecordOwnedBy(record, s.computer_name, workplaces)) {
    std::string stored(ClassRecordComputer(record));
    SetClassRecordOwner(record, s.computer_name, workplaces);
    changed = true;
    if (!Writable(path)) {
      plan.refusal = "Модуль преподавателя для класса "_cp1251 + std::to_string(s.class_no) +
                     "\nдолжен запускаться с другого компьютера "_cp1251 + stored +
                     ",\nлибо с другого диска этого компьютера\n"_cp1251 +
                     "Для его переустановки на данный компьютер и диск\n"_cp1251 +
                     "необходим полный доступ к серверу"_cp1251;
      return plan;
    }
  }
  if (ClassRecordPath(record) != s.class_folder) {
    SetClassRecordPath(record, s.class_folder);
    changed = true;
    if (!Writable(path)) {
      plan.refusal = "Запорчен файл конфигурации класса\nДля его восстановления необходим полный доступ к серверу"_cp1251;
      return plan;
    }
  }
  if (changed) {
    plan.class_ini.assign(record.begin(), record.end());
    if (bytes.size() > record.size()) plan.class_ini.insert(plan.class_ini.end(), bytes.begin() + record.size(), bytes.end());
  }
  return plan;
}

}  // namespace setup
