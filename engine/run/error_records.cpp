// The wrong-answer records of errors.mst: the state at the start of the
// question's wait with the wrong answer put in, labelled by the question.
#include <string>

#include "common/record_append.h"
#include "common/write_failure.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

void TScrnWindow::WriteErrorRecord() {
  if (!Snapshot) return;
  const SaveFile& s = *Session;
  SaveFile& r = *Snapshot;
  r.UserName = "Ошибка "_cp1251 + std::to_string(s.QuestionIndex + 1);
  r.StrValues[kVarText] = s.StrValues[kVarText];
  r.StrValues[kVarMenu] = s.StrValues[kVarMenu];
  r.StrValues[kVarKey] = s.StrValues[kVarKey];
  r.ErrClicks = RightClick ? 1 : ClickCount;
  r.ErrX = ClickPoint.x;
  r.ErrY = ClickPoint.y;
  r.ErrRect = s.DragRect;
  // The review tells the buttons apart by this field: a right click, whatever
  // was pressed before it in the step, is no left click.
  r.ErrHasPoint = RightClick ? 0 : ClickKind;
  if (ErrorsFile.empty()) return;
  const SaveFileBytes bytes = EncodeSaveFile(r);
  const std::string_view record(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!AppendRecord(ErrorsFile, record, FixedSizeRecords(SaveFile::kSize)))
    ReportWriteFailure(this, ErrorsFile, ErrorsConsequence());
}

std::string TScrnWindow::ErrorsConsequence() { return "Ошибки аттестации нельзя будет просмотреть."_cp1251; }
