// The predicates on the student's last action, as statements and as terms.
#include <string>

#include "common/string_helpers.h"
#include "engine/screen/scrn_window.h"

namespace {

// Past the delimiter the reader stopped on, never past the end of the text.
void StepOver(const char* text, int& pos) {
  // At the terminator pos stays, so a statement cut short gives empty arguments rather than a read
  // beyond the text.
  if (text[pos] != 0) ++pos;
}

// Rows 65 to 80 hold NUMPAD0 to NUMPAD9, then MULTIPLY to DIVIDE: InitScriptTables puts 29 fixed
// keys, 10 digits and 26 letters before them. Adding or moving a row there shifts this range.
bool IsNumpadName(const KeyNameStruct* rows, std::string_view part) {
  for (int i = 65; i <= 80; ++i) {
    if (rows[i].Name == part) return true;
  }
  return false;
}

}  // namespace

// Reads its arguments from pos on and leaves pos past the closing bracket, so that a caller can go
// on after the term. An unlisted code leaves pos alone and gives false.
bool TScrnWindow::TestPredicate(const char* text, int code, int& pos) {
  switch (code) {
    case 3:
    case 27:
    case 67: {
      platform::Region region = GetRegionArg(text, pos, ",", false);
      StepOver(text, pos);
      std::string button = ReadToken(text, ")", pos);
      StepOver(text, pos);
      if (code == 3) {
        // Both void and point give an empty region; with it, a click point of (-1, -1) passes
        // whatever the button argument says.
        if (region.IsEmpty() && ClickPoint == platform::Point{-1, -1}) return true;
        bool pressed = (button == "l" && ClickKind == 1) || (button == "r" && RightClick == 1);
        return pressed && region.Contains(ClickPoint);
      }
      // ClickCount must exceed this: code 27 takes two or more, code 67 three or more.
      int needed = code == 27 ? 1 : 2;
      return region.Contains(ClickPoint) && button == "l" && ClickCount > needed;
    }
    case 21: {
      // Gathers the corners of the first region, then tests each against the second. With void
      // nothing is gathered and the answer is true.
      RegionPointCount = 0;
      RegionPoints.clear();
      GetRegionArg(text, pos, ",", true);
      StepOver(text, pos);
      platform::Region target = GetRegionArg(text, pos, ")", false);
      StepOver(text, pos);
      bool all = true;
      for (int i = 0; i < RegionPointCount; ++i) all = all && target.Contains(RegionPoints[i]);
      RegionPoints.clear();
      RegionPointCount = 0;
      return all;
    }
    case 22: {
      platform::Region a = GetRegionArg(text, pos, ",", false);
      StepOver(text, pos);
      platform::Region b = GetRegionArg(text, pos, ")", false);
      StepOver(text, pos);
      return !a.Intersect(b).IsEmpty();
    }
    case 43: {
      std::string name = ReadToken(text, ",", pos);
      StepOver(text, pos);
      std::string needle;
      if (text[pos] == '"') {
        StepOver(text, pos);
        // Reading to the closing quote lets the searched text contain a bracket or a comma.
        needle = ReadToken(text, "\"", pos);
        if (text[pos] == '"') ++pos;
        ReadToken(text, ")", pos);
      } else {
        std::string other = ReadToken(text, ")", pos);
        // FindVar also sets VarKind, which tells whether the slot belongs to StrValues or
        // IntValues. The next FindVar overwrites it, so it is used at once.
        int slot = FindVar(other.c_str());
        if (VarKind == 1) needle = Session->StrValues[slot].view();
        else needle = std::to_string(Session->IntValues[slot]);
      }
      StepOver(text, pos);
      int slot = FindVar(name.c_str());
      if (VarKind != 1) return false;  // an integer variable holds no text to search
      std::string haystack(Session->StrValues[slot].view());
      // An empty needle is found at 0, so it gives true even for an empty variable.
      return SubStrPos(haystack.c_str(), needle.c_str()) >= 0;
    }
    case 59: {
      std::string layout = ReadToken(text, ")", pos);
      StepOver(text, pos);
      if (layout == "rus") return std::string_view(ActiveLayoutName()) == "00000419";
      if (layout == "lat") return std::string_view(ActiveLayoutName()) == "00000409";
      if (!layout.empty()) return false;
      std::string_view key = Session->StrValues[kVarKey].view();
      // Walks the parts of the key name between plus signs. "SHIFT+A" drops SHIFT and accepts the
      // single character A; "CONTROL+A" fails at its first part; "F1" has no part that fits and
      // fails at the end.
      while (true) {
        size_t plus = key.find('+');
        std::string_view part = key.substr(0, plus);
        if (plus != std::string_view::npos && (part == "CONTROL" || part == "MENU")) return false;
        if (part.size() == 1 || IsNumpadName(KeyNames.data(), part)) return true;
        if (plus == std::string_view::npos) return false;
        key.remove_prefix(plus + 1);
      }
    }
    default:
      return false;
  }
}

int TScrnWindow::SubStrPos(const char* text, const char* needle) {
  std::string copy = text;
  std::string_view n = needle;
  if (n.size() > copy.size()) return -1;
  for (size_t i = 0; i + n.size() <= copy.size(); ++i) {
    if (std::string_view(copy).substr(i, n.size()) == n) return static_cast<int>(i);
  }
  return -1;
}
