// lv.ini: the grading level of the class folder, read when an attestation is
// graded. The first byte of the input is the number of questions answered,
// the next one the right answers; the rest is the file.
#include "common/workplace_folders.h"
#include "fuzz/screen_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  TScrnWindow& w = fuzz::Screen();
  ClassFolder = fuzz::WindowsFolder();
  fuzz::WriteFile("lv.ini", {data + 2, size - 2});
  w.Settings = "000010000";  // examen.mst is written
  w.Session->Exam = 1;
  w.Session->QuestionIndex = data[0];
  w.Session->IntValues[kVarNote] = static_cast<int8_t>(data[1]);
  w.GradeAttestation();
  std::filesystem::remove(fuzz::Folder() / "FZ" / "examen.mst");
  return 0;
}
