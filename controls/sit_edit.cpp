/*
 * Runs a one-line text field whose text belongs to the host: each edit works on a copy, writes it
 * back through SetText, and Changed then renews Length, the caret and the picture. Editing keys
 * act in EvKeyDown and printable characters in EvChar; both compare the key with the allowed list
 * under the modifiers tracked in ModState. A key that finishes the input goes through End, which
 * sets Ending and arms a timer, and the timer's message reports the end to the host. From then on
 * the key handlers only pass messages to the default handling. SetupWindow must have made the font
 * before anything is measured.
 */
#include "controls/sit_edit.h"

#include <algorithm>
#include <string>

#include "common/draw_helpers.h"
#include "platform/driver/clipboard.h"
#include "platform/graphics/color.h"
#include "platform/input/caret.h"
#include "platform/input/keyboard.h"
#include "platform/system/mul_div.h"
#include "platform/text/text_out.h"

namespace {

constexpr int kVkReturn = 13;
// Tab and Enter have the same number as key and as character (9 and 13), so EvChar uses these two
// constants as well.
constexpr int kVkTab = 9;
constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr int kVkMenu = 18;
constexpr int kVkEnd = 35;
constexpr int kVkHome = 36;
constexpr int kVkLeft = 37;
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
constexpr int kVkInsert = 45;
constexpr int kVkDelete = 46;
constexpr int kVkC = 67;
constexpr int kVkV = 86;
constexpr int kVkX = 88;
constexpr int kOwnTimer = 601;

// The screen colour of a description colour (red in the low byte).
uint32_t ScreenColour(uint32_t bgr) { return platform::ColorFromBgr(bgr); }

}  // namespace

const platform::ResponseTable TSitEdit::Responses{
    &platform::TWindow::Responses,
    {
        platform::On<&TSitEdit::EvClose>(platform::MessageId::Close),
        platform::On<&TSitEdit::EvKeyDown>(platform::MessageId::KeyDown),
        platform::On<&TSitEdit::EvKeyUp>(platform::MessageId::KeyUp),
        platform::On<&TSitEdit::EvSysKeyDown>(platform::MessageId::SysKeyDown),
        platform::On<&TSitEdit::EvSysKeyUp>(platform::MessageId::SysKeyUp),
        platform::On<&TSitEdit::EvSetFocus>(platform::MessageId::SetFocus),
        platform::On<&TSitEdit::EvKillFocus>(platform::MessageId::KillFocus),
        platform::On<&TSitEdit::EvLButtonDown>(platform::MessageId::LButtonDown),
        platform::On<&TSitEdit::EvMouseMove>(platform::MessageId::MouseMove),
        platform::On<&TSitEdit::EvLButtonUp>(platform::MessageId::LButtonUp),
        platform::On<&TSitEdit::EvChar>(platform::MessageId::Char),
        platform::On<&TSitEdit::EvTimer>(platform::MessageId::Timer),
    }};

TSitEdit::TSitEdit(platform::Window* parent, ScreenHost& host, const EditAreaStruct& area)
    : platform::TWindow(parent), Area(std::make_unique<EditAreaStruct>(area)), host_(host) {
  Length = static_cast<int32_t>(Text().size());
  attributes.style = platform::style::kChild | platform::style::kVisible;
  attributes.x = Area->Rect.left;
  attributes.y = Area->Rect.top;
  attributes.width = Area->Rect.Width();
  attributes.height = Area->Rect.Height();
  // Keeps the text within the host's FixedString<128>. Only the upper end is bounded here, so
  // Paste guards against a negative limit itself.
  Area->MaxLength = std::min(Area->MaxLength, 127);
  OverwriteMode = Area->Overwrite;
  ModState = "0000";
  host_.FieldCreated();
}

TSitEdit::~TSitEdit() {
  // There is one caret for all windows, so it is destroyed only while this field owns it;
  // otherwise another window would lose its own.
  if (platform::CaretOwner() == this) platform::DestroyCaret();
}

void TSitEdit::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.icon = 0;
  wc.cursor = platform::CursorShape::IBeam;
  // A transparent field has no class background, since Paint lays down the saved picture itself.
  if (Area->BackColour == kEditNoColour) {
    wc.background = platform::Background::None;
  } else {
    wc.background = platform::Background::Solid;
    wc.color = ScreenColour(Area->BackColour);
  }
}

void TSitEdit::SetupWindow() {
  platform::TWindow::SetupWindow();
  Weight = Area->Bold ? 700 : 400;
  platform::FontSpec spec;
  spec.face = Area->FontName.c_str();
  // The scaled size replaces the one in Area, so running this twice on the same field would scale
  // the font twice.
  Area->FontSize = ScaledPointSize(Area->FontSize, host_.TextHeight());
  // Points become pixels at 72 points to the inch: at 96 dots per inch, 12 points would give -16.
  // The minus sign asks for character height rather than cell height.
  spec.height = -platform::MulDiv(Area->FontSize, platform::kScreenDpi, 72);
  spec.weight = Weight;
  spec.italic = Area->Italic != 0;
  spec.underline = Area->Underline != 0;
  Font = platform::Font::Create(spec);
  if (!Font) Font = platform::Font::DefaultScreenFont();
  FixedPitch = Font->Advance('I') == Font->Advance('W') ? 1 : 0;
  CharHeight = Font->Metrics().height;
  TextY = CaretY = 0;
  if (Transparent()) {
    const platform::Rect& r = Area->Rect;
    // Copies what the host's back buffer holds under the field at this moment. Later changes there
    // do not reach the copy, and the minimum of 1 avoids an empty surface.
    Background = std::make_unique<platform::DeviceContext>(std::max(r.Width(), 1), std::max(r.Height(), 1));
    Background->Blit(0, 0, r.Width(), r.Height(), host_.BackBufferDC(), r.left, r.top);
  }
  // The caret and selection the description starts with.
  if ((Area->SelFirst == 0 || Area->SelLast == 0) && Area->CaretStart >= 0) {
    CaretIndex = std::min(Area->CaretStart, Length);
  } else if (Area->SelFirst > 0 && Area->SelLast > 0 && Area->SelFirst <= Area->SelLast) {
    // SelFirst and SelLast count from 1 and include both ends, while SelFrom and SelTo count from
    // 0. With 2 and 4 on "abcdef" the selection is 1 to 3 and the caret stands at 4; on "abc" it
    // is cut to 1 to 2 with the caret at 3. A selection that starts past the text is dropped.
    CaretIndex = std::min(Area->SelLast, Length);
    if (Area->SelFirst - 1 <= std::min(Area->SelLast - 1, Length - 1)) {
      SelFrom = Area->SelFirst - 1;
      SelTo = std::min(Area->SelLast - 1, Length - 1);
    }
  } else {
    CaretIndex = 0;
  }
  CaretX = TextWidth(CaretIndex);
  CaretVisible = 0;
  Ending = 0;
  // Comes last because EvSetFocus builds the caret from FixedPitch, CharHeight and CaretX.
  SetFocus();
}

int TSitEdit::WidthOf(std::string_view text) const { return Font ? platform::text::TextExtent(*Font, text).cx : 0; }

int TSitEdit::TextWidth(int i) const {
  // The cast is needed only because Text() is not const; nothing is changed. An index outside the
  // text is clamped, so callers may pass one past either end.
  const std::string_view text = const_cast<TSitEdit*>(this)->Text().view();
  return WidthOf(text.substr(0, static_cast<size_t>(std::clamp(i, 0, static_cast<int>(text.size())))));
}

// Finds the character boundary nearest to x, the left one on a tie. With boundaries at 0, 8 and
// 16, x = 11 and x = 12 give 1, and x = 13 gives 2. Positions outside the text give 0 or Length.
int TSitEdit::CharIndexAt(int x) const {
  if (x > TextWidth(Length)) return Length;
  if (x < 0) return 0;
  for (int i = 0; i < Length; ++i) {
    const int a = TextWidth(i), b = TextWidth(i + 1);
    if (a <= x && x <= b) return b - x < x - a ? i + 1 : i;
  }
  return Length;
}

void TSitEdit::PlaceCaretAt(int x) {
  CaretIndex = CharIndexAt(x);
  MoveCaret();
}

void TSitEdit::MoveCaret() {
  // CaretX is kept up to date without the focus too, because MakeCaret places the new caret by it
  // when the focus returns.
  CaretX = TextWidth(CaretIndex);
  if (HasFocus) platform::SetCaretPos({CaretX, CaretY});
}

void TSitEdit::Changed() {
  Length = static_cast<int32_t>(Text().size());
  // Callers set CaretIndex for the new text before they call SetText, so it is clamped against the
  // new length. The selection is not adjusted here: an edit must clear it first.
  CaretIndex = std::clamp(CaretIndex, 0, Length);
  Invalidate(false);
  MoveCaret();
}

void TSitEdit::SetText(std::string_view text) {
  Text() = text;
  Changed();
}

void TSitEdit::Paint(platform::DeviceContext& dc, bool, const platform::Rect&) {
  const platform::Rect all{0, 0, Area->Rect.Width(), Area->Rect.Height()};
  if (Transparent() && Background) dc.Blit(0, 0, all.Width(), all.Height(), *Background, 0, 0);
  else dc.FillRect(all, ScreenColour(Area->BackColour));
  dc.SelectFont(Font);
  dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
  dc.SetTextColor(ScreenColour(Area->TextColour));
  const std::string_view text = Text().view();
  platform::text::TextOut(dc, 0, TextY, text);
  // The selection is a second pass over the finished text and shows only with the focus, which is
  // why both focus handlers repaint when there is one.
  if (SelFrom < 0 || SelTo < SelFrom || !HasFocus) return;
  const int first = std::min(SelFrom, Length), last = std::min(SelTo, Length - 1);
  if (last < first) return;
  // SelTo is the last selected character itself, so the band runs to the boundary after it.
  const int x0 = TextWidth(first), x1 = TextWidth(last + 1);
  const platform::Rect band{x0, TextY, x1, TextY + CharHeight};
  if (Area->SelBackColour == kEditNoColour) {
    if (Transparent() && Background) {
      // Without a selection colour the band is the ground inverted: the saved picture here, the
      // plain back colour in the other branch.
      dc.Blit(x0, TextY, band.Width(), band.Height(), *Background, x0, TextY, platform::RasterOp::NotCopy);
    } else {
      dc.FillRect(band, ScreenColour(Area->BackColour) ^ 0xFFFFFF);
    }
  } else {
    dc.FillRect(band, ScreenColour(Area->SelBackColour));
  }
  dc.SetTextColor(Area->SelTextColour == kEditNoColour ? ScreenColour(Area->TextColour) ^ 0xFFFFFF
                                                       : ScreenColour(Area->SelTextColour));
  platform::text::TextOut(dc, x0, TextY, text.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1)));
  dc.SetTextColor(ScreenColour(Area->TextColour));
}

void TSitEdit::DrawSpan(int first, int last) {
  // Turns any impossible span into "none". CaretKey relies on this: Shift+Home at the start of the
  // text passes 0 to -1 and so selects nothing.
  if (first < 0 || last < first) first = last = -1;
  SelFrom = first;
  SelTo = last;
  Invalidate(false);
}

bool TSitEdit::IsAllowedKey(int code) {
  for (int i = 0; i < Area->KeyCount && i < kEditMaxKeys; ++i) {
    const EditKeyStruct& k = Area->Keys[static_cast<size_t>(i)];
    // The modifiers must match exactly. ModState holds Alt, Ctrl and Shift in its first three
    // places, so Ctrl+Shift is "0110" and does not match an entry for "0100". A match also reports
    // the key and modifiers to the host, so this is more than a test.
    if (k.Modifiers == ModState && k.VirtualKey == code) {
      host_.FieldModifiers(ModState.c_str());
      host_.FieldLastKey(code);
      return true;
    }
  }
  return false;
}

void TSitEdit::End() {
  host_.FieldBlocksInput();
  Ending = 1;
  // The host is told from the timer's message, after the key handler that called End has returned.
  SetTimer(kOwnTimer, 0);
}

void TSitEdit::EvTimer(int id) {
  if (id != kOwnTimer) return;
  // Stopped before the host is called, so the end is reported once.
  KillTimer(kOwnTimer);
  host_.FieldEnded();
}

void TSitEdit::EvClose() {
  if (platform::CaretOwner() == this) platform::DestroyCaret();
}

void TSitEdit::RemoveSelection() {
  std::string text(Text().view());
  // Needs a selection inside the text, as erase throws on a start past the end. Removing 1 to 3
  // from "abcdef" leaves "aef" with the caret at 1.
  text.erase(static_cast<size_t>(SelFrom), static_cast<size_t>(SelTo - SelFrom + 1));
  CaretIndex = SelFrom;
  SelFrom = SelTo = -1;
  SetText(text);
}

void TSitEdit::EvKeyDown(int vk) {
  if (Ending) {
    DefaultHandling();
    return;
  }
  if (vk == kVkControl) ModState.data()[1] = '1';
  if (vk == kVkShift) ModState.data()[2] = '1';
  ShiftState = platform::GetKeyState(kVkShift);
  if (Area->AnyKey) {
    // Shift or Ctrl alone does not end the input, so that the key pressed with it can be reported
    // together with its modifiers.
    if (vk == kVkShift || vk == kVkControl) return;
    host_.FieldLastKey(vk);
    host_.FieldModifiers(ModState.c_str());
    End();
    return;
  }
  if (host_.FieldInterruptKey(vk)) {
    host_.FieldLastKey(vk);
    End();
    return;
  }
  const bool ctrl = ModState[1] == '1';
  const bool selection = SelFrom >= 0;
  switch (vk) {
    case kVkReturn:
      // Enter ends the input whether listed or not; the call is made for its report to the host.
      IsAllowedKey(kVkReturn);
      host_.FieldSkipKeyUp(true);
      End();
      return;
    case kVkInsert:
      OverwriteMode = OverwriteMode ? 0 : 1;
      // Only a fixed-pitch font has a different caret for each mode, so only there must it be
      // rebuilt.
      if (FixedPitch && HasFocus) MakeCaret();
      break;
    case kVkHome:
    case kVkEnd:
    case kVkLeft:
    case kVkUp:
    case kVkRight:
    case kVkDown:
      CaretKey(vk);
      break;
    case kVkDelete:
      if (ctrl) break;
      if (selection) {
        RemoveSelection();
      } else if (CaretIndex < Length) {
        std::string text(Text().view());
        text.erase(static_cast<size_t>(CaretIndex), 1);
        SetText(text);
      }
      break;
    case kVkC:
    case kVkX:
      if (ctrl && selection) {
        platform::SetClipboardText(Text().view().substr(static_cast<size_t>(SelFrom), static_cast<size_t>(SelTo - SelFrom + 1)));
        if (vk == kVkX) RemoveSelection();
      }
      break;
    case kVkV:
      if (ctrl) Paste();
      break;
    default:
      break;
  }
  MoveCaret();
  host_.FieldLastKey(vk);
  // Checked after the editing above, so an allowed key that also edits or moves the caret has done
  // so before the input ends.
  if (IsAllowedKey(vk)) {
    host_.FieldSkipKeyUp(true);
    End();
  }
}

// The caret keys and the selection that Shift spans with them.
void TSitEdit::CaretKey(int vk) {
  // No anchor is stored: a selection that ends before the caret (e < c) grows and shrinks at its
  // right end, otherwise at its left. From caret 2, Shift+Right twice selects 2 to 2, then 2 to 3
  // with the caret at 4; Shift+Left goes back to 2 to 2, and once more leaves first and last at
  // -1, which clears it. Shift+Home from 2 to 3 with the caret at 4 flips the selection to 0 to 1.
  const int c = CaretIndex, n = Length;
  const int s = SelFrom, e = SelTo;
  const bool shift = ModState[2] == '1';
  const bool none = s < 0;
  int to = c;
  if (vk == kVkHome) to = 0;
  else if (vk == kVkEnd) to = n;
  else if ((vk == kVkLeft || vk == kVkUp) && c > 0) to = c - 1;
  else if ((vk == kVkRight || vk == kVkDown) && c < n) to = c + 1;
  if (!shift) {
    DrawSpan(-1, -1);
    CaretIndex = to;
    return;
  }
  // At either end of the text, Shift with an arrow that cannot move leaves the selection as it is.
  if (to == c && vk != kVkHome && vk != kVkEnd) return;
  int first = -1, last = -1;
  switch (vk) {
    case kVkHome:
      if (none) first = 0, last = c - 1;
      else if (e < c) first = 0, last = s - 1;
      else first = 0, last = e;
      break;
    case kVkEnd:
      if (none) first = c, last = n - 1;
      else if (e < c) first = s, last = n - 1;
      else if (s == e) first = e, last = n - 1;
      else first = e + 1, last = n - 1;
      break;
    case kVkLeft:
    case kVkUp:
      if (none) first = last = to;
      else if (to < s) first = to, last = e;
      else if (s < to) first = s, last = to - 1;
      break;
    default:  // Right, Down
      if (none) first = last = c;
      else if (e < to && s + 1 < to) first = s, last = to - 1;
      else if (to <= e) first = to, last = e;
      break;
  }
  DrawSpan(first, last);
  CaretIndex = to;
}

void TSitEdit::Paste() {
  std::string clip = platform::GetClipboardText();
  if (clip.empty()) return;
  const int max = Area->MaxLength;
  if (static_cast<int>(clip.size()) > max) clip.resize(static_cast<size_t>(std::max(max, 0)));
  const std::string text(Text().view());
  // The characters from p up to, but not including, q are replaced; without a selection both are
  // the caret, and nothing is taken out.
  const int p = SelFrom >= 0 ? SelFrom : CaretIndex;
  const int q = SelFrom >= 0 ? SelTo + 1 : CaretIndex;
  std::string out = text.substr(0, static_cast<size_t>(p));
  out += clip.substr(0, static_cast<size_t>(std::max(max - p, 0)));
  // Taken before the tail is added, so the caret lands right after the pasted part. With a limit
  // of 6, pasting "XY" at 2 into "abcdef" gives "abXYcd" and caret 4: the old tail gives way.
  CaretIndex = static_cast<int32_t>(out.size());
  if (static_cast<int>(out.size()) < max && q < static_cast<int>(text.size())) out += text.substr(static_cast<size_t>(q));
  if (static_cast<int>(out.size()) > max) out.resize(static_cast<size_t>(std::max(max, 0)));
  SelFrom = SelTo = -1;
  // The field never scrolls: what does not fit is cut from the end.
  while (!out.empty() && WidthOf(out) > Width()) out.pop_back();
  // The cut to the field's width may leave CaretIndex past the end; Changed brings it back.
  SetText(out);
}

void TSitEdit::TypeChar(unsigned char c) {
  std::string text(Text().view());
  const char ch = static_cast<char>(c);
  // One character takes the place of at least one, so the text cannot grow and the length limit is
  // not asked.
  if (SelFrom >= 0) {
    text.replace(static_cast<size_t>(SelFrom), static_cast<size_t>(SelTo - SelFrom + 1), 1, ch);
    CaretIndex = std::min(SelFrom + 1, static_cast<int32_t>(text.size()));
    SelFrom = SelTo = -1;
    SetText(text);
    return;
  }
  if (Length >= Area->MaxLength) return;
  if (!OverwriteMode) {
    text.insert(static_cast<size_t>(CaretIndex), 1, ch);
    // Only the local copy has changed so far, so returning refuses the character without a trace.
    if (WidthOf(text) > Width()) return;
  } else {
    if (CaretIndex < Length) text[static_cast<size_t>(CaretIndex)] = ch;
    else text.push_back(ch);
    // Measures up to the character after the one overwritten: with the caret at 3 in a text of
    // six, the first five must stay narrower than the field.
    const size_t upto = std::min(text.size(), static_cast<size_t>(CaretIndex) + 2);
    if (WidthOf(std::string_view(text).substr(0, upto)) >= Width()) return;
  }
  ++CaretIndex;
  SetText(text);
}

void TSitEdit::EvChar(unsigned char c) {
  if (Ending) {
    DefaultHandling();
    return;
  }
  switch (c) {
    // Control characters, among them those of Ctrl+C, Ctrl+V and Ctrl+X, whose work EvKeyDown has
    // already done, and Escape; none may land in the text.
    case 3: case 10: case 22: case 24: case 26: case 27:
      return;
    case 8:
      if (SelFrom >= 0) {
        RemoveSelection();
      } else if (CaretIndex > 0) {
        std::string text(Text().view());
        text.erase(static_cast<size_t>(CaretIndex - 1), 1);
        --CaretIndex;
        SetText(text);
      }
      return;
    case kVkTab:
      if (IsAllowedKey(kVkTab)) End();
      return;
    case kVkReturn:
      return;  // the beep of a carriage return
    default:
      if (ModState[1] == '1') return;
      TypeChar(c);
      // The character is typed before the check, so one that ends the input stays in the text if
      // the field had room for it.
      if (IsAllowedKey(c)) End();
      return;
  }
}

void TSitEdit::EvKeyUp(int vk) {
  if (Ending) {
    DefaultHandling();
    return;
  }
  if (IsAllowedKey(vk)) {
    // False here and true in EvKeyDown: on a press the key's release is still to come, while here
    // it has just arrived.
    host_.FieldSkipKeyUp(false);
    End();
  }
  // Done after the check, so that letting go of Ctrl is still compared as "0100".
  ReleaseModifier(vk);
}

void TSitEdit::ReleaseModifier(int vk) {
  if (vk == kVkMenu) ModState.data()[0] = '0';
  if (vk == kVkControl) ModState.data()[1] = '0';
  if (vk == kVkShift) ModState.data()[2] = '0';
}

void TSitEdit::EvSysKeyDown(int vk) {
  if (Ending) {
    DefaultHandling();
    return;
  }
  // Alt and the keys pressed with it arrive as system keys. They are matched only on release, in
  // EvSysKeyUp, while Alt is still marked as held.
  if (vk == kVkMenu) ModState.data()[0] = '1';
  host_.FieldLastKey(vk);
}

void TSitEdit::EvSysKeyUp(int vk) {
  if (Ending) {
    DefaultHandling();
    return;
  }
  if (IsAllowedKey(vk)) {
    host_.FieldLastKey(vk);
    End();
  }
  // Shift or Ctrl let go while Alt is held (the layout switch) come here too.
  ReleaseModifier(vk);
}

void TSitEdit::MakeCaret() {
  const int width = FixedPitch && OverwriteMode && Font ? Font->Advance('W') : 1;
  platform::CreateCaret(this, width, CharHeight);
  platform::SetCaretPos({CaretX, CaretY});
  platform::ShowCaret(this);
  CaretVisible = 1;
}

void TSitEdit::EvSetFocus() {
  HasFocus = 1;
  MakeCaret();
  if (SelFrom >= 0) Invalidate(false);
}

void TSitEdit::EvKillFocus() {
  if (CaretVisible) platform::HideCaret(this);
  // The caret may already belong to the window that took the focus, so ownership is checked first.
  if (platform::CaretOwner() == this) platform::DestroyCaret();
  CaretVisible = 0;
  HasFocus = 0;
  if (SelFrom >= 0) Invalidate(false);
}

void TSitEdit::EvLButtonDown(platform::Point p) {
  host_.FieldSkipButtonUp(true);
  if (Ending) return;
  DrawSpan(-1, -1);
  CaretIndex = CharIndexAt(p.x);
  // The focus comes before MoveCaret, which moves the visible caret only when HasFocus is set.
  if (!HasFocus) SetFocus();
  MoveCaret();
  if (!Dragging) {
    Dragging = 1;
    SetCapture();
    DragAnchorX = DragX = p.x;
    DragIndex = CharIndexAt(p.x);
  }
}

void TSitEdit::EvMouseMove(platform::Point p) {
  if (!Dragging || Ending) return;
  DragX = p.x;
  const int b = CharIndexAt(p.x);
  if (b == DragIndex) return;
  DragIndex = b;
  const int anchor = CharIndexAt(DragAnchorX);
  // Dragging from boundary 4 back to 1 selects 1 to 3, and on to 6 selects 4 to 5; the caret
  // follows the pointer's side.
  if (p.x < DragAnchorX && b < anchor) DrawSpan(b, anchor - 1);
  else if (p.x > DragAnchorX && b > anchor) DrawSpan(anchor, b - 1);
  else return;
  PlaceCaretAt(p.x);
}

void TSitEdit::EvLButtonUp(platform::Point p) {
  host_.FieldSkipButtonUp(false);
  // Ending is not asked here, so a drag still gives the capture back when a key ended the input in
  // the middle of it.
  if (!Dragging) return;
  Dragging = 0;
  ReleaseCapture();
  PlaceCaretAt(p.x);
}
