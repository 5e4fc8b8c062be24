// screen(, testwin( and setcursor(: when changes of the frame are shown, which
// picture holds the active caption, and the hot regions of the pointer.
#include <algorithm>
#include <string>

#include "common/display_colors.h"
#include "common/string_helpers.h"
#include "engine/screen/scrn_window.h"

bool TScrnWindow::ScreenCmd() {
  SaveFile& s = *Session;
  ArgPos = 7;
  std::string arg = StrArg(")");
  // Only a real change of state acts here, so a repeated "on" does not compose the whole screen
  // again. The rectangle below is redrawn for every argument, even while ScreenOn is 0.
  if (arg == "on" && s.ScreenOn == 0) {
    s.ScreenOn = 1;
    RedrawAll();
  } else if (arg == "off" && s.ScreenOn == 1) {
    s.ScreenOn = 0;
  }
  platform::Rect r{0, 0, kScreenWidth, kScreenHeight};
  // Each field replaces the default only when it follows; the rest stay.
  r.left = Atoi(DescField(0, arg.c_str()));
  if (MoreFields) r.top = Atoi(DescField(1, arg.c_str()));
  if (MoreFields) r.right = Atoi(DescField(2, arg.c_str()));
  if (MoreFields) r.bottom = Atoi(DescField(3, arg.c_str()));
  // The corners may come in any order: 300,200,100,50 becomes 100,50,300,200, as the overlap test
  // needs left below right and top below bottom.
  platform::Rect n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                   std::max(r.top, r.bottom)};
  RedrawRect(n, true);
  s.CurLine = NextLine();
  return true;
}

bool TScrnWindow::TestWinCmd() {
  ArgPos = 8;
  std::string arg = StrArg(")");
  if (arg == "on") {
    ActiveSlot = -1;
    // A navy caption in any slot wins over a gray one; within a colour the highest slot index is
    // taken, whatever its level.
    for (uint32_t colour : {ColorNavy, ColorGray}) {
      for (int slot = kMatrixSlots - 1; slot >= 0 && ActiveSlot < 0; --slot) {
        if (Session->Matrices[slot].Level != -1 && TestCaption(slot, colour)) ActiveSlot = slot;
      }
      if (ActiveSlot >= 0) break;
    }
    CaptionDimming = 1;
  } else if (arg == "off") {
    CaptionDimming = 0;
  }
  Session->CurLine = NextLine();
  return true;
}

bool TScrnWindow::SetCursorCmd() {
  SaveFile& s = *Session;
  constexpr int kFirstHot = 10;
  ArgPos = 10;
  bool two_arguments = !SkipTo(',');
  // The search for the comma moves ArgPos, so it is set back to the first argument.
  ArgPos = 10;
  if (!two_arguments) {
    int n = IntArg(")");
    if (n == 0) {
      // HotRegions[i] and Regions[kFirstHot + i] describe the same entry and must change together:
      // entry 3 has its shape in Regions[13].
      for (size_t i = 0; i < s.HotRegions.size(); ++i) {
        if (s.HotRegions[i].Free) continue;
        s.HotRegions[i].Free = 1;
        Regions[kFirstHot + i] = platform::Region();
      }
    } else if (n == -1 || n == 1) {
      SetCursorMode(n == 1);
    }
  } else {
    int pos = ArgPos;
    // The name is read through a copy of the position, so that GetRegionArg starts at the same
    // argument.
    std::string name = ReadToken(Statement.c_str(), ",", pos);
    platform::Region region = GetRegionArg(Statement.c_str(), ArgPos, ",", false);
    ++ArgPos;
    int kind = IntArg(")");
    bool done = false;
    for (size_t i = 0; i < s.HotRegions.size(); ++i) {
      SaveHotRegion& h = s.HotRegions[i];
      // Entries are matched by shape, not by name. Naming a known region again changes its cursor,
      // or frees it with -1, and takes no second entry.
      if (h.Free || !(Regions[kFirstHot + i] == region)) continue;
      done = true;
      if (kind == -1) {
        h.Free = 1;
        Regions[kFirstHot + i] = platform::Region();
      } else {
        h.Cursor = kind;
      }
    }
    // The last slot is never taken.
    for (size_t i = 0; !done && i + 1 < s.HotRegions.size(); ++i) {
      SaveHotRegion& h = s.HotRegions[i];
      if (!h.Free) continue;
      Regions[kFirstHot + i] = region;
      h.Free = 0;
      h.Cursor = kind;
      h.Name = name;  // cut to its field; a literal shape cannot be rebuilt on resume
      done = true;
    }
  }
  s.CurLine = NextLine();
  return true;
}
