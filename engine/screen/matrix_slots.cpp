// The 40 matrix slots: loading course pictures into them, their levels, and
// composing them into the back buffer.
#include <algorithm>
#include <string>

#include "common/display_colors.h"
#include "controls/picture_window.h"
#include "engine/author/author_panel.h"
#include "engine/screen/caption_pixels.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/image/dib_cache.h"
#include "platform/graphics/device_context.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

// Pictures larger than this are no course pictures; the cap keeps a corrupt
// header from turning into huge blit rectangles.
constexpr int kMaxPictureSide = 4096;

bool StrictOverlap(const platform::Rect& a, const platform::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

platform::Rect Normalised(platform::Rect r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace

std::unique_ptr<platform::DeviceContext> CreateScreenBitmap(int width, int height) {
  return std::make_unique<platform::DeviceContext>(std::max(width, 0), std::max(height, 0));
}

// Null when the file cannot be read or is no picture the screen can use; why
// a picture that is there was refused goes into reason.
std::unique_ptr<platform::DeviceContext> TScrnWindow::ReadPicture(std::string_view file, bool* unreadable,
                                                                 std::string* reason) {
  const std::string path = std::string(PictureFolder.view()) + std::string(file);
  const std::optional<std::vector<char>> bytes = platform::file::ReadAll(path);
  platform::image::DibResult dib;
  if (bytes) dib = platform::image::ReadDibKept({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
  *unreadable = !dib;
  if (!dib) {
    if (bytes && reason) *reason = dib.error;
    return nullptr;
  }
  // The reader has checked the header; a picture must still fit the screen's
  // arithmetic before its size becomes a blit rectangle.
  const platform::Surface& s = *dib.picture;
  if (s.width <= 0 || s.height <= 0 || s.width > kMaxPictureSide || s.height > kMaxPictureSide) return nullptr;
  LoadedWidth = s.width;
  LoadedHeight = s.height;
  return std::make_unique<platform::DeviceContext>(std::make_shared<platform::Surface>(std::move(*dib.picture)));
}

std::unique_ptr<platform::DeviceContext> TScrnWindow::LoadMatrixFile(std::string_view file) {
  bool unreadable = false;
  std::string reason;
  std::unique_ptr<platform::DeviceContext> picture = ReadPicture(file, &unreadable, &reason);
  // The reader's reason on a line of its own, as dibconv gives it.
  if (unreadable)
    ScriptError(std::string("Невозможно прочитать файл "_cp1251) + std::string(file) + (reason.empty() ? "" : "\r\n") +
                reason);
  if (!picture) ScriptError(std::string("Невозможно cформировать матрицу файла "_cp1251) + std::string(file));
  return picture;
}

int TScrnWindow::FirstFreeSlot() const {
  for (int i = 0; i < kMatrixSlots; ++i)
    if (Session->Matrices[i].Level == -1) return i;
  return -1;
}

// Places a loaded picture as a new top slot at (x, y); shared by the frame
// picture and the extra picture, which differ in name, file and caption colour.
bool TScrnWindow::PlaceNewSlot(std::string_view file, int x, int y, std::string_view name,
                               std::string_view stored_file, uint32_t caption_colour) {
  int slot = FirstFreeSlot();
  if (slot < 0) ScriptError("Нет свободной матрицы"_cp1251);
  LastLoadedSlot = slot;
  SlotDCs[slot].dc = LoadMatrixFile(file);
  SlotDCs[slot].picture = {0, 0, LoadedWidth, LoadedHeight};
  CadrArrayStruct& m = Session->Matrices[slot];
  m.Rect = {x, y, x + LoadedWidth, y + LoadedHeight};
  m.Level = 40;
  RenumberLevels();
  m.Name = name;
  m.File = stored_file;
  m.Dimmed = 0;
  if (CaptionDimming == 1 && TestCaption(slot, caption_colour)) {
    if (ActiveSlot >= 0 && ActiveSlot != slot) {
      DimCaption(ActiveSlot);
      RedrawMatrix(ActiveSlot);
    }
    ActiveSlot = slot;
  }
  if (Session->ScreenOn == 1) RedrawMatrix(slot);
  return true;
}

// x and y are the current frame's position.
bool TScrnWindow::LoadFrameMatrix(const char* file, int x, int y) {
  const std::string_view name = CurCadr >= 0 && CurCadr < CadrCount ? Cadrs[CurCadr].Header.Name.view() : "";
  return PlaceNewSlot(file, x, y, name, file, ColorNavy);
}

bool TScrnWindow::AddMatrix(std::string_view file, int x, int y) {
  // Extra pictures were always tested against the fixed navy of the course tools.
  return PlaceNewSlot(file, x, y, "+++++++", "_" + std::string(file), platform::ColorFromBgr(0x800000));
}

void TScrnWindow::RemoveMatrixByName() {
  std::string name(ScratchName.view());
  const bool by_file = !name.empty() && name[0] == '_';
  if (by_file) name += PictureExt.view();
  for (int i = 0; i < kMatrixSlots; ++i) {
    const CadrArrayStruct& m = Session->Matrices[i];
    if (m.Level == -1) continue;
    if ((by_file ? m.File.view() : m.Name.view()) == name) {
      DeleteMatrix(i);
      return;
    }
  }
}

int TScrnWindow::TopMatrixLevel() const {
  int used = 0;
  for (const CadrArrayStruct& m : Session->Matrices) used += m.Level != -1;
  return used - 1;
}

int TScrnWindow::SlotOfLevel(int level) const {
  for (int i = 0; i < kMatrixSlots; ++i)
    if (Session->Matrices[i].Level == level) return i;
  return 0;
}

int TScrnWindow::FindMatrixSlot(std::string_view name, int x, int y) const {
  const std::string file = "_" + std::string(name);
  for (int i = 0; i < kMatrixSlots; ++i) {
    const CadrArrayStruct& m = Session->Matrices[i];
    if (m.Level == -1 || m.Rect.left != x || m.Rect.top != y) continue;
    if (name.empty() || m.File.view() == file) return i;
  }
  return -1;
}

void TScrnWindow::CopySlotPart(int slot, const platform::Rect& area, platform::DeviceContext& target) {
  const CadrArrayStruct& m = Session->Matrices[slot];
  const platform::DeviceContext* picture = SlotDCs[slot].dc.get();
  if (picture == nullptr) return;
  const platform::Rect shown = SlotDCs[slot].picture.Offset(m.Rect.left, m.Rect.top).Intersect(m.Rect);
  const platform::Rect part = shown.Intersect(area);
  if (part.IsEmpty()) return;
  target.Blit(part.left, part.top, part.Width(), part.Height(), *picture, part.left - m.Rect.left,
              part.top - m.Rect.top);
}

void TScrnWindow::RedrawRect(const platform::Rect& rect, bool draw) {
  const int top = TopMatrixLevel();
  for (int level = 0; level <= top; ++level) {
    for (int i = 0; i < kMatrixSlots; ++i) {
      const CadrArrayStruct& m = Session->Matrices[i];
      if (m.Level != level || !StrictOverlap(rect, m.Rect)) continue;
      if (draw) CopySlotPart(i, rect, *BackBuffer);
    }
  }
  DrawIEPanels(*BackBuffer, rect);
  InvalidateRect(Normalised(rect.Offset(PictureOrigin.x, PictureOrigin.y)), true);
}

void TScrnWindow::RepaintOverlays() {
  const platform::Point o = PictureOrigin;
  auto picture_rect = [&](const platform::Window* w, bool applies) {
    return applies && w != nullptr && w->IsCreated() ? w->GetWindowRect().Offset(-o.x, -o.y) : platform::Rect{};
  };
  // The task( box is drawn on the screen at its rectangle of the record.
  const platform::Rect overlays[] = {picture_rect(MessageWindow, MessageShown == 1),
                                     TaskBoxShown == 1 ? Session->TaskBoxRect : platform::Rect{},
                                     picture_rect(Author, AuthorMode())};
  const platform::Rect task_list = Session->TaskListRect;
  for (int i = 0; i < kMatrixSlots; ++i) {
    const CadrArrayStruct& m = Session->Matrices[i];
    if (m.Level == -1) continue;
    for (const platform::Rect& r : overlays)
      if (!r.IsEmpty() && StrictOverlap(r, m.Rect)) RedrawRect(r, true);
    if (!task_list.IsEmpty() && StrictOverlap(task_list, m.Rect)) RedrawRect(task_list, true);
  }
  // The task window paints itself; the screen under it need not be painted.
  if (!task_list.IsEmpty()) ValidateRect(task_list.Offset(o.x, o.y));
}

void TScrnWindow::RedrawMatrix(int slot) {
  if (slot < 0 || slot >= kMatrixSlots) return;
  const CadrArrayStruct& m = Session->Matrices[slot];
  platform::Rect area{m.Rect.left, m.Rect.top, m.Rect.left + SlotDCs[slot].picture.Width(),
                      m.Rect.top + SlotDCs[slot].picture.Height()};
  const int top = TopMatrixLevel();
  if (top < 0) {
    BackBuffer->FillRect({0, 0, kScreenWidth, kScreenHeight}, ColorBlack);
    area = {0, 0, kScreenWidth, kScreenHeight};
  }
  if (Session->ScreenOn == 1) {
    for (int level = std::max(m.Level, 0); level <= top; ++level) {
      for (int i = 0; i < kMatrixSlots; ++i) {
        const CadrArrayStruct& s = Session->Matrices[i];
        if (s.Level == level && StrictOverlap(area, s.Rect)) CopySlotPart(i, area, *BackBuffer);
      }
    }
  }
  InvalidateRect(area.Offset(PictureOrigin.x, PictureOrigin.y), true);
}

void TScrnWindow::ComposeMatrices(platform::DeviceContext& target) {
  for (int level = 0;; ++level) {
    bool found = false;
    for (int i = 0; i < kMatrixSlots; ++i) {
      if (Session->Matrices[i].Level != level) continue;
      found = true;
      CopySlotPart(i, Session->Matrices[i].Rect, target);
    }
    if (!found) return;
  }
}

void TScrnWindow::RedrawAll() {
  ComposeMatrices(*BackBuffer);
  DrawIEPanels(*BackBuffer, {0, 0, kScreenWidth, kScreenHeight});
  InvalidateRect(GetClientRect(), true);
  UpdateWindow();
}

void TScrnWindow::SortInts(int* list, int count, bool ascending) {
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (ascending ? list[j] < list[i] : list[j] > list[i]) std::swap(list[i], list[j]);
}

void TScrnWindow::RenumberLevels() {
  int levels[kMatrixSlots];
  int count = 0;
  for (const CadrArrayStruct& m : Session->Matrices)
    if (m.Level >= 0) levels[count++] = m.Level;
  SortInts(levels, count, true);
  for (CadrArrayStruct& m : Session->Matrices) {
    if (m.Level < 0) continue;
    for (int k = 0; k < count; ++k) {
      if (levels[k] == m.Level) {
        m.Level = k;
        break;
      }
    }
  }
}

bool TScrnWindow::RestoreSlotPictures() {
  // Level order: slot i holds level i, the used slots first.
  for (int level = 0; level < kMatrixSlots; ++level) {
    for (int i = 0; i < kMatrixSlots; ++i) {
      if (Session->Matrices[i].Level != level || i == level) continue;
      std::swap(Session->Matrices[i], Session->Matrices[level]);
      std::swap(SlotDCs[i], SlotDCs[level]);
      break;
    }
  }
  for (int i = 0; i < kMatrixSlots && Session->Matrices[i].Level != -1; ++i) {
    CadrArrayStruct& m = Session->Matrices[i];
    std::string file(m.File.view());
    if (!file.empty() && file[0] == '_') file.erase(0, 1);
    bool unreadable = false;
    SlotDCs[i].dc = ReadPicture(file, &unreadable);
    if (!SlotDCs[i].dc) return false;
    // The rectangle is the picture's (a button overlay shows its upper half),
    // or one cell of it for the cell display of the list that waits, which
    // fills its slot again when it is rebuilt.
    const bool button = m.Name.view() == "+butto+";
    const bool whole = m.Rect.Width() == LoadedWidth &&
                       (m.Rect.Height() == LoadedHeight || (button && m.Rect.Height() == LoadedHeight / 2));
    const bool cell = !whole && Session->InputState == 2 && m.Name.view() == "+++++++" &&
                      m.Rect.Width() <= LoadedWidth && m.Rect.Height() <= LoadedHeight;
    if (!whole && !cell) {
      RefuseDamagedRecord("matrix rectangle");
      return false;
    }
    SlotDCs[i].picture = {0, 0, m.Rect.Width(), m.Rect.Height()};
    if (cell) {
      SlotDCs[i].dc = CreateScreenBitmap(m.Rect.Width(), m.Rect.Height());
      continue;
    }
    // Dimmed before it is drawn, so that the screen shows the dimmed caption.
    if (m.Dimmed == 1) DimCaption(i);
    else if (TestCaption(i, ColorNavy)) ActiveSlot = i;
    BackBuffer->Blit(m.Rect.left, m.Rect.top, m.Rect.Width(), m.Rect.Height(), *SlotDCs[i].dc, 0, 0);
  }
  return true;
}
