/*
 * Lists either the matrix slots or the text areas in use, and outlines the selected entry on the
 * training screen. The lists are filled once in SetupWindow from the session record; a selection
 * is later turned back from its line number into a slot or area index, so filling and selecting
 * must follow the same order. Selected holds that index, and its meaning depends on MatrixMode.
 * The outline is drawn straight into the screen's back buffer, so the old rectangle is redrawn
 * before a new one is drawn and again on closing.
 */
#include "engine/author/matr_dialog.h"

#include <string>

#include "common/display_colors.h"
#include "engine/author/author_panel.h"
#include "engine/screen/scrn_window.h"
#include "platform/input/cursor.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

std::string RectText(const platform::Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Text no longer than n gives an empty string, where the plain unsigned subtraction would wrap.
std::string WithoutLast(std::string_view text, size_t n) {
  return std::string(text.substr(0, text.size() > n ? text.size() - n : 0));
}

// The first slot of the level, -1 when no slot has it.
int SlotWithLevel(const SaveFile& s, int level) {
  for (int i = 0; i < kMatrixSlots; ++i)
    if (s.Matrices[static_cast<size_t>(i)].Level == level) return i;
  return -1;
}

std::string_view FromSecond(std::string_view text) { return text.empty() ? text : text.substr(1); }

}  // namespace

const platform::ResponseTable TMatr::Responses{
    &platform::TDialog::Responses,
    {
        platform::OnCommand<&TMatr::CmClose>(1),
        platform::OnNotify<&TMatr::LbnSelChange>(101, platform::notify::kSelChange),
    }};

TMatr::TMatr(TAuthor* parent, bool matrix_mode)
    : TDialog(parent, 5), MatrixMode(matrix_mode ? 1 : 0), Screen(parent->Screen) {
  List = new platform::TListBox(this, 101);
  Mode = new platform::TStatic(this, 102);
}

void TMatr::SetupWindow() {
  TDialog::SetupWindow();
  Mode->SetText(Screen->Session->ScreenOn == 1 ? "Режим: screen(on)"_cp1251 : "Режим: screen(off)"_cp1251);
  if (MatrixMode) FillMatrixList();
  else FillTextList();
}

platform::Rect TMatr::AreaOnScreen(int area) const {
  const SaveFile& s = *Screen->Session;
  const SaveTextArea& a = s.TextAreas[static_cast<size_t>(area)];
  // The area's Slot field holds a level, which must be turned into a slot index first. With no
  // valid slot the rectangle is returned unmoved. With the matrix corner at (100, 50), an area
  // (10, 20, 110, 60) becomes (110, 70, 210, 110).
  const int slot = Screen->SlotOfLevel(a.Slot);
  if (slot < 0 || slot >= kMatrixSlots) return a.Rect;
  const platform::Rect& m = s.Matrices[static_cast<size_t>(slot)].Rect;
  return a.Rect.Offset(m.left, m.top);
}

void TMatr::FillTextList() {
  const SaveFile& s = *Screen->Session;
  for (size_t i = 0; i < s.TextAreas.size(); ++i) {
    const SaveTextArea& a = s.TextAreas[i];
    if (a.Free != 0) continue;
    // The name without the ":\n" of its label.
    List->AddString(WithoutLast(a.Name.view(), 2) + "; область "_cp1251 + RectText(AreaOnScreen(static_cast<int>(i))) +
                    "; на матрице №"_cp1251 + std::to_string(a.Slot) + ".");
  }
}

void TMatr::FillMatrixList() {
  const SaveFile& s = *Screen->Session;
  for (int level = 0;; ++level) {
    const int slot = SlotWithLevel(s, level);
    // Levels are listed from 0 up to the first one that no slot has, so line n is level n and
    // OutlineMatrix can search by line number.
    if (slot < 0) break;
    const CadrArrayStruct& m = s.Matrices[static_cast<size_t>(slot)];
    std::string line = std::to_string(level) + ". ";
    // Two reserved names mark button and plain matrix entries, whose File is shown without its
    // first character. Any other name is shown as a frame together with its full File.
    if (m.Name.view() == "+butto+") line += "Кнопка "_cp1251 + std::string(FromSecond(m.File.view()));
    else if (m.Name.view() == "+++++++") line += "Матрица "_cp1251 + std::string(FromSecond(m.File.view()));
    else line += "Кадр "_cp1251 + std::string(m.Name.view()) + "; матрица "_cp1251 + std::string(m.File.view());
    // The last four characters of the whole line are cut, whatever they are: "0. Матрица abcd.efg"
    // becomes "0. Матрица abcd".
    List->AddString(WithoutLast(line, 4) + "; область "_cp1251 + RectText(m.Rect) + ".");
  }
}

void TMatr::LbnSelChange() {
  platform::SetCursorShape(platform::CursorShape::Wait);
  if (MatrixMode) OutlineMatrix();
  else OutlineTextArea();
  platform::SetCursorShape(platform::CursorShape::Arrow);
}

platform::Rect TMatr::SelectedRect() const {
  if (Selected < 0) return {};
  if (MatrixMode) return Selected < kMatrixSlots ? Screen->Session->Matrices[static_cast<size_t>(Selected)].Rect
                                                 : platform::Rect{};
  return AreaOnScreen(Selected);
}

void TMatr::Outline(const platform::Rect& rect) {
  platform::DeviceContext& dc = *Screen->BackBuffer;
  // A frame three pixels wide just inside the rectangle.
  for (int inset = 0; inset < 3; ++inset)
    dc.FrameRect({rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset}, ColorRed);
  Screen->InvalidateRect(rect, false);
}

void TMatr::OutlineMatrix() {
  // The old outline has to be removed before Selected changes, because SelectedRect works from it.
  if (Selected >= 0) {
    Screen->RedrawRect(SelectedRect(), true);
    Screen->UpdateWindow();
  }
  const int line = List->GetSelIndex();
  // Line n stands for level n.
  Selected = line >= 0 ? SlotWithLevel(*Screen->Session, line) : -1;
  if (Selected >= 0) Outline(SelectedRect());
}

void TMatr::OutlineTextArea() {
  if (Selected >= 0) {
    Screen->RedrawRect(SelectedRect(), true);
    Screen->UpdateWindow();
  }
  // Line n stands for the (n + 1)-th text area in use.
  const int line = List->GetSelIndex();
  Selected = -1;
  const SaveFile& s = *Screen->Session;
  for (int i = 0, used = 0; line >= 0 && i < static_cast<int>(s.TextAreas.size()); ++i)
    if (s.TextAreas[static_cast<size_t>(i)].Free == 0 && used++ == line) {
      Selected = i;
      break;
    }
  if (Selected >= 0) Outline(SelectedRect());
}

void TMatr::CmClose() {
  const platform::Rect outlined = SelectedRect();
  // RunMatr holds the dialog as a local object, so its members can still be read once the window
  // is closed.
  CloseWindow(1);
  if (Selected >= 0) Screen->RedrawRect(outlined, true);
  Screen->Invalidate(true);
}
