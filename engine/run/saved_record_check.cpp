// The checks a saved record passes before a run is rebuilt from it: every
// count, level, slot and line number is used as an index by the rebuild.
#include "engine/screen/scrn_window.h"

namespace {

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Positions far beyond any screen, or sides that are not those of a picture,
// would overflow the screen's rectangle arithmetic.
constexpr int kMaxSlotCoordinate = 1 << 20;
constexpr int kMaxSlotSide = 4096;

bool SlotRectFits(const platform::Rect& r) {
  if (!InRange(r.left, -kMaxSlotCoordinate, kMaxSlotCoordinate) ||
      !InRange(r.top, -kMaxSlotCoordinate, kMaxSlotCoordinate))
    return false;
  const int64_t width = static_cast<int64_t>(r.right) - r.left, height = static_cast<int64_t>(r.bottom) - r.top;
  return width > 0 && width <= kMaxSlotSide && height > 0 && height <= kMaxSlotSide;
}

}  // namespace

int TScrnWindow::FindCadrByName(std::string_view name) const {
  for (int i = 0; i < CadrCount; ++i) {
    if (Cadrs[i].Header.Name.view() == name) return i;
  }
  return -1;
}

const char* TScrnWindow::CheckSavedRecord(const uint8_t* bytes, const SaveFile& s) const {
  if (!SaveFileStringsTerminated(bytes)) return "unterminated text field";
  if (!InRange(s.IntCount, 0, kVarSlots - 1) || !InRange(s.StrCount, 0, kVarSlots - 1)) return "variable count";
  bool level_used[kMatrixSlots] = {};
  for (const CadrArrayStruct& m : s.Matrices) {
    if (m.Level == -1) continue;
    if (!InRange(m.Level, 0, kMatrixSlots - 1) || level_used[m.Level]) return "matrix level";
    level_used[m.Level] = true;
    if (!SlotRectFits(m.Rect)) return "matrix rectangle";
  }
  for (const SaveTextArea& a : s.TextAreas) {
    if (a.Free == 0 && !InRange(a.Slot, -1, kMatrixSlots - 1)) return "text area slot";
  }
  for (const SavePanel& p : s.Panels) {
    if (p.Free == 0 && !InRange(p.Slot, 0, kMatrixSlots - 1)) return "panel slot";
  }
  if (s.TaskCount > s.Tasks.size() || s.ColourRunCount > s.ColourRuns.size()) return "task count";
  if (s.QuestionIndex > s.QuestionCount) return "question index";
  switch (s.InputState) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 9:
      break;
    default:
      return "input state";
  }
  int cadr = FindCadrByName(s.CadrName.view());
  if (cadr < 0) return "frame";
  if (!InRange(s.CurLine, 0, Cadrs[cadr].LineCount - 1)) return "line number";
  return nullptr;
}
