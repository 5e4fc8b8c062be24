/*
 * Encodes, decodes and checks the session record through a single field walk, VisitSaveFile. The
 * Io passed in decides what the walk does: RecordWriter fills a buffer, RecordReader fills a
 * SaveFile, and TerminatorCheck only inspects the bytes. A field added or moved in the walk
 * therefore changes all three together, and with them the stored format.
 */
#include "common/save_file.h"

#include <cstring>
#include <memory>

#include "common/record_codec.h"

// The start state comes from the member initialisers in the header.
SaveFile::SaveFile() = default;

namespace {

// The field lists, shared by writing and reading; At() holds the layout's offsets.
template <class Io, class M>
void VisitMatrix(Io& io, M& m) {
  // M is const when writing and plain when reading. There is no At() here because the list runs
  // once per slot, each time at another offset: 15 + 15 + 16 + 1 + 4 = 51 bytes, and 40 slots end
  // at 2040.
  io.Str(m.Name);
  io.Str(m.File);
  io.Rect(m.Rect);
  io.U8(m.Dimmed);
  io.I32(m.Level);
}

template <class Io, class T>
void VisitTask(Io& io, T& t) {
  io.Str(t.Name);
  io.Str(t.Text);
  io.U8(t.Lines);
  io.I32(t.Number);
  io.U8(t.Open);
}

template <class Io, class C>
void VisitColourRun(Io& io, C& c) {
  io.U32(c.Colour);
  io.I32(c.First);
  io.I32(c.Last);
  io.I32(c.Task);
  io.I32(c.Line);
}

template <class Io, class A>
void VisitTextArea(Io& io, A& a) {
  // 197 bytes per area: 15 + 4 + 4 + 25 + 1 + 16 + 128 + 4. Forty of them lead from 4238 to 12118.
  io.Str(a.Name);
  io.I32(a.X);
  io.I32(a.Y);
  io.Bytes(a.LineStart.data(), a.LineStart.size());
  io.U8(a.Free);
  io.Rect(a.Rect);
  io.Str(a.Text);
  io.I32(a.Slot);
}

template <class Io, class H>
void VisitHotRegion(Io& io, H& h) {
  io.I32(h.Cursor);
  io.U8(h.Free);
  io.Str(h.Name);
}

template <class Io, class P>
void VisitPrompt(Io& io, P& p) {
  io.Str(p.Name);
  io.Str(p.Text);
  io.Char(p.Place);
  io.U8(p.Free);
}

template <class Io, class P>
void VisitPanel(Io& io, P& p) {
  io.Str(p.Name);
  io.I32(p.X);
  io.I32(p.Y);
  io.I32(p.Slot);
  io.Str(p.States);
  io.U8(p.Free);
  io.Str(p.Texts);
  io.U8(p.Visible);
  // Reserved bytes travel both ways, so a decoded record encodes them again unchanged.
  io.Bytes(p.Reserved.data(), p.Reserved.size());
}

template <class Io, class S>
void VisitSaveFile(Io& io, S& s) {
  // The order of these calls is the disk layout. At() catches a changed width or a missing field,
  // but not two fields of equal size swapped between the same two marks.
  io.At(0);
  for (auto& m : s.Matrices) VisitMatrix(io, m);
  io.At(2040);
  io.Rect(s.DragRect);
  io.I32(s.DragX);
  io.I32(s.DragY);
  io.At(2064);
  io.I32(s.CurLine);
  io.Str(s.MessageName);
  io.At(2083);
  io.I32(s.MessageX);
  io.I32(s.MessageY);
  io.Char(s.MessageStyle);
  io.At(2092);
  io.Str(s.TaskBoxName);
  io.Rect(s.TaskListRect);
  io.At(2123);
  io.U8(s.TaskCount);
  // Every task slot is stored, whatever TaskCount says: 2123 + 1 + 10 * 149 = 3614.
  for (auto& t : s.Tasks) VisitTask(io, t);
  io.At(3614);
  for (auto& c : s.ColourRuns) VisitColourRun(io, c);
  io.At(4014);
  io.U8(s.ColourRunCount);
  io.I32(s.TaskTextWidth);
  io.Str(s.TaskTitle);
  io.At(4147);
  io.Str(s.InputName);
  io.I32(s.InputX);
  io.I32(s.InputY);
  io.At(4170);
  io.Rect(s.TaskBoxRect);
  io.Str(s.ScriptName);
  io.At(4201);
  io.I16(s.LockKeys[0]);
  io.I16(s.LockKeys[1]);
  io.U8(s.ScreenOn);
  io.U8(s.Reserved4206);
  io.Char(s.OwlCorner);
  io.At(4208);
  io.Str(s.CadrName);
  io.Str(s.MenuName);
  io.At(4238);
  for (auto& a : s.TextAreas) VisitTextArea(io, a);
  io.At(12118);
  for (auto& h : s.HotRegions) VisitHotRegion(io, h);
  io.At(14118);
  for (auto& p : s.Prompts) VisitPrompt(io, p);
  io.At(15568);
  io.I16(s.InputState);
  io.I32(s.MenuX);
  io.I32(s.MenuY);
  io.I16(s.ListSelection);
  io.I16(s.LastStep);
  io.At(15582);
  io.I32(s.TaskQuota);
  io.Str(s.LastTaskName);
  io.At(15601);
  for (auto& v : s.IntValues) io.I32(v);
  io.At(16401);
  for (auto& n : s.IntNames) io.Str(n);
  io.At(19401);
  // The count does not shorten the array after it: 4 + 200 * 15 takes the cursor from 19401 to
  // 22405.
  io.I32(s.IntCount);
  for (auto& n : s.StrNames) io.Str(n);
  io.At(22405);
  io.I32(s.StrCount);
  for (auto& v : s.StrValues) io.Str(v);
  io.At(48009);
  io.U8(s.Layout);
  io.Str(s.UserName);
  io.At(48090);
  io.U8(s.KeySys);
  io.U8(s.SetTextOption);
  io.I32(s.StepCount);
  io.U8(s.IEPanelOption);
  io.U8(s.WinKeyOption);
  io.At(48098);
  for (auto& p : s.Panels) VisitPanel(io, p);
  io.At(49064);
  io.U8(s.Exam);
  io.U8(s.QuestionIndex);
  io.U8(s.QuestionCount);
  io.Rect(s.AttestBarRect);
  io.At(49083);
  io.Bytes(s.Results.data(), s.Results.size());
  io.At(49339);
  io.I32(s.ErrClicks);
  io.I32(s.ErrX);
  io.I32(s.ErrY);
  io.Rect(s.ErrRect);
  io.At(49367);
  io.U8(s.ErrHasPoint);
  io.I32(s.Seconds);
  // Checks the end as well: 49367 + 1 + 4 = 49372, so a field appended without raising kSize
  // aborts.
  io.At(SaveFile::kSize);
}

}  // namespace

SaveFileBytes EncodeSaveFile(const SaveFile& s) {
  SaveFileBytes out{};
  RecordWriter w(out.data(), out.size());
  VisitSaveFile(w, s);
  return out;
}

// The caller must supply kSize bytes, as no length is passed. The cursor moves by field widths
// alone, so damaged content cannot trigger the aborts.
void DecodeSaveFile(const uint8_t* bytes, SaveFile& s) {
  RecordReader r(bytes, SaveFile::kSize);
  VisitSaveFile(r, s);
}

namespace {

// Walks a record's bytes and finds the text fields that have no terminator.
class TerminatorCheck {
 public:
  explicit TerminatorCheck(const uint8_t* in) : in_(in) {}
  // Takes the offset as given; the check against the layout belongs to RecordWriter and
  // RecordReader.
  void At(size_t offset) { pos_ = offset; }
  // The values passed in are ignored, and only their widths move the position.
  void U8(uint8_t) { pos_ += 1; }
  void Char(char) { pos_ += 1; }
  void I16(int16_t) { pos_ += 2; }
  void I32(int32_t) { pos_ += 4; }
  void U32(uint32_t) { pos_ += 4; }
  void Rect(const platform::Rect&) { pos_ += 16; }
  template <size_t N>
  void Str(const FixedString<N>&) {
    // A NUL anywhere within the N bytes is enough, whatever follows it. One field without a NUL
    // fails the whole record, since ok_ is never set back.
    if (std::memchr(in_ + pos_, 0, N) == nullptr) ok_ = false;
    pos_ += N;
  }
  void Bytes(const void*, size_t n) { pos_ += n; }
  bool ok() const { return ok_; }

 private:
  const uint8_t* in_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

bool SaveFileStringsTerminated(const uint8_t* bytes) {
  TerminatorCheck check(bytes);
  // The walk needs a record to name its fields, but the bytes examined are the caller's. The heap
  // keeps an object of this size off the stack.
  auto layout = std::make_unique<const SaveFile>();
  VisitSaveFile(check, *layout);
  return check.ok();
}
