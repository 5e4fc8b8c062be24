// Reading back the record a resumed run or an error review starts from.
#include <memory>
#include <string>

#include "platform/file/file_layer.h"

#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

void TScrnWindow::RefuseDamagedRecord(const char* fault) {
  ResumeFault = "Сохранённое обучение повреждено и не может быть продолжено ("_cp1251;
  ResumeFault.Append(fault);
  ResumeFault.Append(")");
  ResumeRefused = 1;
}

bool TScrnWindow::ReadSavedRecord() {
  using namespace platform::file;
  ResumeRefused = 0;
  ResumeFault.Clear();
  ResumeFaultTitle = "Ошибка"_cp1251;
  bool resume = StartMarker == "temp.$$$";
  std::string path = resume ? TempFilePath() : std::string(CourseFolder.view()) + "errors.mst";
  auto bytes = std::make_unique<SaveFileBytes>();
  auto record = std::make_unique<SaveFile>();
  bool found = false;
  bool cut = false;  // the file ends in part of a record
  auto file = File::Open(path, Access::Read, Share::DenyNone, Disposition::OpenExisting);
  const Failure why = file ? Failure::None : LastFailure();
  if (file) {
    int64_t n;
    while ((n = file->Read(bytes->data(), bytes->size())) == static_cast<int64_t>(bytes->size())) {
      DecodeSaveFile(bytes->data(), *record);
      // A resume takes the first record whatever its name.
      if (resume || record->UserName == StartMarker) {
        found = true;
        break;
      }
    }
    cut = !found && n > 0;
  }
  const std::string name = resume ? "temp.$$$" : "errors.mst";
  if (why == Failure::InUse) {
    ResumeFault = ("Файл "_cp1251 + name + " занят другой программой"_cp1251).c_str();
  } else if (why == Failure::Denied) {
    ResumeFault = ("Нет доступа к файлу "_cp1251 + name).c_str();
  } else if (cut && resume) {
    RefuseDamagedRecord("cut record");
  } else if (!found) {
    ResumeFault = resume ? "Нет сохранённого обучения по этому курсу"_cp1251
                         : "Запись об ошибке не найдена"_cp1251;
  } else if (resume && record->Exam == 1 && !ErrorReview) {
    // The training script and no snapshot: an attestation cannot go on as a
    // training run. Its interruption has already given the mark.
    ResumeFault = "Прерванную аттестацию продолжить нельзя"_cp1251;
    ResumeFaultTitle = "Сообщение"_cp1251;
  } else if (const char* fault = CheckSavedRecord(bytes->data(), *record)) {
    RefuseDamagedRecord(fault);
  }
  if (!ResumeFault.empty()) {
    // The live record stays as it was: nothing of a refused record is used.
    ResumeRefused = 1;
    return false;
  }
  *Session = *record;
  return true;
}
