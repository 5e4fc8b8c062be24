// Button overlays that press and release, the pointer over hot regions and the
// busy animation, and the caption test and dimming of window pictures.
#include "common/display_colors.h"
#include "controls/picture_window.h"
#include "engine/screen/caption_pixels.h"
#include "engine/screen/scrn_window.h"
#include "platform/graphics/device_context.h"

namespace {

// Built anew on each call, so the current values of the sampled colours are used.
engine::FrameColours SampledColours() { return {ColorLtGray, ColorWhite, ColorGray, ColorNavy}; }

}  // namespace

// Gives false for a slot out of range, a button overlay or a slot without a picture; otherwise the
// frame pixels decide.
bool TScrnWindow::TestCaption(int slot, uint32_t colour) {
  if (slot < 0 || slot >= kMatrixSlots) return false;
  const CadrArrayStruct& m = Session->Matrices[slot];
  if (m.Name.view() == "+butto+" || !SlotDCs[slot].dc) return false;
  return engine::HasCaption(SlotDCs[slot].dc->surface(), colour, SampledColours());
}

void TScrnWindow::DimCaption(int slot) {
  if (slot < 0 || slot >= kMatrixSlots) return;
  CadrArrayStruct& m = Session->Matrices[slot];
  if (m.Level < 0 || !SlotDCs[slot].dc) return;
  // The width comes from the slot's rectangle, not from the surface; DimCaptionPixels stops at
  // whichever ends first.
  engine::DimCaptionPixels(SlotDCs[slot].dc->surface(), m.Rect.Width(), SampledColours());
  m.Dimmed = 1;
}

void TScrnWindow::InvalidateMessageOverlap(const platform::Rect& rect) {
  if (!MessageShown || MessageWindow == nullptr) return;
  if (Session->MessageStyle == '0' || Session->MessageStyle == '1') return;
  const platform::Rect window = MessageWindow->GetWindowRect();
  // The rectangle comes in picture coordinates, is moved to the screen for the intersection, then
  // to the message window's own coordinates. With the origin at 100 and the window's left at 300,
  // columns 250-350 become 350-450 and then 50-150.
  const platform::Rect part = window.Intersect(rect.Offset(PictureOrigin.x, PictureOrigin.y));
  if (!part.IsEmpty()) MessageWindow->InvalidateRect(part.Offset(-window.left, -window.top), true);
}

// Draws the pressed look of the overlay under the point and remembers its slot in PressedOverlay,
// which ReleaseButtonOverlay needs. Where overlays overlap, the lowest slot number wins.
bool TScrnWindow::PressButtonOverlay(int x, int y) {
  int slot = -1;
  for (int i = 0; i < kMatrixSlots; ++i) {
    const CadrArrayStruct& m = Session->Matrices[i];
    if (m.Level != -1 && m.Name.view() == "+butto+" && m.Rect.Contains({x, y})) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return false;
  const CadrArrayStruct& m = Session->Matrices[slot];
  // The pointer is held inside the button until the release restores CursorClip.
  platform::ClipCursor(m.Rect.Offset(PictureOrigin.x, PictureOrigin.y));
  PressedOverlay = slot;
  const int h = m.Rect.Height();
  // The slot's picture holds two states one above the other: for a button 20 high, rows 0-19 are
  // released and rows 20-39 pressed.
  if (SlotDCs[slot].dc)
    BackBuffer->Blit(m.Rect.left, m.Rect.top, m.Rect.Width(), h, *SlotDCs[slot].dc, 0, h);
  InvalidateRect(m.Rect.Offset(PictureOrigin.x, PictureOrigin.y), true);
  InvalidateMessageOverlap(m.Rect);
  return true;
}

bool TScrnWindow::ReleaseButtonOverlay() {
  if (PressedOverlay < 0 || PressedOverlay >= kMatrixSlots) return false;
  const int slot = PressedOverlay;
  const CadrArrayStruct& m = Session->Matrices[slot];
  if (SlotDCs[slot].dc)
    BackBuffer->Blit(m.Rect.left, m.Rect.top, m.Rect.Width(), m.Rect.Height(), *SlotDCs[slot].dc, 0, 0);
  InvalidateRect(m.Rect.Offset(PictureOrigin.x, PictureOrigin.y), true);
  ClickKind = 1;
  platform::ClipCursor(CursorClip);
  InvalidateMessageOverlap(m.Rect);
  // With the slot forgotten, a second release returns false and does not count as another click.
  PressedOverlay = -1;
  return true;
}

void TScrnWindow::ShowRegionCursor(int kind) {
  // Kinds 1-10 are system pointers, 11-23 the program's own cursors. The
  // obsolete icon pointer (3) has no shape of its own any more: the arrow.
  static constexpr platform::CursorShape kSystem[] = {
      platform::CursorShape::Cross,   platform::CursorShape::IBeam,    platform::CursorShape::Arrow,
      platform::CursorShape::SizeAll, platform::CursorShape::SizeNESW, platform::CursorShape::SizeNS,
      platform::CursorShape::SizeNWSE, platform::CursorShape::SizeWE,  platform::CursorShape::UpArrow,
      platform::CursorShape::Wait};
  // The table starts at 0 and the kinds at 1, so kind 4 takes entry 3, SizeAll. A kind outside
  // 1-23 leaves the pointer as it is.
  if (kind >= 1 && kind <= 10) platform::SetCursorShape(kSystem[kind - 1]);
  else if (kind >= 11 && kind <= 23) ShowProgramCursor(kind);
}

void TScrnWindow::UpdateRegionCursor(int x, int y, bool busy) {
  if (CursorShown == 0) return;
  if (busy) {
    // An id above 1000 means the busy pointer is already up, so repeated busy calls do not set the
    // timer again.
    if (CursorId <= 1000) {
      ShowProgramCursor(1001);
      CursorId = 1001;
      SetTimer(65, 500);
    }
    return;
  }
  int region = -1;
  // Searched from the end, so the later of two overlapping regions wins. Hot region i has its
  // shape at Regions[10 + i]; the entries from 0 are filled by the prompts.
  for (int i = static_cast<int>(Session->HotRegions.size()) - 1; i >= 0; --i) {
    if (Session->HotRegions[i].Free == 0 && Regions[10 + i].Contains({x, y})) {
      region = i;
      break;
    }
  }
  if (region < 0 || Session->InputState == 4) {
    platform::SetCursorShape(platform::CursorShape::Arrow);
    // No region has this id, so the next region entered sets its pointer anew. An open menu (state
    // 4) keeps the arrow even over a region.
    CursorId = -1;
  }
  if (region < 0) return;
  const int kind = Session->HotRegions[region].Cursor;
  if (kind == CursorId || Session->InputState == 4) return;
  ShowRegionCursor(kind);
  CursorId = kind;
}

void TScrnWindow::RestoreHotRegion(int index, const platform::Region& region) {
  // An index outside the hot regions is ignored, since the shifted index would otherwise reach an
  // entry that belongs to none of them.
  if (index >= 0 && index < static_cast<int>(Session->HotRegions.size())) Regions[10 + index] = region;
}
