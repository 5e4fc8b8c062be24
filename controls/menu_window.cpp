/*
 * Shows one level of a simulated menu as a window, with a plain and a highlighted picture of the
 * whole level. BuildMenu is the entry: on a node's first opening it draws both pictures, from the
 * item texts for a drop-down or from what the screen already shows for a bar, and stores them in
 * the node; later openings copy them back. The layout also writes the item rectangles and the
 * level's rectangle into the node tree. Node, IsBar and the requested corner must be set before
 * the call.
 */
#include "controls/menu_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/display_colors.h"
#include "common/draw_helpers.h"
#include "platform/graphics/color.h"
#include "platform/system/mul_div.h"
#include "platform/text/text_out.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kIconCell = 23;  // width of one cell of the icon strip

// At least 1 x 1, and with a transparent text background, since greyed texts and hot keys are
// drawn over letters already there.
std::unique_ptr<platform::DeviceContext> NewPicture(int w, int h, uint32_t fill) {
  auto dc = std::make_unique<platform::DeviceContext>(std::max(w, 1), std::max(h, 1), fill);
  dc->SetBackgroundMode(platform::BackgroundMode::Transparent);
  return dc;
}

// A w x h picture filled with fill and covered with the top-left of src.
std::unique_ptr<platform::DeviceContext> CopyOf(const platform::DeviceContext& src, int w, int h, uint32_t fill = 0) {
  auto dc = NewPicture(w, h, fill);
  dc->Blit(0, 0, w, h, src, 0, 0);
  return dc;
}

void Column(platform::DeviceContext& dc, int x, int from, int to, uint32_t c) {
  for (int y = from; y <= to; ++y) dc.SetPixel(x, y, c);
}

// The submenu mark: a small triangle pointing right.
void Triangle(platform::DeviceContext& dc, int x, int ya, uint32_t c) {
  // Columns of five, three and one pixels, all centred on row ya + 2.
  Column(dc, x, ya, ya + 4, c);
  Column(dc, x + 1, ya + 1, ya + 3, c);
  dc.SetPixel(x + 2, ya + 2, c);
}

void Poly(platform::DeviceContext& dc, uint32_t c, std::initializer_list<platform::Point> points) {
  dc.SetPen(c);
  dc.Polyline(std::vector<platform::Point>(points));
}

void Text(platform::DeviceContext& dc, int x, int y, uint32_t c, std::string_view text) {
  dc.SetTextColor(c);
  platform::text::TextOut(dc, x, y, text);
}

}  // namespace

uint32_t MenuColour(uint32_t bgr) { return platform::ColorFromBgr(bgr); }

const platform::ResponseTable TBitmapMenu::Responses{&platform::TWindow::Responses,
                                                     {
                                                         platform::On<&TBitmapMenu::EvTimer>(platform::MessageId::Timer),
                                                     }};

TBitmapMenu::TBitmapMenu(platform::Window* parent, ScreenHost& host)
    : platform::TWindow(parent, "Velan"), host_(host) {
  attributes.style = platform::style::kChild | platform::style::kDisabled;
  attributes.x = 0;
  attributes.y = 0;
  attributes.width = 1;
  attributes.height = 1;
}

void TBitmapMenu::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.icon = 0;
  wc.background = platform::Background::None;
}

void TBitmapMenu::EvTimer(int) {}

void TBitmapMenu::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  if (!ShownDC) return;
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *ShownDC, rect.left, rect.top);
}

void TBitmapMenu::PlaceWindow(const platform::Rect& r) {
  MoveWindow(r, true);
}

// The looks stored in the node stay, so BuildMenu can open the level again without drawing it.
void TBitmapMenu::DropLevel() {
  Show(platform::ShowCommand::Hide);
  ShownDC.reset();
  HighlightedDC.reset();
  PlainDC.reset();
}

bool TBitmapMenu::BuildMenu(const MenuBitmapStruct& menu, int level, const platform::DeviceContext* strip) {
  menu_ = &menu;
  strip_ = strip;
  LevelIndex = level;
  SelectedItem = -1;
  ItemHeight = 0;
  PadSpaces = 7;
  SubMenuBitmapStruct& node = *Node;
  // LooksReady also protects the texts: LayoutDropDown appends the padding to the items' own Text,
  // and a second run would lengthen them again.
  if (node.LooksReady == 0) {
    // For a bar this only makes the font and sets ItemHeight, which LayoutBar needs.
    LayoutDropDown();
    if (IsBar == 0) {
      DrawDropDownHighlight();
      DrawHotKeys();
    } else {
      LayoutBar();
      DrawBarHighlight();
    }
    font_.reset();
    node.NormalLook = CopyOf(*ShownDC, Width, Height, MenuColour(menu.MenuBack));
    node.HighlightLook = CopyOf(*HighlightedDC, Width, Height, MenuColour(menu.HighlightBack));
    node.LooksReady = 1;
  } else {
    Width = node.LevelRect.Width();
    Height = node.LevelRect.Height();
    ShownDC = CopyOf(*node.NormalLook, Width, Height);
    const bool office_drop_down = IsBar == 0 && menu.Style != -1;
    if (office_drop_down) {
      // Placed again from the requested corner: a popup menu opens at each
      // new click, not where its looks were first drawn.
      MakeFont();
      // Only ItemHeight was wanted: it was set to 0 above, and PlaceDropDown needs it to lift a
      // submenu.
      font_.reset();
      PlaceDropDown();
    }
    HighlightedDC = office_drop_down ? CopyOf(*node.HighlightLook, Width - 3, Height - 3)
                                     : CopyOf(*node.HighlightLook, Width, Height);
  }
  PlainDC = CopyOf(*ShownDC, Width, Height);
  PlaceWindow(node.LevelRect);
  // Each level lies above the one it hangs from, as the levels are drawn one
  // after the other over the screen.
  BringToTop();
  Show(platform::ShowCommand::ShowNoActivate);
  Invalidate(false);
  return true;
}

void TBitmapMenu::MakeFont() {
  const MenuBitmapStruct& m = *menu_;
  platform::FontSpec spec;
  spec.face = m.FontName.c_str();
  // A negative height asks for the height of the letters rather than of the whole cell, as points
  // * dpi / 72: 9 points at 96 dpi would give -12.
  spec.height = -platform::MulDiv(ScaledPointSize(m.FontSize, host_.TextHeight()), platform::kScreenDpi, 72);
  spec.weight = 400;
  font_ = platform::Font::Create(spec);
  if (!font_) font_ = platform::Font::DefaultScreenFont();
  TextCell = platform::text::TextExtent(*font_, "F").cy;
  // A sixth is added as spacing: a cell of 16 gives 18, which Style 1 raises to 21.
  ItemHeight = TextCell * 7 / 6;
  if (m.Style == 1) ItemHeight = std::max(ItemHeight, 21);
}

void TBitmapMenu::LayoutDropDown() {
  const MenuBitmapStruct& m = *menu_;
  MakeFont();
  if (IsBar) return;

  SubMenuBitmapStruct& node = *Node;
  const std::string pad(static_cast<size_t>(PadSpaces), ' ');
  int widest = 0;
  int height = 0;
  for (int i = 0; i < node.ChildCount; ++i) {
    SubMenuBitmapStruct& item = *node.Child(i);
    if (item.IsSeparator()) {
      height += ItemHeight - ItemHeight / 2;
      continue;
    }
    // The padding counts in the width and keeps the right end free for the submenu mark, drawn 11
    // pixels from the edge.
    item.Text.Append(pad);
    widest = std::max(widest, platform::text::TextExtent(*font_, item.Text.view()).cx);
    height += ItemHeight;
  }
  Width = widest + 28;
  Height = height + 6;
  ShownDC = NewPicture(Width, Height, MenuColour(m.MenuBack));
  ShownDC->SelectFont(font_);
  platform::DeviceContext& dc = *ShownDC;
  // k counts the separators passed so far; together with i it gives a row's place, as separators
  // are lower than items.
  int k = 0;
  for (int i = 0; i < node.ChildCount; ++i) {
    const SubMenuBitmapStruct& item = *node.Child(i);
    const int top = ItemTop(i, k);
    const int y = TextY(i, k);
    if (item.IsSeparator()) {
      dc.FillRect({0, top + 7, Width, top + 8}, ColorGray);
      dc.FillRect({0, top + 8, Width, top + 9}, ColorWhite);
      ++k;
      continue;
    }
    if (item.Enabled == 0) {
      // A white copy one pixel right and down, under the grey text, makes it look engraved.
      Text(dc, 29, y + 1, ColorWhite, item.Text.view());
      Text(dc, 28, y, MenuColour(m.GreyedText), item.Text.view());
    } else {
      Text(dc, 28, y, MenuColour(m.TextColour), item.Text.view());
    }
    if (m.Style == 1 && item.Icon >= 1) DrawItemIcon(dc, item.Icon, y, false);
    if (item.ChildCount > 0) Triangle(dc, Width - 11, y + ItemHeight / 2 - 2, ColorBlack);
  }
  Poly(dc, ColorWhite, {{1, Height - 1}, {1, 1}, {Width - 1, 1}});
  // Black follows white because the white line runs into the bottom row and the right column,
  // which belong to the black edge.
  Poly(dc, ColorBlack, {{0, Height - 1}, {Width - 1, Height - 1}, {Width - 1, 0}});
  Poly(dc, ColorGray, {{1, Height - 2}, {Width - 2, Height - 2}, {Width - 2, 1}});

  PlaceDropDown();
}

// The level at (LevelX, LevelY), kept on the screen.
void TBitmapMenu::PlaceDropDown() {
  platform::Rect r{LevelX, LevelY, LevelX + Width, LevelY + Height};
  const bool top_level = LevelIndex == 0;
  // Too far right, the level flips to the left. A top level then ends at LevelX; a submenu
  // overlaps its parent by 6 pixels: a parent at 600 and Width 150 give 456 to 606.
  if (r.right > kScreenWidth) {
    r.left = top_level ? LevelX - Width : ParentRect.left + 6 - Width;
    r.right = r.left + Width;
  }
  // With no room on the left either, a top level starts at 0 and a submenu at its parent's width
  // less 6.
  if (r.left < 0) {
    r.right = top_level ? Width : Width + ParentRect.Width() - 6;
    r.left = r.right - Width;
  }
  if (r.bottom > kScreenHeight) {
    r.bottom = top_level ? LevelY : LevelY + ItemHeight + 6;
    r.top = r.bottom - Height;
  }
  // Tested last, so a level taller than the screen keeps its first items and loses its end.
  if (r.top < 0) {
    r.top = 0;
    r.bottom = Height;
  }
  Node->LevelRect = r;
  PlaceWindow(r);
}

void TBitmapMenu::DrawDropDownHighlight() {
  const MenuBitmapStruct& m = *menu_;
  SubMenuBitmapStruct& node = *Node;
  HighlightedDC = NewPicture(Width - 3, Height - 2, MenuColour(m.HighlightBack));
  HighlightedDC->SelectFont(font_);
  platform::DeviceContext& dc = *HighlightedDC;
  const int lower = m.Style == 1 ? 1 : 0;
  int k = 0;
  for (int i = 0; i < node.ChildCount; ++i) {
    SubMenuBitmapStruct& item = *node.Child(i);
    const int top = ItemTop(i, k);
    const int y = TextY(i, k);
    if (item.IsSeparator()) {
      // The rectangles are stored in the node and serve later openings too. With ItemHeight 20 and
      // lower 0, a separator at i = 2, k = 0 ends at 40 + 10 + 3 = 53, and the item after it (i =
      // 3, k = 1) at 80 - 10 + 3 = 73, a full row further.
      item.ItemRect = {3, top + 3 + lower, Width - 3, ItemHeight * i - (ItemHeight * (k - 1)) / 2 + 3 + lower};
      ++k;
      continue;
    }
    item.ItemRect = {3, top + 3 + lower, Width - 3, ItemHeight * (i + 1) - (ItemHeight * k) / 2 + 3 + lower};
    if (m.Style == 1 && item.Enabled == 0) {
      // In Style 1 a greyed item does not light up: its plain row is copied from ShownDC.
      dc.Blit(3, y - 2, Width - 3, ItemHeight, *ShownDC, 3, y - 2);
      continue;
    }
    Text(dc, 28, y, MenuColour(item.Enabled == 0 ? m.GreyedText : m.HighlightText), item.Text.view());
    if (m.Style == 1 && item.Icon >= 1) DrawItemIcon(dc, item.Icon, y, true);
    if (item.ChildCount > 0) Triangle(dc, Width - 11, y + ItemHeight / 2 - 2, ColorWhite);
  }
}

void TBitmapMenu::DrawHotKeys() {
  const MenuBitmapStruct& m = *menu_;
  const SubMenuBitmapStruct& node = *Node;
  // The hot-key letter is drawn again, underlined, over the same letter. Its x is 28 plus the
  // width of the text before it, measured in the plain font that drew that text.
  platform::FontSpec spec = font_->Spec();
  spec.underline = true;
  std::shared_ptr<const platform::Font> underlined = platform::Font::Create(spec);
  if (!underlined) underlined = font_;
  ShownDC->SelectFont(underlined);
  HighlightedDC->SelectFont(underlined);
  int k = 0;
  for (int i = 0; i < node.ChildCount; ++i) {
    const SubMenuBitmapStruct& item = *node.Child(i);
    if (item.IsSeparator()) {
      ++k;
      continue;
    }
    if (item.HotKey < 0 || static_cast<size_t>(item.HotKey) >= item.Text.size()) continue;
    const std::string_view text = item.Text.view();
    const int x = 28 + platform::text::TextExtent(*font_, text.substr(0, static_cast<size_t>(item.HotKey))).cx;
    const int y = TextY(i, k);
    const std::string_view key = text.substr(static_cast<size_t>(item.HotKey), 1);
    if (item.Enabled == 0) {
      Text(*ShownDC, x + 1, y + 1, ColorWhite, key);
      Text(*ShownDC, x, y, MenuColour(m.GreyedText), key);
      // The Style 1 row was copied from ShownDC before the underline was there, so both of its
      // layers are repeated.
      if (m.Style == 1) {
        Text(*HighlightedDC, x + 1, y + 1, ColorWhite, key);
        Text(*HighlightedDC, x, y, MenuColour(m.GreyedText), key);
      } else {
        Text(*HighlightedDC, x, y, MenuColour(m.GreyedText), key);
      }
    } else {
      Text(*ShownDC, x, y, MenuColour(m.TextColour), key);
      Text(*HighlightedDC, x, y, MenuColour(m.HighlightText), key);
    }
  }
  ShownDC->SelectFont(nullptr);
  HighlightedDC->SelectFont(nullptr);
}

void TBitmapMenu::LayoutBar() {
  const MenuBitmapStruct& m = *menu_;
  SubMenuBitmapStruct& node = *Node;
  platform::DeviceContext strip(kScreenWidth, ItemHeight, ColorLtGray);
  strip.Blit(0, 0, kScreenWidth, ItemHeight, host_.BackBufferDC(), LevelX, LevelY);
  const int rows = ItemHeight * 2 / 3;
  auto empty = [&](int x) {
    for (int y = 0; y < rows; ++y)
      if (strip.GetPixel(x, y) != ColorLtGray) return false;
    return true;
  };
  const int count = std::min(node.ChildCount, kMenuMaxChildren);
  std::vector<platform::Rect> items;
  int x = 0;
  bool first = true;
  while (x < kScreenWidth && static_cast<int>(items.size()) < count) {
    while (x < kScreenWidth && empty(x)) ++x;  // to the next item's first column
    if (x >= kScreenWidth) break;
    platform::Rect item{first ? x + 1 : x, 0, kScreenWidth, ItemHeight - 1};
    first = false;
    int run = 0;
    for (; x < kScreenWidth; ++x) {
      // Gaps of up to four columns stay inside an item; the fifth empty column ends it. Ink at 10
      // to 30 brings run to 5 at x = 35, so right becomes 31, one past the ink.
      run = empty(x) ? run + 1 : 0;
      if (run == 5) {
        item.right = x - 4;
        break;
      }
    }
    items.push_back(item);
  }
  const int n = static_cast<int>(items.size());
  if (n == 1) {
    items[0].left -= 5;
    items[0].right += 5;
  } else if (n > 1) {
    // The gaps are measured before an edge moves, then shared by the neighbours. Items 10 to 30
    // and 50 to 70 have a gap of 20 and become 0 to 40 and 41 to 80, the outer sides taking half
    // of the nearest gap.
    std::vector<int> gaps(static_cast<size_t>(n - 1));
    for (int i = 0; i + 1 < n; ++i) gaps[static_cast<size_t>(i)] = items[static_cast<size_t>(i + 1)].left - items[static_cast<size_t>(i)].right;
    items[0].left -= gaps[0] / 2;
    for (int i = 0; i + 1 < n; ++i) {
      items[static_cast<size_t>(i)].right += gaps[static_cast<size_t>(i)] / 2;
      items[static_cast<size_t>(i + 1)].left = items[static_cast<size_t>(i)].right + 1;
    }
    items[static_cast<size_t>(n - 1)].right += gaps.back() / 2;
  }
  const int left = n > 0 ? items[0].left : 0;
  const int right = n > 0 ? items[static_cast<size_t>(n - 1)].right : 1;
  for (int i = 0; i < count; ++i) {
    SubMenuBitmapStruct& item = *node.Child(i);
    // Children for which no item was found get an empty rectangle; the others are shifted so that
    // the window's left edge is 0.
    item.ItemRect = i < n ? items[static_cast<size_t>(i)].Offset(-left, 0) : platform::Rect{};
  }
  node.LevelRect = {LevelX + left, LevelY, LevelX + right, LevelY + ItemHeight};
  Width = right - left;
  Height = ItemHeight;
  ShownDC = NewPicture(Width, Height, MenuColour(m.MenuBack));
  ShownDC->Blit(0, 0, Width, Height, strip, left, 0);
  PlaceWindow(node.LevelRect);
}

void TBitmapMenu::DrawBarHighlight() {
  const MenuBitmapStruct& m = *menu_;
  const SubMenuBitmapStruct& node = *Node;
  if (m.Style == 1) {
    HighlightedDC = NewPicture(Width, Height, ColorLtGray);
    platform::DeviceContext& dc = *HighlightedDC;
    // Style 1 shows bar items as pressed: the picture moves one pixel right and down, and sunken
    // edges go around each item.
    dc.Blit(1, 1, Width - 1, Height - 1, *ShownDC, 0, 0);
    for (int i = 0; i < node.ChildCount; ++i) {
      const platform::Rect& r = node.Child(i)->ItemRect;
      Poly(dc, ColorGray, {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right - 1, r.top}});
      Poly(dc, ColorWhite, {{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top}});
    }
    return;
  }
  const uint32_t back = MenuColour(m.MenuBack);
  const uint32_t high_back = MenuColour(m.HighlightBack);
  const uint32_t text = MenuColour(m.TextColour);
  const uint32_t high_text = MenuColour(m.HighlightText);
  HighlightedDC = NewPicture(Width, Height, high_back);
  const platform::Surface& from = ShownDC->surface();
  platform::Surface& to = HighlightedDC->surface();
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      // The mask leaves only the colour bits, so that the comparisons hold. Ground pixels are
      // skipped because the fill already has their highlighted colour; white becomes ground as
      // well, and colours other than the text's stay.
      const uint32_t c = from.Pixel(x, y) & platform::kColorMask;
      if (c == back) continue;
      to.SetPixel(x, y, c == ColorWhite ? high_back : c == text ? high_text : c);
    }
  }
}

void TBitmapMenu::DrawItemIcon(platform::DeviceContext& target, int cell, int y, bool highlighted) {
  if (strip_ == nullptr) return;
  const platform::DeviceContext& strip = *strip_;
  const int cx = kIconCell * cell;
  if (highlighted) {
    target.Blit(3, y - 2, 22, ItemHeight, strip, cx, 0);
    return;
  }
  // The mark is the second pixel of the cell's top row: cell 2 starts at 46 and is probed at 47.
  if (strip.GetPixel(cx + 1, 0) == ColorGray) {
    // A checked item: a light checker under the cell's own pixels.
    for (int row = 0; row < ItemHeight; ++row)
      for (int col = 0; col < 22; ++col)
        if ((col + row) % 2 == 0) target.SetPixel(3 + col, y - 2 + row, ColorWhite);
    for (int row = 0; row < ItemHeight; ++row) {
      for (int col = 0; col < 22; ++col) {
        const uint32_t c = strip.GetPixel(cx + col, row);
        if (c != ColorLtGray && c != platform::kInvalidColor) target.SetPixel(3 + col, y - 2 + row, c);
      }
    }
    return;
  }
  // Two columns and one row are left out on the left and top of both source and target, so the
  // icon lies exactly where the highlighted cell puts it.
  target.Blit(5, y - 1, 19, ItemHeight - 2, strip, cx + 2, 1);
}
