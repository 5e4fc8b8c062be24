/*
 * Runs the buttons of one panel by copying looks between pictures that share the panel's
 * coordinates: the window paints ShownPicture, and a button changes when its rectangle is copied
 * there from another picture. BuildLooks, run by timer 54, derives the pressed and checked
 * pictures from the raised and rest ones, which must be filled by then. Mouse moves set the hover,
 * a press stops hover handling, and a release reports to the host and lets it go on. Tooltips run
 * alongside on timer 60.
 */
#include "controls/ie_button.h"

#include "common/display_colors.h"
#include "controls/checkered_fill.h"
#include "controls/prompt_window.h"
#include "platform/input/cursor.h"
#include "platform/input/input_router.h"

namespace {

void Poly(platform::DeviceContext& dc, uint32_t c, std::initializer_list<platform::Point> points) {
  dc.SetPen(c);
  dc.Polyline(std::vector<platform::Point>(points));
}

std::unique_ptr<platform::DeviceContext> EmptyPicture() { return std::make_unique<platform::DeviceContext>(1, 1); }

}  // namespace

const platform::ResponseTable TIEButton::Responses{
    &platform::TWindow::Responses,
    {
        platform::On<&TIEButton::EvTimer>(platform::MessageId::Timer),
        platform::On<&TIEButton::EvLButtonDown>(platform::MessageId::LButtonDown),
        platform::On<&TIEButton::EvMouseMove>(platform::MessageId::MouseMove),
        platform::On<&TIEButton::EvLButtonUp>(platform::MessageId::LButtonUp),
    }};

TIEButton::TIEButton(platform::Window* parent, ScreenHost& host) : platform::TWindow(parent, "Velan"), host_(host) {
  attributes.style = platform::style::kChild;
  attributes.x = 0;
  attributes.y = 0;
  attributes.width = 1;
  attributes.height = 1;
  DropPictures();
}

// Gives each picture a 1 x 1 context rather than null, since Paint and ShowLook use them without a
// test.
void TIEButton::DropPictures() {
  ShownPicture = EmptyPicture();
  PressedPicture = EmptyPicture();
  RaisedPicture = EmptyPicture();
  RestPicture = EmptyPicture();
  CheckedPicture = EmptyPicture();
  host_.MakeFont(*RestPicture, "Arial Cyr", 8, false, false, false);
  host_.MakeFont(*RaisedPicture, "Arial Cyr", 8, false, false, false);
}

void TIEButton::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.background = platform::Background::None;
}

void TIEButton::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *ShownPicture, rect.left, rect.top);
}

// Returns the character 0, not '0', outside the state string. BuildLooks then takes neither its
// flattening nor its checked branch, and PressButton, which stops at states above '1', goes on.
char TIEButton::StateOf(int button) const {
  if (PanelStates == nullptr || button < 0 || static_cast<size_t>(button) >= PanelStates->size()) return 0;
  return (*PanelStates)[static_cast<size_t>(button)];
}

int TIEButton::ButtonAt(platform::Point p) const {
  if (Panel == nullptr) return -1;
  for (int i = 0; i < Panel->ButtonCount && i < TIEPanelStruct::kMaxButtons; ++i) {
    const platform::Rect& r = ButtonRect(i);
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return i;
  }
  return -1;
}

// Goes by way of the window's own place: a window at 105 over a panel at 100 turns client x 3 into
// 3 + 105 - 100 = 8.
platform::Point TIEButton::PanelPoint(platform::Point client) const {
  const platform::Rect w = GetWindowRect();
  return {client.x + w.left - PanelRect.left, client.y + w.top - PanelRect.top};
}

void TIEButton::ShowLook(int button, const platform::DeviceContext& from) {
  const platform::Rect& r = ButtonRect(button);
  ShownPicture->Blit(r.left, r.top, r.Width(), r.Height(), from, r.left, r.top);
  InvalidateRect(r, true);
}

void TIEButton::EvTimer(int id) {
  KillTimer(id);
  if (id == 54) BuildLooks();
  else if (id == 60) OpenTooltip();
}

platform::Point TIEButton::TooltipPoint() const {
  const platform::Point cursor = platform::GetCursorPos();
  const platform::Point at = Parent() != nullptr ? Parent()->ScreenToClient(cursor) : cursor;
  return {at.x, at.y + 20};
}

// The tooltip is not kept inside the picture's right edge.
void TIEButton::OpenTooltip() {
  if (TooltipShown || Panel == nullptr || HoverButton < 0) return;
  const FixedString<40>& text = Panel->Tooltips[static_cast<size_t>(HoverButton)];
  if (text.empty()) return;
  const platform::Point at = TooltipPoint();
  Tooltip = new TPrompt(Parent(), text.view(), at.x, at.y);
  Tooltip->Create();
  TooltipShown = 1;
}

// Callers take false as the sign that the tooltip may still be pending, and kill timer 60 instead.
bool TIEButton::CloseTooltip() {
  if (!TooltipShown) return false;
  TooltipShown = 0;
  delete Tooltip;
  Tooltip = nullptr;
  return true;
}

void TIEButton::BuildLooks() {
  if (Panel == nullptr) return;
  const int w = RestPicture->Width();
  const int h = RestPicture->Height();
  for (int i = 0; i < Panel->ButtonCount; ++i) {
    const char st = StateOf(i);
    if (st != '0' && st != '3') continue;
    const platform::Rect& r = ButtonRect(i);
    // The raised look with its edge painted over in light grey gives the flat one. Rows count from
    // 0 here, so a button is taken to start at the panel's top.
    RestPicture->Blit(r.left, 0, r.Width(), r.Height(), *RaisedPicture, r.left, 0);
    Poly(*RestPicture, ColorLtGray,
         {{r.left, 0}, {r.right - 1, 0}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, 0}});
    CheckedBuilt[static_cast<size_t>(i)] = 0;
  }
  ShownPicture = std::make_unique<platform::DeviceContext>(w, h);
  CheckedPicture = std::make_unique<platform::DeviceContext>(w, h);
  PressedPicture = std::make_unique<platform::DeviceContext>(w, h);
  ShownPicture->Blit(0, 0, w, h, *RestPicture, 0, 0);
  for (int i = 0; i < Panel->ButtonCount; ++i) {
    const char st = StateOf(i);
    if (st == '2') continue;
    const platform::Rect& r = ButtonRect(i);
    const int l = r.left, rr = r.right, b = r.bottom;
    // The raised face moves one pixel right and down to look pushed in: with l = 10 and rr = 50,
    // columns 11 to 48 land on 12 to 49.
    PressedPicture->Blit(l + 2, 2, rr - l - 2, b - 2, *RaisedPicture, l + 1, 1);
    Poly(*PressedPicture, ColorGray, {{l, b - 1}, {l, 0}, {rr - 1, 0}});
    Poly(*PressedPicture, ColorLtGray, {{l + 1, b - 2}, {l + 1, 1}, {rr - 1, 1}});
    Poly(*PressedPicture, ColorWhite, {{l, b - 1}, {rr - 1, b - 1}, {rr - 1, 0}});
    if (st == '3') {
      BuildCheckedLook(i);
      ShownPicture->Blit(l, 0, rr - l, b, *CheckedPicture, l, 0);
    }
  }
  TooltipShown = 0;
  Captured = 0;
  PressedButton = -1;
  HoverButton = -1;
  Invalidate(true);
}

bool TIEButton::BuildCheckedLook(int i) {
  const platform::Rect& r = ButtonRect(i);
  const int l = r.left, rr = r.right, b = r.bottom;
  FillCheckered(*CheckedPicture, {l, 0, rr, b}, ColorLtGray, ColorWhite);
  // Each row of the rest look is trimmed to its first and last pixel that is not light grey, and
  // that span is copied one pixel right and down: ink at 20 to 30 lands on 21 to 31. Grey gaps
  // inside the span are copied too and hide the checker. In a row without ink x1 ends at rr - 1,
  // past x2, so nothing is copied.
  for (int y = 1; y <= b - 2; ++y) {
    int x1 = l + 1;
    while (x1 < rr - 1 && RestPicture->GetPixel(x1, y) == ColorLtGray) ++x1;
    int x2 = rr - 2;
    while (x1 < x2 && RestPicture->GetPixel(x2, y) == ColorLtGray) --x2;
    if (x1 <= x2) CheckedPicture->Blit(x1 + 1, y + 1, x2 - x1 + 1, 1, *RestPicture, x1, y);
  }
  // The edges come last, as a shifted span can reach row b - 1 or column rr - 1.
  Poly(*CheckedPicture, ColorGray, {{l, b - 1}, {l, 0}, {rr - 1, 0}});
  Poly(*CheckedPicture, ColorWhite, {{l, b - 1}, {rr - 1, b - 1}, {rr - 1, 0}});
  CheckedBuilt[static_cast<size_t>(i)] = 1;
  return true;
}

void TIEButton::EvLButtonDown(platform::Point p) {
  PressButton(PanelPoint(p));
  DefaultHandling();
}
void TIEButton::EvMouseMove(platform::Point p) {
  TrackMouse(PanelPoint(p));
  DefaultHandling();
}
void TIEButton::EvLButtonUp(platform::Point p) {
  ReleaseButton(PanelPoint(p));
  DefaultHandling();
}

void TIEButton::PressButton(platform::Point p) {
  if (!CloseTooltip()) KillTimer(60);
  const int i = ButtonAt(p);
  // A button of a state above '1' is recorded as well, though it gets no pressed look here;
  // ReleaseButton still passes it to the host.
  if (i >= 0) PressedButton = i;
  if (i < 0 || StateOf(i) > '1') return;
  const platform::Rect& r = ButtonRect(i);
  KeepMessageOnTop(r.Offset(PanelRect.left, PanelRect.top));
  const platform::Rect w = GetWindowRect();
  platform::ClipCursor(r.Offset(w.left, w.top));
  ShowLook(i, *PressedPicture);
}

void TIEButton::TrackMouse(platform::Point p) {
  if (PressedButton >= 0 || Panel == nullptr) return;
  // Capture keeps the moves coming after the pointer has left the window, which is how the last
  // button gets its rest look back. The tooltip delay starts with the capture, not anew for each
  // button.
  if (Captured == 0) {
    SetCapture();
    Captured = 1;
    SetTimer(60, platform::GetDoubleClickTime());
  }
  const int i = ButtonAt(p);
  if ((i < 0 || i != HoverButton) && HoverButton >= 0) {
    ShowLook(HoverButton, StateOf(HoverButton) == '3' ? *CheckedPicture : *RestPicture);
    KeepMessageOnTop(ButtonRect(HoverButton).Offset(PanelRect.left, PanelRect.top));
  }
  if (i < 0) {
    platform::Window::ReleaseCapture();
    Captured = 0;
    // The tooltip's place must be read before CloseTooltip deletes it. Converting 0, 0 gives the
    // shift from screen to client: -100, -50 for a client area at 100, 50.
    if (TooltipShown && Parent() != nullptr) {
      const platform::Point o = Parent()->ScreenToClient({0, 0});
      Parent()->InvalidateRect(Tooltip->GetWindowRect().Offset(o.x, o.y), true);
    }
    if (!CloseTooltip()) KillTimer(60);
    if (Parent() != nullptr) Parent()->UpdateWindow();
    HoverButton = -1;
    return;
  }
  if (i == HoverButton) return;
  ShowLook(i, StateOf(i) == '3' ? *PressedPicture : *RaisedPicture);
  MoveTooltip(i);
  KeepMessageOnTop(ButtonRect(i).Offset(PanelRect.left, PanelRect.top));
  HoverButton = i;
}

// A tooltip that shows follows the hover to a button with a tooltip of its
// own; a button without one closes it, or keeps it from opening.
void TIEButton::MoveTooltip(int i) {
  const FixedString<40>& text = Panel->Tooltips[static_cast<size_t>(i)];
  if (text.empty()) {
    if (!CloseTooltip()) KillTimer(60);
    return;
  }
  if (!TooltipShown || Parent() == nullptr) return;
  const platform::Point o = Parent()->ScreenToClient({0, 0});
  Parent()->InvalidateRect(Tooltip->GetWindowRect().Offset(o.x, o.y), true);
  Tooltip->RenderText(text.view());
  const platform::Point at = TooltipPoint();
  Tooltip->SetWindowPos(platform::ZOrder::NoChange,
                        {at.x, at.y, at.x + Tooltip->attributes.width, at.y + Tooltip->attributes.height},
                        platform::position::kNoActivate | platform::position::kNoRedraw);
  Tooltip->Invalidate(true);
}

void TIEButton::ReleaseButton(platform::Point p) {
  const int i = ButtonAt(p);
  if (i >= 0) ShowLook(i, StateOf(i) == '3' ? *PressedPicture : *RaisedPicture);
  // The host gets the index of the pressed button, -1 when there was none; clearing it afterwards
  // lets TrackMouse follow the hover again.
  host_.FinishPanelClick({p.x + PanelRect.left, p.y + PanelRect.top}, PressedButton);
  PressedButton = -1;
}

bool TIEButton::KeepMessageOnTop(const platform::Rect& g) {
  platform::Rect b;
  char style = 0;
  if (!host_.MessageBoxRect(b, style)) return false;
  platform::Rect p = b, a = b;
  // The box is split into a 34 x 43 corner a and a body p. With style 'a' and a box from 100, 100
  // to 300, 200 the corner ends at 134, 143 and the body runs from there to 300, 200. Another
  // style leaves both as the whole box.
  switch (style) {
    case 'a': a = {b.left, b.top, b.left + 34, b.top + 43}; p.left = b.left + 34; p.top = b.top + 43; break;
    case 'b': a = {b.right - 34, b.top, b.right, b.top + 43}; p.right = b.right - 34; p.top = b.top + 43; break;
    case 'c': a = {b.right - 34, b.bottom - 43, b.right, b.bottom}; p.right = b.right - 34; p.bottom = b.bottom - 43; break;
    case 'd': a = {b.left, b.bottom - 43, b.left + 34, b.bottom}; p.left = b.left + 34; p.bottom = b.bottom - 43; break;
    default: break;
  }
  for (const platform::Rect& part : {p, a}) {
    // Edges that merely touch do not count as overlap. The first part hit ends the search: the
    // host repaints it in box coordinates, and it is validated here so that this window does not
    // paint over it.
    if (g.right > part.left && g.left < part.right && g.bottom > part.top && g.top < part.bottom) {
      host_.InvalidateMessageBox(part.Offset(-b.left, -b.top));
      ValidateRect(part.Offset(-PanelRect.left, -PanelRect.top));
      return true;
    }
  }
  return false;
}
