// The message box: message( records the box and waits, the element pump draws
// it into a hidden picture window and lets it grow out of its panel towards the
// arrow's corner, 4 pixels a tick, then shows the window and resumes the
// script; delmessage closes it.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "common/display_colors.h"
#include "common/draw_helpers.h"
#include "common/string_helpers.h"
#include "controls/picture_window.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/screen_resources.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"

using namespace platform::text::literals;

namespace {

constexpr uint32_t kTitleGreen = 0x008000;
constexpr int kArrowWidth = 51;
constexpr int kArrowHeight = 52;
constexpr int kArrowBitmap = 1;
constexpr int kArrowMaskBitmap = 4;
// The label is kept with ":\n" in a 15-character field.
constexpr size_t kMaxLabel = 12;

// Each of the four letters puts the arrow at one corner of the box: a top left, b top right, c
// bottom right, d bottom left. That corner stands on the point given in the statement. With
// another style there is no arrow and the panel fills the whole box.
bool ArrowStyle(char style) { return style >= 'a' && style <= 'd'; }

}  // namespace

// Accepts "message(" or a form with one digit before the bracket, which runs only when that digit
// equals the kVarCount value; on a mismatch it returns false before anything has changed. For
// "message3(" pos goes 7, 8, 9 and ends on the label.
bool TScrnWindow::StartMessage() {
  SaveFile& s = *Session;
  int pos = 7;  // after "message"
  if (Statement[7] != '(') {
    if (AtoiN(Statement.c_str() + 7, 1) != s.IntValues[kVarCount]) return false;
    ++pos;
  }
  ++pos;  // '('
  // The old message has to go first: DelMessage clears MessageName and would wipe a label stored
  // before it.
  DelMessage();
  std::string label = ReadToken(Statement.c_str(), ",", pos);
  if (Statement[static_cast<size_t>(pos)] == ',') ++pos;
  if (label.size() > kMaxLabel) label.resize(kMaxLabel);
  s.MessageName = label;
  PlayWave(label.c_str());
  // PlayWave needs the bare label, so the ending is added only after it. LoadMessage then searches
  // for the section by the name with its ending.
  s.MessageName.Append(":\n");
  const int x = IntArgAt(Statement.c_str(), pos, ",");
  const int y = IntArgAt(Statement.c_str(), pos, ",");
  // The box starts empty on its corner point; LayOutMessageBox reads only left and top and works
  // out the size.
  MessageState.Box = {x, y, x, y};
  s.MessageX = x;
  s.MessageY = y;
  s.MessageStyle = Statement[static_cast<size_t>(pos)];
  PendingElements |= 0x01;
  ArmTimer(64, 1);
  InputBlocked = 1;
  return true;
}

void TScrnWindow::LoadMessage() {
  SaveFile& s = *Session;
  char label[32] = {};
  // The copy brings no terminator; the zero-filled array supplies it.
  std::memcpy(label, s.MessageName.c_str(), s.MessageName.size());
  SitPos = FindSitSection("message", label);
  const int lines = ReadMessageLines("<stop>");
  // DrawMessageBox overwrites Box with the full rectangle, and for styles b, c and d its left or
  // top is no longer the given corner. The corner is therefore taken again from the session,
  // unless StartMarker is "+++", when Box stays as it is.
  if (!(StartMarker == "+++")) MessageState.Box = {s.MessageX, s.MessageY, s.MessageX, s.MessageY};
  // This one-pixel bitmap only carries the font: the layout measures with it and the box picture
  // takes the font over.
  auto dc = CreateScreenBitmap(1, 1);
  dc->SetTextColor(ColorBlack);
  MakeFont(*dc, "Arial Cyr"_cp1251, 9, false, false, false);
  DrawMessageBox(*dc, lines);
  FreeMemDC(dc);
}

// Works out the sizes without drawing. Box is in picture coordinates, while Panel is relative to
// the box's own top left, ready for drawing into the box bitmap.
TScrnWindow::MessageLayout TScrnWindow::LayOutMessageBox(const platform::DeviceContext& dc, int n) const {
  const char style = Session->MessageStyle;
  const int h = platform::text::GetTextMetrics(dc).height;
  int widest = 0;
  for (int i = 0; i < n; ++i)
    widest = std::max(widest, platform::text::TextExtent(dc, MessageLines[static_cast<size_t>(i)].view()).cx);
  const std::string title = style == '1' ? "Сообщение"_cp1251 : "Подсказка"_cp1251;
  const int w = std::max(widest + 60, platform::text::TextExtent(dc, title).cx + 4);
  // The text starts 37 pixels below the panel's top and 18 stay free under it. Two lines of 16
  // pixels give 2 * 16 + 55 = 87.
  const int p = n * h + 55;
  MessageLayout out;
  out.LineHeight = h;
  out.Title = title;
  // The panel is moved 34 and 43 pixels away from an arrow on its left or top. The arrow measures
  // 51 by 52, so it reaches 17 and 9 pixels into the panel.
  platform::Point offset{0, 0};
  if (style == 'a') offset = {34, 43};
  else if (style == 'b') offset = {0, 43};
  else if (style == 'd') offset = {34, 0};
  out.Panel = {offset.x, offset.y, offset.x + w, offset.y + p};
  const int x = MessageState.Box.left;
  const int y = MessageState.Box.top;
  const int tall = n * h + 98;
  // The box is laid out from the arrow's corner at (x, y). Style c at (300, 200) with w = 200 and
  // two lines of 16 pixels gives {66, 70, 300, 200}.
  switch (style) {
    case 'a': out.Box = {x, y, x + w + 34, y + tall}; break;
    case 'b': out.Box = {x - w - 34, y, x, y + tall}; break;
    case 'c': out.Box = {x - w - 34, y - tall, x, y}; break;
    case 'd': out.Box = {x, y - tall, x + w + 34, y}; break;
    default: out.Box = {x, y, x + w, y + p}; break;
  }
  return out;
}

void TScrnWindow::DrawTextTransparent(platform::DeviceContext& dc, int x, int y, std::string_view text) {
  const platform::BackgroundMode old = dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
  platform::text::TextOut(dc, x, y, text);
  if (old == platform::BackgroundMode::Opaque) dc.SetBackgroundMode(platform::BackgroundMode::Opaque);
}

// Builds the box as a picture and a mask, where white is transparent and black shows the picture.
// Both go to a new hidden window, and only the panel is composed into the back buffer, as the
// first stage of the growth.
void TScrnWindow::DrawMessageBox(platform::DeviceContext& font_dc, int n) {
  const char style = Session->MessageStyle;
  const MessageLayout layout = LayOutMessageBox(font_dc, n);
  const platform::Rect& box = layout.Box;
  const platform::Rect& panel = layout.Panel;
  const int width = box.Width();
  const int height = box.Height();
  auto mask = CreateScreenBitmap(width, height);
  mask->FillRect({0, 0, width, height}, ColorWhite);
  auto picture = CreateScreenBitmap(width, height);
  picture->FillRect({0, 0, width, height}, ColorBlack);
  picture->SelectFont(font_dc.CurrentFont());

  if (ArrowStyle(style)) {
    auto arrow = LoadBitmapResource(kArrowBitmap);
    auto arrow_mask = LoadBitmapResource(kArrowMaskBitmap);
    if (arrow && arrow_mask) {
      const bool across = style == 'a' || style == 'd';
      const bool down = style == 'c' || style == 'd';
      // The bitmap fits style b as it is. Style a mirrors it across, c mirrors it down, and d does
      // both. The mask must be turned the same way or it would cut out the wrong shape.
      if (across) {
        MirrorBitmap(*arrow, true, kArrowWidth, kArrowHeight);
        MirrorBitmap(*arrow_mask, true, kArrowWidth, kArrowHeight);
      }
      if (down) {
        MirrorBitmap(*arrow, false, kArrowWidth, kArrowHeight);
        MirrorBitmap(*arrow_mask, false, kArrowWidth, kArrowHeight);
      }
      const int ax = style == 'b' || style == 'c' ? width - kArrowWidth : 0;
      const int ay = down ? height - kArrowHeight : 0;
      mask->Blit(ax, ay, kArrowWidth, kArrowHeight, *arrow_mask, 0, 0);
      picture->Blit(ax, ay, kArrowWidth, kArrowHeight, *arrow, 0, 0);
    }
  }
  picture->FillRect({panel.left, panel.top, panel.right, panel.top + 20}, kTitleGreen);
  // The panel is filled after the arrow is copied, so that it covers the part of the arrow
  // reaching into it.
  mask->FillRect(panel, ColorBlack);
  picture->FillRect({panel.left, panel.top + 20, panel.right, panel.bottom}, ColorWhite);
  // The dotted rows end inside the panel: a row below it would show through
  // the transparent part of the box.
  DrawDottedRect(*picture, {panel.left, panel.top + 20, panel.right, panel.bottom - 1}, 0xFFFF00);
  picture->SetTextColor(ColorBlack);
  for (int i = 0; i < n; ++i)
    DrawTextTransparent(*picture, panel.left + 30, panel.top + 37 + i * layout.LineHeight,
                        MessageLines[static_cast<size_t>(i)].view());
  picture->SetPen(0xC0C0C0);
  picture->MoveTo(panel.left + 3, panel.bottom - 3);
  picture->LineTo(panel.left + 3, panel.top + 20);
  picture->LineTo(panel.right - 3, panel.top + 20);
  picture->SetPen(0x808080);
  picture->MoveTo(panel.left + 3, panel.bottom - 3);
  picture->LineTo(panel.right - 3, panel.bottom - 3);
  picture->LineTo(panel.right - 3, panel.top + 20);
  Draw3DFrame(*picture, panel.left, panel.top, panel.right, panel.bottom);
  picture->SetPen(0x808080);
  picture->MoveTo(panel.left + 2, panel.top + 19);
  picture->LineTo(panel.right - 1, panel.top + 19);
  if (style == '0' || style == '1' || ArrowStyle(style)) {
    picture->SetTextColor(ColorYellow);
    picture->SetBackgroundColor(kTitleGreen);
    picture->SetBackgroundMode(platform::BackgroundMode::Opaque);
    platform::text::TextOut(*picture, panel.left + 4, panel.top + 3, layout.Title);
  }

  MessageState.Box = box;
  // Panel changes from box to picture coordinates here, so GrowMessageBox can compare it with Box.
  // Without an arrow the two are equal at once and the first tick shows the window.
  MessageState.Panel = panel.Offset(box.left, box.top);
  delete MessageWindow;
  const platform::Rect place = box.Offset(PictureOrigin.x, PictureOrigin.y);
  MessageWindow = new TMatrWind(*this, std::move(picture), std::move(mask), place.left, place.top, place.right,
                                place.bottom, true);
  MessageWindow->Create();
  MessageWindow->Show(platform::ShowCommand::Hide);
  ComposeMessagePart(MessageState.Panel);
  InvalidateRect(box.Offset(PictureOrigin.x, PictureOrigin.y), true);
}

// The part r (picture coordinates) of the box laid into the back buffer
// through its mask, as the window will show it.
void TScrnWindow::ComposeMessagePart(const platform::Rect& r) {
  if (MessageWindow == nullptr) return;
  const platform::Rect& box = MessageState.Box;
  BackBuffer->MaskedBlit(r.left, r.top, r.Width(), r.Height(), *MessageWindow->MaskDC, r.left - box.left,
                         r.top - box.top, *MessageWindow->PictureDC, r.left - box.left, r.top - box.top);
}

// Does one tick of the growth and returns true when there is nothing left to do. An arrow box has
// 34 pixels to gain across and 43 down, so it takes 11 ticks, and the next one shows the window.
bool TScrnWindow::GrowMessageBox() {
  const platform::Rect& box = MessageState.Box;
  platform::Rect& panel = MessageState.Panel;
  if (MessageWindow == nullptr) return true;  // closed while it grew
  if (panel == box) {
    MessageWindow->Show(platform::ShowCommand::ShowNoActivate);
    MessageWindow->Invalidate(false);
    MessageWindow->UpdateWindow();
    RedrawRect(box, true);
    ValidateRect(box.Offset(PictureOrigin.x, PictureOrigin.y));
    return true;
  }
  const platform::Rect old = panel;
  const char style = Session->MessageStyle;
  if (style == 'a' || style == 'd') panel.left -= 4;
  if (style == 'b' || style == 'c') panel.right += 4;
  if (style == 'a' || style == 'b') panel.top -= 4;
  if (style == 'c' || style == 'd') panel.bottom += 4;
  // Steps of 4 do not divide 34 or 43, so the last step is cut off at the box; without this the
  // panel would pass it and never equal it.
  panel.left = std::max(panel.left, box.left);
  panel.top = std::max(panel.top, box.top);
  panel.right = std::min(panel.right, box.right);
  panel.bottom = std::min(panel.bottom, box.bottom);
  ComposeMessagePart(panel);
  InvalidateRect(panel.Offset(PictureOrigin.x, PictureOrigin.y), true);
  // The area painted before is taken out of the update region again, which leaves only the newly
  // gained strips to repaint. It must follow the InvalidateRect of the larger panel.
  ValidateRect(old.Offset(PictureOrigin.x, PictureOrigin.y));
  return false;
}

void TScrnWindow::DelMessage() {
  if (!MessageShown) return;
  Session->MessageName.Clear();
  if (MessageWindow != nullptr) {
    // The screen's origin in client coordinates is the shift from one system to the other: with
    // the client area at (100, 50) it is (-100, -50). The window's place must be read before the
    // window is deleted.
    const platform::Point client = ScreenToClient(platform::Point{0, 0});
    InvalidateRect(MessageWindow->GetWindowRect().Offset(client.x, client.y), true);
    delete MessageWindow;
    MessageWindow = nullptr;
  }
  MessageShown = 0;
}
