// write(, button( and restore(, and the removal of a slot with the texts drawn on it.
#include <algorithm>
#include <string>

#include "common/display_colors.h"
#include "engine/screen/caption_pixels.h"
#include "engine/screen/scrn_window.h"
#include "platform/graphics/device_context.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

// Rectangles that only share an edge do not overlap: {0,0,10,10} and {10,0,20,10} give false,
// because 10 < 10 fails.
bool StrictOverlap(const platform::Rect& a, const platform::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// Works on ScratchName and WorkPoint, which WriteCmd fills first. A leading underscore marks an
// extra picture: for _map the file is map plus PictureExt, and AddMatrix stores it with the
// underscore back in front. Any other name is looked up among the frames.
void TScrnWindow::WriteMatrix() {
  const std::string name(ScratchName.view());
  if (!name.empty() && name[0] == '_') {
    AddMatrix(name.substr(1) + std::string(PictureExt.view()), WorkPoint.x, WorkPoint.y);
    return;
  }
  int frame = -1;
  for (int i = 0; i < CadrCount && i < kMaxCadrs; ++i) {
    if (Cadrs[i].Header.Name.view() == name) {
      frame = i;
      break;
    }
  }
  // The argument check has made sure the frame exists; a name that is none
  // (a variable changed since) leaves the screen as it is.
  if (frame < 0) return;
  const std::string picture = std::string(Cadrs[frame].Header.Picture.view()) + std::string(PictureExt.view());
  // PlaceNewSlot draws a new slot at once while ScreenOn is 1. This picture first lands at the
  // current frame's position and under its name, so drawing waits until the rectangle and the name
  // are set below.
  const uint8_t screen_on = Session->ScreenOn;
  Session->ScreenOn = 0;
  const CadrHeaderStruct& current = Cadrs[CurCadr].Header;
  LoadFrameMatrix(picture.c_str(), current.X, current.Y);
  Session->ScreenOn = screen_on;
  CadrArrayStruct& m = Session->Matrices[LastLoadedSlot];
  m.Rect = m.Rect.Offset(WorkPoint.x - m.Rect.left, WorkPoint.y - m.Rect.top);
  m.Name = name;
  if (Session->ScreenOn == 1) RedrawMatrix(LastLoadedSlot);
}

void TScrnWindow::AddButton(std::string_view name, int x, int y) {
  const std::string file = "_" + std::string(name) + std::string(PictureExt.view());
  // A button already standing at this position is left alone, so repeating the statement uses up
  // no further slot.
  for (const CadrArrayStruct& m : Session->Matrices) {
    if (m.Level != -1 && m.Name.view() == "+butto+" && m.File.view() == file && m.Rect.left == x &&
        m.Rect.top == y)
      return;
  }
  const int slot = FirstFreeSlot();
  if (slot < 0) ScriptError("Нет свободной матрицы"_cp1251);
  SlotDCs[slot].dc = LoadMatrixFile(std::string(name) + std::string(PictureExt.view()));
  LastLoadedSlot = slot;
  // Only the upper half of the file is shown: 40 rows give a slot 20 high. RestoreSlotPictures
  // checks a +butto+ rectangle by the same halving.
  const int h = LoadedHeight / 2;
  CadrArrayStruct& m = Session->Matrices[slot];
  m.Rect = {x, y, x + LoadedWidth, y + h};
  SlotDCs[slot].picture = {0, 0, LoadedWidth, h};
  if (Session->ScreenOn == 1) {
    BackBuffer->Blit(x, y, LoadedWidth, h, *SlotDCs[slot].dc, 0, 0);
    InvalidateRect(m.Rect.Offset(PictureOrigin.x, PictureOrigin.y), true);
  }
  m.Name = "+butto+";
  m.File = file;
  m.Dimmed = 0;
  // Levels in use stay below 40, so the button goes on top; RenumberLevels then closes the gap,
  // and with 0 to 2 taken it gets 3.
  m.Level = 40;
  RenumberLevels();
}

bool TScrnWindow::RemoveText(std::string_view label, int x, int y) {
  int area = -1;
  for (int i = 0; i < static_cast<int>(Session->TextAreas.size()); ++i) {
    const SaveTextArea& t = Session->TextAreas[i];
    if (t.Free == 0 && t.Name.view() == label && t.X == x && t.Y == y) {
      area = i;
      break;
    }
  }
  if (area < 0) return false;
  SaveTextArea& t = Session->TextAreas[area];
  // Slot holds a level, not an index into Matrices, so SlotOfLevel must translate it before a
  // picture is touched.
  const int level = t.Slot;
  const int slot = SlotOfLevel(level);
  const CadrArrayStruct& m = Session->Matrices[slot];
  if (AreaBackgrounds[area].dc && SlotDCs[slot].dc) {
    SlotDCs[slot].dc->Blit(t.Rect.left, t.Rect.top, AreaBackgrounds[area].width, AreaBackgrounds[area].height,
                           *AreaBackgrounds[area].dc, 0, 0);
  }
  AreaBackgrounds[area] = {};
  // The text's rectangle is relative to its picture: left 10 in a picture at 100 is 110 on the
  // screen.
  const platform::Rect on_screen = t.Rect.Offset(m.Rect.left, m.Rect.top);
  t.Free = 1;
  t.Slot = -1;
  // The restored background may have wiped out parts of other texts on this picture, so they are
  // set again.
  for (int i = 0; i < static_cast<int>(Session->TextAreas.size()); ++i) {
    const SaveTextArea& other = Session->TextAreas[i];
    if (i != area && other.Free == 0 && other.Slot == level) SetText(other.Name.view(), i, true);
  }
  RedrawRect(on_screen, Session->ScreenOn == 1);
  return true;
}

// Hands the active caption to the highest slot whose caption tests gray, passing over the one
// being removed, which still has its level at this point. Without a candidate ActiveSlot becomes
// -1.
void TScrnWindow::RestoreActiveCaption(int removed) {
  int best = -1;
  for (int i = 0; i < kMatrixSlots; ++i) {
    if (i == removed || Session->Matrices[i].Level < 0) continue;
    if (!TestCaption(i, ColorGray)) continue;
    if (best < 0 || Session->Matrices[i].Level > Session->Matrices[best].Level) best = i;
  }
  ActiveSlot = best;
  if (best < 0) return;
  CadrArrayStruct& m = Session->Matrices[best];
  m.Dimmed = 0;
  if (!m.File.empty() && SlotDCs[best].dc) {
    std::string file(m.File.view());
    if (file[0] == '_') file.erase(0, 1);
    // The caption rows come back from the file; the rest of the picture may carry texts.
    const int width = LoadedWidth, height = LoadedHeight;
    std::unique_ptr<platform::DeviceContext> original = LoadMatrixFile(file);
    // LoadMatrixFile overwrites the size of the last loaded picture; it is put back so that this
    // reload leaves no trace there.
    LoadedWidth = width;
    LoadedHeight = height;
    SlotDCs[best].dc->Blit(0, 0, m.Rect.Width(), engine::kCaptionRows, *original, 0, 0);
  }
  RedrawMatrix(best);
}

// The order matters: the caption and the texts are dealt with while the slot still has its level
// and picture, since MoveTextsDown copies pixels out of it. The redraw comes last, when the slot
// no longer takes part in composing.
void TScrnWindow::DeleteMatrix(int slot) {
  if (slot < 0 || slot >= kMatrixSlots) return;
  CadrArrayStruct& m = Session->Matrices[slot];
  if (m.Level == -1) return;
  if (CaptionDimming == 1 && slot == ActiveSlot) RestoreActiveCaption(slot);
  const int level = m.Level;
  if (Session->SetTextOption == 1) {
    for (int i = 0; i < static_cast<int>(Session->TextAreas.size()); ++i) {
      SaveTextArea& t = Session->TextAreas[i];
      if (t.Free == 0 && t.Slot == level) {
        t.Free = 1;
        t.Slot = -1;
        AreaBackgrounds[i] = {};
      }
    }
  } else {
    MoveTextsDown(slot);
  }
  // Keeps the texts in step with RenumberLevels: after level 2 goes, the picture of level 3
  // becomes 2, and so must its texts.
  for (SaveTextArea& t : Session->TextAreas)
    if (t.Slot > level) --t.Slot;
  const platform::Rect rect = m.Rect;
  m.Name.Clear();
  m.File.Clear();
  m.Level = -1;
  SlotDCs[slot] = {};
  RenumberLevels();
  RedrawRect(rect, Session->ScreenOn == 1);
}

void TScrnWindow::MoveTextsDown(int slot) {
  const CadrArrayStruct& removed = Session->Matrices[slot];
  const int level = removed.Level;
  if (level < 1) return;
  for (int a = 0; a < static_cast<int>(Session->TextAreas.size()); ++a) {
    SaveTextArea& t = Session->TextAreas[a];
    if (t.Free != 0 || t.Slot != level) continue;
    // Slot serves as the best level found so far; starting at -1 lets level 0 win, and of several
    // pictures containing the text's point the highest is kept.
    t.Slot = -1;
    for (int i = 0; i < kMatrixSlots; ++i) {
      const CadrArrayStruct& s = Session->Matrices[i];
      if (s.Level < 0 || s.Level == level || s.Level <= t.Slot) continue;
      if (s.Rect.Contains({t.X, t.Y})) t.Slot = s.Level;
    }
    if (t.Slot < 0) continue;
    const int target = SlotOfLevel(t.Slot);
    const CadrArrayStruct& under = Session->Matrices[target];
    const platform::Rect old_rect = t.Rect;
    // Moves the rectangle from one picture's coordinates to the other's, so the text stays put on
    // the screen: left 10 in a picture at 100 becomes 50 in one at 60.
    t.Rect = t.Rect.Offset(removed.Rect.left - under.Rect.left, removed.Rect.top - under.Rect.top);
    if (SlotDCs[slot].dc && SlotDCs[target].dc)
      SlotDCs[target].dc->Blit(t.Rect.left, t.Rect.top, old_rect.Width(), old_rect.Height(), *SlotDCs[slot].dc,
                               old_rect.left, old_rect.top);
    // The copied block brings its own background and covers texts already on the target, so those
    // it overlaps are set again.
    for (int o = 0; o < static_cast<int>(Session->TextAreas.size()); ++o) {
      const SaveTextArea& other = Session->TextAreas[o];
      if (o != a && other.Free == 0 && other.Slot == t.Slot && StrictOverlap(other.Rect, t.Rect))
        SetText(other.Name.view(), o, true);
    }
  }
}

// write(x,y,name)
bool TScrnWindow::WriteCmd() {
  ArgPos = 6;
  WorkPoint.x = IntArg(",");
  WorkPoint.y = IntArg(",");
  ScratchName = StrArg(")");
  WriteMatrix();
  Session->CurLine = NextLine();
  return true;
}

// button(name,x,y)
bool TScrnWindow::ButtonCmd() {
  ArgPos = 7;
  const std::string name = StrArg(",");
  // Each read continues from ArgPos, so the arguments are read in separate statements; inside one
  // call their order would be unspecified.
  const int x = IntArg(",");
  const int y = IntArg(")");
  AddButton(name, x, y);
  Session->CurLine = NextLine();
  return true;
}

// restore(name) and restore(&label,x,y)
bool TScrnWindow::RestoreCmd() {
  ArgPos = 8;
  if (Statement[8] == '&') {
    ArgPos = 9;
    // RemoveText compares the whole stored name, so the label needs this ending to match.
    const std::string label = std::string(StrArg(",")) + ":\n";
    const int x = IntArg(",");
    const int y = IntArg(")");
    RemoveText(label, x, y);
  } else {
    ScratchName = StrArg(")");
    RemoveMatrixByName();
  }
  Session->CurLine = NextLine();
  return true;
}
