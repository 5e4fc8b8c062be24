// list(: the statement, the description in list.sit and the construction of
// the list's pictures and windows when the element timer applies it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/display_colors.h"
#include "common/string_helpers.h"
#include "controls/picture_window.h"
#include "controls/scroll_window.h"
#include "engine/elements/description_limits.h"
#include "engine/elements/list_struct.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"

using namespace platform::text::literals;

namespace {

constexpr uint32_t kHighlightBgr = 0x800000;  // navy as the course tools give it

// The description's "none" for a picture name.
bool IsNone(std::string_view field) { return field == "NON"; }

// A neighbour field (1-based, 0 none) as an item index; anything that names no
// item of the list is none.
int Neighbour(int field, int count) { return field >= 1 && field <= count ? field - 1 : -1; }

}  // namespace

uint32_t ContrastColor(uint32_t c) {
  auto part = [](uint32_t v) -> uint32_t { return (v & 0xFF) <= 2 ? 0xFF : 0; };
  return part(c >> 16) << 16 | part(c >> 8) << 8 | part(c);
}

bool TScrnWindow::ListCmd() {
  SaveFile& s = *Session;
  if (Statement[5] == '^') return ListMenuCmd();  // a picture list menu
  ArgPos = 5;
  std::string name = StrArg(",");
  s.InputName = name + ":\n";
  s.InputX = IntArg(",");
  s.InputY = IntArg(",");
  List = std::make_unique<ListStruct>();
  List->Current = IntArg(")");
  s.ListSelection = static_cast<int16_t>(List->Current);
  PendingElements |= 0x02;
  ArmTimer(64, 1);
  InputBlocked = 1;
  return false;
}

bool TScrnWindow::LoadList(const char* label) {
  SaveFile& s = *Session;
  // A resumed run rebuilds the list with the current item it was saved with.
  const bool resumed = !List;
  if (resumed) {
    List = std::make_unique<ListStruct>();
    List->Current = s.ListSelection;
  }
  ListStruct& l = *List;
  DragSlot = -1;
  char key[32] = {};
  std::strncpy(key, label, sizeof key - 1);
  SitPos = FindSitSection("list", key);
  std::strncpy(LineBuffer, ReadSitLine(ToolText.get(), SitPos), sizeof LineBuffer - 1);
  UnscrambleCurLine();
  auto field = [this](int n) { return std::string(DescField(n, LineBuffer)); };
  l.HighlightName = field(0);
  std::string body = field(1);
  l.BodyName = IsNone(body) ? "" : body;
  // A list larger than the screen allocates bodies for what can never show.
  l.Rect = {0, 0, description_limits::ScreenWidth(Atoi(field(2).c_str())),
            description_limits::ScreenHeight(Atoi(field(3).c_str()))};
  l.LineHeight = Atoi(field(5).c_str());
  l.OwnWindow = Atoi(field(7).c_str()) != 0 ? 1 : 0;
  l.Count = std::clamp(Atoi(field(8).c_str()), 0, kListItems);
  std::string cell = field(9);
  const bool has_cell = !IsNone(cell) && !cell.empty();
  l.CellPicture = has_cell ? cell + std::string(PictureExt.view()) : "";
  l.MultiSelect = 0;
  l.EndOnChoice = 0;
  if (has_cell) {
    const int x = description_limits::ScreenX(Atoi(field(10).c_str())) + PictureOrigin.x;
    const int y = description_limits::ScreenY(Atoi(field(11).c_str())) + PictureOrigin.y;
    l.CellRect = {x, y, x + description_limits::ScreenWidth(Atoi(field(12).c_str())),
                  y + description_limits::ScreenHeight(Atoi(field(13).c_str()))};
    if (MoreFields) l.EndOnChoice = Atoi(field(14).c_str()) != 0 ? 1 : 0;
  } else {
    l.MultiSelect = Atoi(field(10).c_str());
    // Field 11 of a single-selection list is read by the course tools and used
    // by nothing; only the multiple-selection layout goes on.
    if (l.MultiSelect) {
      l.LassoArea = {Atoi(field(12).c_str()) + PictureOrigin.x, Atoi(field(13).c_str()) + PictureOrigin.y,
                     Atoi(field(14).c_str()) + PictureOrigin.x, Atoi(field(15).c_str()) + PictureOrigin.y};
      l.Completion = field(16);
      if (MoreFields) l.EndOnChoice = Atoi(field(17).c_str()) != 0 ? 1 : 0;
    }
  }
  if (has_cell) l.CellDC = LoadMatrixFile(l.CellPicture.view());
  for (int i = 0; i < l.Count; ++i) {
    auto item = std::make_unique<OnePunct>();
    std::strncpy(LineBuffer, ReadSitLine(ToolText.get(), SitPos), sizeof LineBuffer - 1);
    UnscrambleCurLine();
    std::string text = field(0);
    item->Text = SubstVars(text.c_str());
    item->Rect = {Atoi(field(1).c_str()), Atoi(field(2).c_str()), Atoi(field(3).c_str()), Atoi(field(4).c_str())};
    item->Right = Neighbour(Atoi(field(5).c_str()), l.Count);
    item->Left = Neighbour(Atoi(field(6).c_str()), l.Count);
    item->Up = Neighbour(Atoi(field(7).c_str()), l.Count);
    item->Down = Neighbour(Atoi(field(8).c_str()), l.Count);
    item->Cell = has_cell ? std::max(Atoi(field(9).c_str()), 0) : 0;
    item->Selected = 0;
    l.Items[static_cast<size_t>(i)] = std::move(item);
  }
  if (l.Current >= l.Count) l.Current = -1;
  if (has_cell) {
    // A resumed run takes back the cell display it was saved with, at its level.
    int slot = resumed ? SavedCellSlot() : -1;
    const bool kept = slot >= 0;
    if (!kept) slot = FirstFreeSlot();
    if (slot < 0) ScriptError("Нет свободной матрицы"_cp1251);
    l.CellSlot = slot;
    CadrArrayStruct& m = s.Matrices[slot];
    m.Rect = l.CellRect;
    SlotDCs[slot].dc = CreateScreenBitmap(l.CellRect.Width(), l.CellRect.Height());
    SlotDCs[slot].picture = {0, 0, l.CellRect.Width(), l.CellRect.Height()};
    if (l.Current >= 0 && l.Item(l.Current).Cell > 0) CopyListCell(l.Item(l.Current).Cell, *SlotDCs[slot].dc, 0, 0);
    BackBuffer->Blit(m.Rect.left, m.Rect.top, m.Rect.Width(), m.Rect.Height(), *SlotDCs[slot].dc, 0, 0);
    InvalidateRect(m.Rect.Offset(PictureOrigin.x, PictureOrigin.y), false);
    if (!kept) {
      m.Name = "+++++++";
      m.File = "_" + std::string(l.CellPicture.view());
      m.Level = 40;
      RenumberLevels();
    }
  }
  Lassoing = 0;
  ListWindow = nullptr;
  ThumbPos = 0;
  // The place of the statement and the course's picture extension.
  const int left = s.InputX + PictureOrigin.x;
  const int top = s.InputY + PictureOrigin.y;
  l.Rect = l.Rect.Offset(left, top);
  l.HighlightName.Append(PictureExt.view());
  if (!l.BodyName.empty()) l.BodyName.Append(PictureExt.view());
  return true;
}

// The slot of a saved record that shows this list's cell: its name, its file
// and its one cell's rectangle; -1 when the record has none.
int TScrnWindow::SavedCellSlot() const {
  const ListStruct& l = *List;
  const std::string file = "_" + std::string(l.CellPicture.view());
  for (int i = 0; i < kMatrixSlots; ++i) {
    const CadrArrayStruct& m = Session->Matrices[i];
    if (m.Level != -1 && m.Name == "+++++++" && m.File.view() == file && m.Rect == l.CellRect) return i;
  }
  return -1;
}

void TScrnWindow::CopyListCell(int cell, platform::DeviceContext& target, int x, int y) {
  const ListStruct& l = *List;
  if (cell <= 0 || !l.CellDC) return;
  const int w = l.CellRect.Width(), h = l.CellRect.Height();
  target.Blit(x, y, w, h, *l.CellDC, (cell - 1) % 5 * w, (cell - 1) / 5 * h);
}

// The list window (and with its own window the scroll bar beside it), shared
// by both kinds of list.
void TScrnWindow::CreateListWindow() {
  ListStruct& l = *List;
  ListWindow = new TMatrWind(this, *l.ListDC, l.Rect.left, l.Rect.top, l.Rect.right, l.Rect.bottom);
  ListWindow->Create();
  if (!l.OwnWindow) return;
  l.Rect.right += TScrollWind::kWidth;
  ListScrollBar = new TScrollWind(this, *this, l.Rect.right - TScrollWind::kWidth, l.Rect.top, l.Rect.right,
                                  l.Rect.bottom, l.Content.Height());
  ListScrollBar->Create();
  ListWindow->SetWindowPos(platform::ZOrder::NoChange, l.Rect,
                           platform::position::kNoRedraw | platform::position::kNoActivate);
}

void TScrnWindow::CreateSelectionWindow(const platform::Rect& r) {
  ListStruct& l = *List;
  platform::Window* parent = l.OwnWindow && ListWindow ? static_cast<platform::Window*>(ListWindow) : this;
  SelWindow = new TMatrWind(parent, *HighlightDC, r.left, r.top, r.right, r.bottom);
  SelWindow->Create();
  if (l.Current < 0) SelWindow->Show(platform::ShowCommand::Hide);
}

int TScrnWindow::ListWidth() const {
  return List->Rect.Width() - (List->OwnWindow && ListScrollBar ? TScrollWind::kWidth : 0);
}

void TScrnWindow::CreateListWindows() {
  ListStruct& l = *List;
  const int width = l.Rect.Width();
  l.ListDC = CreateScreenBitmap(1, 1);
  MakeFont(*l.ListDC, "MS Sans Serif", 8, false, false, false);
  std::shared_ptr<const platform::Font> font = l.ListDC->CurrentFont();
  const int h = std::max(platform::text::GetTextMetrics(*l.ListDC).height, 1);
  // A body shorter than its window is white down to the window's bottom.
  const int full = l.OwnWindow ? std::max(h * l.Count, l.Rect.Height()) : l.Rect.Height();
  l.Content = {0, 0, width, full};
  l.ListDC = CreateScreenBitmap(width, full);
  l.ListDC->FillRect(l.Content, ColorWhite);
  l.ListDC->SelectFont(font);
  l.ListDC->SetTextColor(ColorBlack);
  l.ListDC->SetBackgroundColor(ColorWhite);
  for (int i = 0; i < l.Count; ++i) {
    platform::text::TextOut(*l.ListDC, 1, i * h, l.Item(i).Text.view());
    l.Item(i).Rect = {0, i * h, width, (i + 1) * h};
  }
  CreateListWindow();
  const uint32_t navy = platform::ColorFromBgr(kHighlightBgr);
  HighlightDC = CreateScreenBitmap(l.Content.Width(), l.Content.Height());
  HighlightDC->FillRect(l.Content, navy);
  HighlightDC->SelectFont(font);
  HighlightDC->SetTextColor(ColorWhite);
  HighlightDC->SetBackgroundColor(navy);
  for (int i = 0; i < l.Count; ++i) {
    platform::text::TextOut(*HighlightDC, 1, i * h, l.Item(i).Text.view());
    DrawDottedFrame(*HighlightDC, l.Item(i).Rect);
  }
  if (!l.OwnWindow)
    for (int i = 0; i < l.Count; ++i) l.Item(i).Rect = l.Item(i).Rect.Offset(l.Rect.left, l.Rect.top);
  ListView = {0, 0, width, l.Rect.Height()};
  CreateSelectionWindow(l.Count > 0 ? l.Item(0).Rect : platform::Rect{});
  ThumbPos = 0;
  UnselectListItem(0);
  ListSelect(l.Current);
  Session->InputState = 2;
  SetFocus();
}

void TScrnWindow::CreatePictureList() {
  ListStruct& l = *List;
  if (!l.BodyName.empty()) {
    l.ListDC = LoadMatrixFile(l.BodyName.view());
  } else {
    l.ListDC = CreateScreenBitmap(l.Rect.Width(), l.Rect.Height());
    l.ListDC->Blit(0, 0, l.Rect.Width(), l.Rect.Height(), *BackBuffer, l.Rect.left, l.Rect.top);
  }
  // The selection window shows one item at a time: one larger than the
  // screen would allocate a window for what can never show.
  int w = 0, h = 0;
  for (int i = 0; i < l.Count; ++i) {
    const platform::Rect& r = l.Item(i).Rect;
    w = std::max(w, description_limits::WidthBetween(r.left, r.right));
    h = std::max(h, description_limits::HeightBetween(r.top, r.bottom));
  }
  HighlightDC = LoadMatrixFile(l.HighlightName.view());
  l.Content = {0, 0, HighlightDC->Width(), HighlightDC->Height()};
  const int height = l.Rect.Height();
  if (l.OwnWindow) CreateListWindow();
  ListView = {0, 0, l.Rect.Width() - (l.OwnWindow ? TScrollWind::kWidth : 0), height};
  CreateSelectionWindow(l.OwnWindow ? platform::Rect{0, 0, w, h}
                                    : platform::Rect{l.Rect.left, l.Rect.top, l.Rect.left + w, l.Rect.top + h});
  for (int i = 0; i < l.Count; ++i) {
    OnePunct& item = l.Item(i);
    if (!l.OwnWindow) item.Rect = item.Rect.Offset(l.Rect.left, l.Rect.top);
    item.Selected = 0;
  }
  ThumbPos = 0;
  UnselectListItem(0);
  ListSelect(l.Current);
  Session->InputState = 2;
  SetFocus();
}

void TScrnWindow::DrawDottedFrame(platform::DeviceContext& dc, const platform::Rect& r) {
  // Only the dots in the clip are visited: a lasso may reach far past the
  // screen. Dots lie every second pixel from the frame's corner.
  const platform::Rect clip = dc.ClipRect();
  const auto flip = [&dc, &clip](int64_t x, int64_t y) {
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return;
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    dc.SetPixel(px, py, ContrastColor(dc.GetPixel(px, py)));
  };
  const auto first_dot = [](int64_t start, int64_t from) {
    return from <= start ? start : start + (from - start + 1) / 2 * 2;
  };
  const int64_t left = r.left, top = r.top, right = r.right, bottom = r.bottom;
  for (int64_t x = first_dot(left, clip.left); x < std::min<int64_t>(right, clip.right); x += 2) {
    flip(x, top);
    flip(x, bottom - 1);
  }
  for (int64_t y = first_dot(top + 2, clip.top); y <= std::min<int64_t>(bottom - 2, clip.bottom); y += 2) {
    flip(left, y);
    flip(right - 1, y);
  }
}
