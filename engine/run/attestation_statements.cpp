// The attestation statements: answer( opens a block of questions with its
// indicator bar or grades the attestation, note( records the current question
// as right or wrong, attest( moves the bar to a corner or edge of the screen.
// Questions are counted over the whole attestation, so that a later block goes
// on numbering its questions and the score stays a share of all of them.
#include <algorithm>

#include "common/string_helpers.h"
#include "common/workplace_counters.h"
#include "controls/picture_window.h"
#include "engine/screen/scrn_window.h"

namespace {

constexpr int kRightCell = 400;
constexpr int kWrongCell = 403;

}  // namespace

bool TScrnWindow::AnswerCmd() {
  SaveFile& s = *Session;
  if (s.Exam == 0) {
    s.CurLine = NextLine();
    return StopWithoutWait();
  }
  ArgPos = 7;  // after "answer("
  const auto count = static_cast<uint8_t>(IntArg(")"));  // kept in one byte
  if (count > 0) {
    s.QuestionCount = static_cast<uint8_t>(std::min(255, s.QuestionIndex + count));
    ShowAttestBar(s.QuestionCount);
    s.CurLine = NextLine();
    return true;
  }
  GradeAttestation();
  CloseAttestBar();
  s.CurLine = NextLine();
  return StopWithoutWait();
}

bool TScrnWindow::NoteCmd() {
  SaveFile& s = *Session;
  if (s.Exam == 0) {
    s.CurLine = NextLine();
    return StopWithoutWait();
  }
  const int v = AtoiN(Statement.c_str() + 5, 1);
  const int q = s.QuestionIndex;
  if (v == 0) {
    DrawAnswerCell(q, kWrongCell);
    WriteErrorRecord();
    s.Results[static_cast<size_t>(q)] = 0;
    ++ErrorCount;
    SaveErrorCount(static_cast<uint32_t>(ErrorCount));
  } else if (v == 1) {
    DrawAnswerCell(q, kRightCell);
    s.Results[static_cast<size_t>(q)] = 1;
  }
  if (AttestBarShown()) AttestWindow->InvalidateRect({15 * q + 3, 3, 15 * q + 18, 23}, true);
  if (s.QuestionIndex < 255) ++s.QuestionIndex;
  s.IntValues[kVarNote] += v;
  s.CurLine = NextLine();
  return true;
}

bool TScrnWindow::AttestCmd() {
  SaveFile& s = *Session;
  platform::Rect& r = s.AttestBarRect;
  if (AttestBarShown()) {
    const int w = r.Width();
    switch (Statement[7]) {
      case 'a': r = {1, 1, w + 1, 21}; break;
      case 'b': r = {kScreenWidth - w, 1, kScreenWidth, 21}; break;
      case 'c': r = {kScreenWidth - w, 580, kScreenWidth, 600}; break;
      case 'd': r = {1, 580, w + 1, 600}; break;
      case 'e': r = {(kScreenWidth - w) / 2, 1, (kScreenWidth + w) / 2 + 1, 21}; break;
      case 'f': r = {(kScreenWidth - w) / 2, 580, (kScreenWidth + w) / 2 + 1, 600}; break;
      default: break;
    }
    PlaceAttestBar();
  }
  s.CurLine = NextLine();
  return true;
}
