// settext(: text blocks of text.sit drawn into the topmost picture under a
// point, with the pixels they cover kept so that they can be taken away again.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/string_helpers.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/scrn_window.h"
#include "platform/graphics/color.h"
#include "platform/text/text_out.h"

namespace {

// The colour of three fields from first on, red first; each taken modulo 256.
uint32_t FieldColour(TScrnWindow& w, int first, const char* line) {
  const int r = Atoi(w.DescField(first, line)), g = Atoi(w.DescField(first + 1, line)),
            b = Atoi(w.DescField(first + 2, line));
  return platform::Rgb(r & 0xFF, g & 0xFF, b & 0xFF);
}

// The lines of a block: from LineStart[k] to LineStart[k + 1], up to the one
// that ends at the end of the text (line 0 always).
template <typename F>
void ForEachLine(const SaveTextArea& t, F f) {
  const std::string_view text = t.Text.view();
  for (size_t k = 0; k + 1 < t.LineStart.size(); ++k) {
    const size_t from = std::min<size_t>(t.LineStart[k], text.size());
    const size_t to = std::clamp<size_t>(t.LineStart[k + 1], from, text.size());
    f(static_cast<int>(k), text.substr(from, to - from));
    if (to >= text.size()) break;
  }
}

}  // namespace

// settext(name,x,y)
bool TScrnWindow::SetTextCmd() {
  ArgPos = 8;
  const std::string label = std::string(StrArg(",")) + ":\n";
  const int x = IntArg(",");
  const int y = IntArg(")");
  SaveFile& s = *Session;
  for (int i = 0; i < static_cast<int>(s.TextAreas.size()); ++i) {
    SaveTextArea& t = s.TextAreas[static_cast<size_t>(i)];
    if (t.Free != 1) continue;
    t.X = x;
    t.Y = y;
    SetText(label, i, false);
    // A point on no picture leaves nothing to take away: the entry stays free.
    if (t.Slot >= 0) t.Free = 0;
    break;
  }
  s.CurLine = NextLine();
  return true;
}

void TScrnWindow::SetText(std::string_view label, int area, bool redraw) {
  SaveFile& s = *Session;
  if (area < 0 || area >= static_cast<int>(s.TextAreas.size())) return;
  SaveTextArea& t = s.TextAreas[static_cast<size_t>(area)];
  char name[32] = {};
  std::memcpy(name, label.data(), std::min(label.size(), sizeof name - 1));
  SitPos = FindSitSection("text", name);
  t.Name = label;
  std::strncpy(LineBuffer, ReadSitLine(ToolText.get(), SitPos), sizeof LineBuffer - 1);
  UnscrambleCurLine();
  const std::string data = LineBuffer;
  const std::string face = DescField(0, data.c_str());
  const int size = Atoi(DescField(1, data.c_str()));
  const bool bold = Atoi(DescField(2, data.c_str())) != 0;
  const bool italic = Atoi(DescField(3, data.c_str())) != 0;
  const bool underline = Atoi(DescField(4, data.c_str())) != 0;
  const uint32_t colour = FieldColour(*this, 5, data.c_str());
  const uint32_t background = FieldColour(*this, 8, data.c_str());
  const int alignment = Atoi(DescField(11, data.c_str()));

  if (!redraw) {
    t.Slot = -1;
    for (const CadrArrayStruct& m : s.Matrices) {
      if (m.Level >= 0 && m.Level > t.Slot && m.Rect.Contains({t.X, t.Y})) t.Slot = m.Level;
    }
  }
  if (t.Slot < 0) return;
  const int slot = SlotOfLevel(t.Slot);
  platform::DeviceContext* dc = SlotDCs[static_cast<size_t>(slot)].dc.get();
  if (dc == nullptr) return;
  const CadrArrayStruct& picture = s.Matrices[static_cast<size_t>(slot)];
  const std::shared_ptr<const platform::Font> previous = dc->CurrentFont();
  MakeFont(*dc, face, size, bold, italic, underline);

  int lines = 0;
  if (!redraw) {
    // The block's lines, as many as the record holds.
    t.Text.Clear();
    t.LineStart.fill(0);
    for (;;) {
      std::strncpy(LineBuffer, ReadSitLine(ToolText.get(), SitPos), sizeof LineBuffer - 1);
      UnscrambleCurLine();
      std::string_view line(LineBuffer);
      if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
      if (line == "<stop>") break;
      if (lines + 1 >= static_cast<int>(t.LineStart.size())) continue;
      t.Text.Append(SubstVars(std::string(line).c_str()));
      t.LineStart[static_cast<size_t>(++lines)] = static_cast<uint8_t>(t.Text.size());
    }
  }
  // The block is placed by its widest line, from the statement's point, both
  // for a new block and a redrawn one: a block cut at the picture's left or top
  // edge starts where it started before.
  int widest = 0;
  ForEachLine(t, [&](int, std::string_view line) { widest = std::max(widest, platform::text::TextExtent(*dc, line).cx); });
  const int line_height = platform::text::TextExtent(*dc, t.Text.view()).cy;
  int x0 = alignment == 1 ? t.X - widest : alignment == 2 ? t.X - (widest + 1) / 2 : t.X;
  x0 -= picture.Rect.left;
  const int y0 = t.Y - picture.Rect.top;
  if (!redraw) {
    // The part of the picture that the block covers: a block wider than its
    // picture that starts left of it would otherwise end left of its start.
    const platform::Rect block{x0, y0, x0 + widest, y0 + lines * line_height};
    t.Rect = block.Intersect({0, 0, picture.Rect.Width(), picture.Rect.Height()});
    if (t.Rect.IsEmpty()) t.Rect = {std::max(0, x0), std::max(0, y0), std::max(0, x0), std::max(0, y0)};
    SaveAreaBackground(slot, area);
  }
  dc->SetTextColor(colour);
  const bool transparent = background == platform::Rgb(251, 251, 251);
  const platform::BackgroundMode mode =
      dc->SetBackgroundMode(transparent ? platform::BackgroundMode::Transparent : platform::BackgroundMode::Opaque);
  const uint32_t old_background = dc->SetBackgroundColor(background);
  ForEachLine(t, [&](int k, std::string_view line) { platform::text::TextOut(*dc, x0, y0 + k * line_height, line); });
  dc->SetBackgroundMode(mode);
  dc->SetBackgroundColor(old_background);

  const platform::Rect on_screen =
      platform::Rect{t.Rect.left, t.Rect.top, t.Rect.right, t.Rect.bottom}.Offset(picture.Rect.left, picture.Rect.top);
  if (!redraw) {
    if (s.ScreenOn == 1) RedrawRect(on_screen, true);
  } else {
    RedrawRect(on_screen, true);
    UpdateWindow();
  }
  dc->SelectFont(previous);
}

void TScrnWindow::SaveAreaBackground(int slot, int area) {
  SaveTextArea& t = Session->TextAreas[static_cast<size_t>(area)];
  AreaBackground& b = AreaBackgrounds[static_cast<size_t>(area)];
  b.width = std::max(0, t.Rect.Width());
  b.height = std::max(0, t.Rect.Height());
  b.dc = CreateScreenBitmap(std::max(1, b.width), std::max(1, b.height));
  if (slot >= 0 && slot < kMatrixSlots && SlotDCs[static_cast<size_t>(slot)].dc)
    b.dc->Blit(0, 0, b.width, b.height, *SlotDCs[static_cast<size_t>(slot)].dc, t.Rect.left, t.Rect.top);
}
