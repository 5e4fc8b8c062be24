// The answer log answers.txt: one 128-byte line per answered step.
#include <charconv>
#include <cstring>

#include "common/write_failure.h"
#include "engine/run/answer_line.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

std::string AnswersConsequence() { return "Ответы урока не записываются в журнал."_cp1251; }

// Room for every field at its largest (three 128-byte values, a frame name and
// seven numbers), so that nothing is cut before the line is.
class LineText {
 public:
  void Add(std::string_view s) {
    size_t n = s.size() < sizeof(buf_) - len_ ? s.size() : sizeof(buf_) - len_;
    if (n == 0) return;  // an empty view may have no data pointer at all
    std::memcpy(buf_ + len_, s.data(), n);
    len_ += n;
  }
  void Add(int32_t v) {
    char digits[16];
    auto r = std::to_chars(digits, digits + sizeof(digits), v);
    Add(std::string_view(digits, static_cast<size_t>(r.ptr - digits)));
  }
  std::string_view view() const { return {buf_, len_}; }

 private:
  char buf_[640];
  size_t len_ = 0;
};

}  // namespace

AnswerLine FormatAnswerLine(const AnswerStep& step) {
  LineText t;
  t.Add(step.cadr);
  t.Add(",");
  t.Add(step.line);
  t.Add(",[");
  t.Add(step.clicks);
  t.Add("],");
  t.Add(step.x);
  t.Add(",");
  t.Add(step.y);
  t.Add(",key=");
  t.Add(step.key);
  t.Add(",keys=");
  t.Add(step.keys);
  t.Add(",menu=");
  t.Add(step.menu);
  t.Add(",rnd=");
  t.Add(step.rnd);
  t.Add(",time=");
  t.Add(step.seconds);
  t.Add(",count=");
  t.Add(step.count);
  t.Add("\r\n");
  AnswerLine line{};
  std::string_view text = t.view();
  std::memcpy(line.data(), text.data(), text.size() < line.size() ? text.size() : line.size());
  return line;
}

std::string TScrnWindow::AnswerLogPath() const { return std::string(CourseFolder.view()) + "answers.txt"; }

// The run goes on without its log, but not in silence. An error review
// writes no line: a log it cannot open loses nothing and is not reported.
bool TScrnWindow::OpenAnswerLog(bool fresh) {
  using namespace platform::file;
  AnswerLog = File::Open(AnswerLogPath(), Access::ReadWrite, Share::DenyNone,
                         fresh ? Disposition::CreateAlways : Disposition::OpenExisting);
  if (!AnswerLog && ErrorReview != 1) ReportWriteFailure(this, AnswerLogPath(), AnswersConsequence());
  if (AnswerLog && !fresh) AnswerLog->Seek(0, Origin::End);
  return AnswerLog != nullptr;
}

void TScrnWindow::CloseAnswerLog() { AnswerLog.reset(); }

void TScrnWindow::WriteAnswerLine() {
  if (AnswerPending != 1) return;
  AnswerPending = 0;
  if (!AnswerLog) return;
  const SaveFile& s = *Session;
  AnswerStep step;
  step.cadr = s.CadrName.view();
  step.line = s.CurLine;
  step.clicks = ClickCount;
  step.x = ClickPoint.x;
  step.y = ClickPoint.y;
  step.key = s.StrValues[kVarKey].view();
  step.keys = s.StrValues[kVarKeys].view();
  step.menu = s.StrValues[kVarMenu].view();
  step.rnd = s.IntValues[kVarRnd];
  step.seconds = s.Seconds;
  step.count = s.IntValues[kVarCount];
  AnswerLine line = FormatAnswerLine(step);
  // At the file's end, not where this handle last wrote: another program
  // that emptied or cut the log meanwhile would be left a hole of zero bytes.
  const int64_t at = AnswerLog->Seek(0, platform::file::Origin::End);
  if (AnswerLog->Write(line.data(), line.size()) == static_cast<int64_t>(line.size()) && AnswerLog->Flush()) return;
  // Whole lines only: what part of the line made it goes again, so that the
  // next line starts at a multiple of 128 bytes.
  if (at >= 0 && AnswerLog->Truncate(at)) AnswerLog->Seek(at, platform::file::Origin::Begin);
  ReportWriteFailure(this, AnswerLogPath(), AnswersConsequence());
}
