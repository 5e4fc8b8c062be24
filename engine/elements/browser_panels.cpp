// Browser-style panels: option(, iepanel( and delete(, the panels read from
// menu.sit, their buttons found by the 3-D edges of the first picture, drawn
// into the back buffer and given to their windows.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/display_colors.h"
#include "common/string_helpers.h"
#include "controls/ie_button.h"
#include "controls/picture_window.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/scrn_window.h"
#include "platform/input/cursor.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"

using namespace platform::text::literals;

namespace {

constexpr int kPanels = 7;
constexpr size_t kLabelMax = 12;  // the label's characters before ":\n"

// Free is 0 while a slot holds a panel. DestroyIEPanel sets it to 1 but leaves the slot's other
// fields, the name among them, as they were.
bool InUse(const SavePanel& p) { return p.Free == 0; }

// Right and bottom edges are exclusive: a rectangle ending at x = 100 does not overlap one that
// starts at x = 100.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

}  // namespace

bool TScrnWindow::OptionCmd() {
  SetOption();
  Session->CurLine = NextLine();
  return true;
}

// ArgPos 7 is the first character after "option(". A value other than 1 or 0 changes no option.
void TScrnWindow::SetOption() {
  SaveFile& s = *Session;
  ArgPos = 7;
  const std::string name = StrArg(",");
  const char v = StrArg(")")[0];
  if (name == "settext") {
    if (v == '1') s.SetTextOption = 1;
    else if (v == '0') s.SetTextOption = 0;
  } else if (name == "iepanel") {
    if (v == '1') {
      // The windows are made here, before a panel exists; a later create takes one over by its
      // slot number.
      s.IEPanelOption = 1;
      MakePanelWindows();
    } else if (v == '0' && s.IEPanelOption == 1) {
      // Closing the panels also deletes their windows, so a later option(iepanel,1) has to make
      // them anew.
      s.IEPanelOption = 0;
      for (int p = 0; p < kPanels; ++p) CloseIEPanel(p);
    }
  } else if (name == "winkey") {
    // The stored option is compared first, so a repeated winkey value neither hides nor shows the
    // task bar a second time.
    if (v == '1' && s.WinKeyOption == 0) {
      HideTaskBar();
      s.WinKeyOption = 1;
    } else if (v == '0' && s.WinKeyOption == 1) {
      ShowTaskBar();
      s.WinKeyOption = 0;
    }
    SetFocus();
  }
}

// PanelWindows holds plain owning pointers: CloseIEPanel deletes them and sets them back to null,
// which is what lets this loop fill the slot again.
void TScrnWindow::MakePanelWindows() {
  for (int i = 0; i < kPanels; ++i) {
    // A second option(iepanel,1) keeps the windows and the panels they show.
    if (PanelWindows[i] != nullptr) continue;
    PanelWindows[i] = new TIEButton(this, *this);
    PanelWindows[i]->Create();
  }
}

// The name must carry its ":\n" ending as create stores it. Names left in freed slots are compared
// as well, so the caller has to check InUse on the result.
int TScrnWindow::PanelNamed(std::string_view name) const {
  for (int i = 0; i < kPanels; ++i)
    if (Session->Panels[i].Name.view() == name) return i;
  return -1;
}

bool TScrnWindow::IEPanelCmd() {
  SaveFile& s = *Session;
  if (s.IEPanelOption == 1) IEPanelCommand();
  // While bit 0x20 is set, as create leaves it, CurLine stays on this statement and the script
  // waits with input blocked. With the option off the statement is passed over.
  if (s.IEPanelOption == 1 && (PendingElements & 0x20)) {
    InputBlocked = 1;
    return false;
  }
  s.CurLine = NextLine();
  return true;
}

void TScrnWindow::IEPanelCommand() {
  SaveFile& s = *Session;
  ArgPos = 8;
  std::string label = StrArg(",");
  // The cut is made for every command, so a label of 15 characters is shortened alike on create
  // and on show and is still found.
  if (label.size() > kLabelMax) label.resize(kLabelMax);  // Name holds 12 characters and ":\n"
  const std::string name = label + ":\n";
  const std::string command = ReadToken(Statement.c_str(), ",)", ArgPos);
  // Steps over the comma or bracket to the next argument, but stays on the closing NUL when the
  // statement ends early.
  if (Statement[static_cast<size_t>(ArgPos)] != 0) ++ArgPos;
  if (command == "create") {
    // If no slot is free, p stays 0 and the panel in slot 0 gives way to the new one.
    int p = 0;
    for (int i = 0; i < kPanels; ++i)
      if (!InUse(s.Panels[i])) {
        p = i;
        break;
      }
    // Returns at once for a free slot; it does its work when slot 0 is taken over from a panel
    // still in use.
    DestroyIEPanel(p);
    SavePanel& panel = s.Panels[p];
    panel.X = IntArg(",");
    panel.Y = IntArg(")");
    panel.Name = name;
    // LoadIEPanelMenu fills this struct and finds its section by panel.Name, so both must be set
    // before it is called.
    PanelStructs[p] = std::make_unique<TIEPanelStruct>();
    panel.Free = 0;
    panel.Slot = p;
    panel.Texts.Clear();
    // A new panel stays hidden until iepanel( show sets this.
    panel.Visible = 0;
    // LoadIEPanelMenu overwrites the states it finds and appends the rest, so characters of an
    // earlier, longer panel would otherwise remain at the end.
    panel.States.Clear();
    LoadIEPanelMenu(p);
    // Marks the panel as waiting for its buttons to be found; IEPanelCmd holds the script on this
    // bit.
    PendingElements |= 0x20;
    ArmTimer(64, 1);
  } else if (command == "show" || command == "hide") {
    const uint8_t v = command == "show" ? 1 : 0;
    // -1 stands for all panels in use, both in ShowSimWindows and in the loop below.
    int target = -1;
    if (label == "all") {
      for (SavePanel& panel : s.Panels)
        if (InUse(panel)) panel.Visible = v;
    } else {
      target = PanelNamed(name);
      if (target >= 0 && InUse(s.Panels[target])) s.Panels[target].Visible = v;
    }
    // Visible must be set before this call: when hiding, ShowSimWindows paints each panel whose
    // Visible is still 1 into the back buffer.
    ShowSimWindows(target, v == 1);
    const bool every = target < 0 || !InUse(s.Panels[target]);
    // The loop goes over the other panels too, because redrawing the screen under a hidden one can
    // wipe part of a panel that overlaps it.
    for (int i = 0; i < kPanels; ++i) {
      if (!InUse(s.Panels[i]) || !PanelStructs[i]) continue;
      // A panel hidden for good leaves the screen's picture where it lay;
      // the back buffer would otherwise show it again on the next repaint.
      if (v == 0 && (every || i == target) && s.Panels[i].Visible == 0)
        RedrawRect(PanelStructs[i]->Rect, s.ScreenOn == 1);
      DrawIEPanels(*BackBuffer, PanelStructs[i]->Rect);
      if (PanelWindows[i] != nullptr) PanelWindows[i]->Invalidate(true);
    }
  } else if (command == "modify") {
    ModifyIEPanel(PanelNamed(name));
  } else if (command == "delete") {
    const int p = PanelNamed(name);
    if (p >= 0) DestroyIEPanel(p);
  }
}

// Changes one button of a panel: its state character in the record, its look in the window's
// pictures and, for a text field, the stored text. Buttons count from 0; an unknown panel (-1) or
// button leaves everything as it is.
void TScrnWindow::ModifyIEPanel(int p) {
  SaveFile& s = *Session;
  if (p < 0 || !InUse(s.Panels[p]) || !PanelStructs[p] || PanelWindows[p] == nullptr) return;
  TIEPanelStruct& panel = *PanelStructs[p];
  TIEButton& w = *PanelWindows[p];
  const int b = IntArg(",");
  if (b < 0 || b >= panel.ButtonCount) return;
  const std::string value = ReadToken(Statement.c_str(), ")", ArgPos);
  std::strncpy(LineBuffer, value.c_str(), sizeof LineBuffer - 1);
  LineBuffer[sizeof LineBuffer - 1] = 0;
  // The states are edited in a copy and written back below, once the new character is known.
  std::string states(s.Panels[p].States.view());
  const size_t bi = static_cast<size_t>(b);
  if (bi >= states.size()) return;
  const platform::Rect& r = panel.ButtonRects[bi];
  // Button rectangles are relative to the panel, and its pictures share one layout, so source and
  // target use the same coordinates.
  auto copy = [&](const platform::DeviceContext& from) {
    w.ShownPicture->Blit(r.left, r.top, r.Width(), r.Height(), from, r.left, r.top);
  };
  const char first = LineBuffer[0];
  // An empty value names no state: the button keeps its own. Its NUL in the
  // state field would end the field there and take every later button's state.
  if (first == 0 && states[bi] != '2') return;
  if (states[bi] == '0') {
    states[bi] = first;
    if (first == '3') {
      // The checked look is built the first time a button needs it and kept for later.
      if (!w.CheckedBuilt[bi]) w.BuildCheckedLook(b);
      copy(*w.CheckedPicture);
    }
  }
  // This also runs right after a change from '0' to '3'. It then writes '3' again and copies
  // nothing, since first is not '0'. For a change from '3' to '0' it brings back the rest picture.
  if (states[bi] == '3') {
    states[bi] = first;
    if (first == '0') copy(*w.RestPicture);
  }
  s.Panels[p].States = states;
  if (states[bi] == '2') {
    // Drops the first and last character, the quotes around the text: a value of 5 characters
    // gives the 3 between them, and one shorter than 2 gives an empty text.
    const std::string text = value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string();
    // SetPanelText takes the new text from LineBuffer, so the text without its quotes has to
    // replace the raw value there.
    std::strncpy(LineBuffer, text.c_str(), sizeof LineBuffer - 1);
    LineBuffer[sizeof LineBuffer - 1] = 0;
    DrawPanelText(p, b, text);
    SetPanelText(p, b);
  }
  DrawIEPanels(*BackBuffer, panel.Rect);
  w.InvalidateRect(r, true);
}

// The text of a text field in both pictures of the panel, and on its window.
void TScrnWindow::DrawPanelText(int p, int b, std::string_view text) {
  TIEButton& w = *PanelWindows[p];
  const platform::Rect& r = PanelStructs[p]->ButtonRects[static_cast<size_t>(b)];
  // Keeps clear of the field's frame and of 16 pixels at its right: a field {100, 0, 200, 20}
  // takes text in {104, 3, 184, 16}.
  const platform::Rect t{r.left + 4, r.top + 3, r.right - 16, r.bottom - 4};
  // Both pictures get the text, so that it does not vanish when the window changes from one to the
  // other. The white fill removes the previous text first.
  for (platform::DeviceContext* dc : {w.RestPicture.get(), w.RaisedPicture.get()}) {
    dc->FillRect(t, ColorWhite);
    dc->SetTextColor(ColorBlack);
    dc->SetBackgroundColor(ColorWhite);
    platform::text::TextOutClipped(*dc, t.left, t.top, t, text);
  }
  w.ShownPicture->Blit(r.left, r.top, r.Width(), r.Height(), *w.RestPicture, r.left, r.top);
}

bool TScrnWindow::DeleteCmd() {
  ArgPos = 7;
  const std::string kind = StrArg(",");
  if (kind == "iepanel") {
    const int n = IntArg(")");
    // -1 destroys all panels, other numbers are slot indices. The windows remain for the next
    // create.
    if (n == -1)
      for (int p = 0; p < kPanels; ++p) DestroyIEPanel(p);
    else if (n >= 0 && n < kPanels)
      DestroyIEPanel(n);
  }
  Session->CurLine = NextLine();
  return true;
}

// Reads a panel's section: a first line with the raised picture, the rest picture and the button
// count, then a line for each button with its state as the first character and its tooltip in
// field 1.
void TScrnWindow::LoadIEPanelMenu(int p) {
  SavePanel& panel = Session->Panels[p];
  TIEPanelStruct& ps = *PanelStructs[p];
  char label[32] = {};
  std::strncpy(label, panel.Name.c_str(), sizeof label - 1);
  SitPos = FindSitSection("menu", label);
  NextSitLine();
  ps.RaisedFile = DescField(0, LineBuffer);
  ps.RaisedFile.Append(PictureExt.view());
  ps.RestFile = DescField(1, LineBuffer);
  ps.RestFile.Append(PictureExt.view());
  int n = Atoi(DescField(2, LineBuffer));
  // Tooltips and ButtonRects are filled by button index, so the count from the section is held to
  // kMaxButtons.
  if (n > TIEPanelStruct::kMaxButtons) n = TIEPanelStruct::kMaxButtons;
  std::string states(panel.States.view());
  for (int i = 0; i < n; ++i) {
    NextSitLine();
    if (static_cast<size_t>(i) < states.size()) states[static_cast<size_t>(i)] = LineBuffer[0];
    else states.push_back(LineBuffer[0]);
    ps.Tooltips[static_cast<size_t>(i)] = DescField(1, LineBuffer);
  }
  panel.States = states;
}

// Finds the buttons of panel p, or with -1 those of a created panel that has none yet, looked for
// from the highest slot down. The scan follows the edges in the raised picture and the states,
// then sets up the window's pictures and place.
void TScrnWindow::FindIEButtons(int p) {
  SaveFile& s = *Session;
  const bool created = p == -1;
  if (created) {
    for (int i = kPanels - 1; i >= 0 && p == -1; --i)
      if (InUse(s.Panels[i]) && PanelStructs[i] && PanelStructs[i]->ButtonCount == 0) p = i;
    if (p == -1) return;
  }
  if (!PanelStructs[p] || PanelWindows[p] == nullptr) return;
  SavePanel& panel = s.Panels[p];
  TIEPanelStruct& ps = *PanelStructs[p];
  ps.ButtonCount = 0;
  std::unique_ptr<platform::DeviceContext> raised = LoadMatrixFile(ps.RaisedFile.view());
  // Taken now, because the rest picture loaded further down may change these members; both
  // pictures are copied at this size.
  const int w = LoadedWidth;
  const int h = LoadedHeight;
  const platform::Rect rect{panel.X, panel.Y, panel.X + w, panel.Y + h};
  const std::string states(panel.States.view());
  // Past the last state this gives NUL, which matches none of the cases below, so the scan records
  // no button without a state.
  auto state = [&](int n) { return static_cast<size_t>(n) < states.size() ? states[static_cast<size_t>(n)] : '\0'; };
  // The texts kept for the text fields; a rebuild keeps them, a new panel has none.
  std::string texts(panel.Texts.view());
  int fields = 0;
  int run = 0, start = 0;
  char c = state(0);
  // Counts neighbouring pixels of one colour and remembers where they began. The count stops at 5,
  // so run == 5 means five or more.
  auto count = [&](int x, int y, uint32_t colour) {
    if (raised->GetPixel(x, y) == colour) {
      if (run == 0) start = x;
      if (run < 5) ++run;
    } else {
      run = 0;
    }
  };
  // The right edge is exclusive and takes in the pixel at x; the button has the full height of the
  // panel. The next button's state then decides what edge is looked for.
  auto record = [&](int x) {
    ps.ButtonRects[static_cast<size_t>(ps.ButtonCount)] = {start, 0, x + 1, h};
    ++ps.ButtonCount;
    c = state(ps.ButtonCount);
  };
  for (int x = 0; x < w && ps.ButtonCount < TIEPanelStruct::kMaxButtons; ++x) {
    if (c == '0' || c == '3') {
      // A raised button has a white top line ended by a gray pixel. White from x = 10 to 40 and
      // gray at 41 give {10, 0, 42, h}. The test comes before count, which sets run back to 0 on
      // the gray pixel.
      if (run == 5 && raised->GetPixel(x, 0) == ColorGray) record(x);
      count(x, 0, ColorWhite);
    }
    // The record above may have taken the last place, and record itself does not check for room.
    if (ps.ButtonCount >= TIEPanelStruct::kMaxButtons) break;
    if (c == '1') {
      // For state '1' the first gray edge is passed over together with the next column, and run
      // keeps its 5. White 10 to 40, gray 41, white 43 to 50 and gray 51 thus make one button {10,
      // 0, 52, h}.
      if (run == 5 && raised->GetPixel(x, 0) == ColorGray) {
        c = '0';
        ++x;
      } else {
        count(x, 0, ColorWhite);
      }
    }
    if (c == '2' && x < w) {
      // A text field is sunken, so the colours are the other way round: a gray line in row 1 ended
      // by a white pixel.
      if (run == 5 && raised->GetPixel(x, 1) == ColorWhite) {
        record(x);
        ++fields;
      }
      count(x, 1, ColorGray);
    }
  }
  if (ps.ButtonCount == 0) ScriptError("В ie-панели кнопки не обнаружены"_cp1251);
  // One entry per text field: the stored ones stay, missing ones are empty,
  // so the texts do not grow on a rebuild.
  int have = 0;
  for (char ch : texts)
    if (ch == '\n') ++have;
  // With "abc\n" stored and three text fields this gives "abc\n\n\n".
  for (; have < fields; ++have) texts += "\n";
  panel.Texts = texts;
  ps.Rect = rect;
  TIEButton& win = *PanelWindows[p];
  win.RaisedPicture = CreateScreenBitmap(w, h);
  win.RaisedPicture->Blit(0, 0, w, h, *raised, 0, 0);
  // DrawPanelText writes into both pictures, so each needs the font.
  MakeFont(*win.RaisedPicture, "Arial Cyr", 8, false, false, false);
  std::unique_ptr<platform::DeviceContext> rest = LoadMatrixFile(ps.RestFile.view());
  win.RestPicture = CreateScreenBitmap(w, h);
  win.RestPicture->Blit(0, 0, w, h, *rest, 0, 0);
  MakeFont(*win.RestPicture, "Arial Cyr", 8, false, false, false);
  FreeMemDC(raised);
  FreeMemDC(rest);
  win.PanelRect = rect;
  // The window keeps the addresses of the panel's struct and states, so DestroyIEPanel has to
  // clear them when the panel goes.
  win.Panel = &ps;
  win.PanelStates = &panel.States;
  win.SetWindowPos(platform::ZOrder::NoChange, rect.Offset(PictureOrigin.x, PictureOrigin.y),
                   platform::position::kNoActivate | platform::position::kNoRedraw);
  win.SetTimer(54, 1);
  if (created) DrawIEPanels(*BackBuffer, rect);
  else if (panel.Visible == 0) win.Show(platform::ShowCommand::Hide);
}

// Paints the visible panels into dc where they meet q, in slot order, so a higher slot lies over a
// lower one.
void TScrnWindow::DrawIEPanels(platform::DeviceContext& dc, const platform::Rect& q) {
  for (int i = 0; i < kPanels; ++i) {
    const SavePanel& panel = Session->Panels[i];
    if (!InUse(panel) || !PanelStructs[i] || PanelWindows[i] == nullptr || panel.Visible != 1) continue;
    const TIEPanelStruct& ps = *PanelStructs[i];
    if (!Overlap(ps.Rect, q)) continue;
    const TIEButton& w = *PanelWindows[i];
    const platform::Rect in{std::max(ps.Rect.left, q.left), std::max(ps.Rect.top, q.top),
                            std::min(ps.Rect.right, q.right), std::min(ps.Rect.bottom, q.bottom)};
    // The source point is the distance into the panel: for a panel at (100, 50) and a q that
    // starts at (150, 60), copying begins at (50, 10) of the rest picture.
    dc.Blit(in.left, in.top, in.Width(), in.Height(), *w.RestPicture, in.left - ps.Rect.left, in.top - ps.Rect.top);
    for (int j = 0; j < ps.ButtonCount; ++j) {
      if (static_cast<size_t>(j) >= panel.States.size() || panel.States[static_cast<size_t>(j)] != '3') continue;
      const platform::Rect& r = ps.ButtonRects[static_cast<size_t>(j)];
      dc.Blit(ps.Rect.left + r.left, ps.Rect.top + r.top, r.Width(), r.Height(), *w.CheckedPicture, r.left, r.top);
    }
  }
}

// Texts holds one line per text field in button order. With states "0202" and b = 3, k is 1;
// "abc\nxy\n" and a LineBuffer of "new" then become "abc\nnew\n".
void TScrnWindow::SetPanelText(int p, int b) {
  SavePanel& panel = Session->Panels[p];
  int k = 0;
  for (int i = 0; i < b && static_cast<size_t>(i) < panel.States.size(); ++i)
    if (panel.States[static_cast<size_t>(i)] == '2') ++k;
  const std::string texts(panel.Texts.view());
  size_t from = 0;
  for (int i = 0; i < k && from != std::string::npos; ++i) {
    from = texts.find('\n', from);
    if (from != std::string::npos) ++from;
  }
  if (from == std::string::npos) return;
  size_t to = texts.find('\n', from);
  if (to == std::string::npos) to = texts.size();
  std::string updated = texts.substr(0, from) + LineBuffer + texts.substr(to);
  // The entry was the last and had no line end of its own.
  if (to == texts.size()) updated += "\n";
  // Texts holds 63 characters: a text that would not fit, with the entries
  // behind it, is cut so that the entries keep their line ends.
  const size_t room = FixedString<64>::kCapacity;
  // At 70 characters, 7 too many, a text of 20 is cut to 13. If even dropping the whole text would
  // not be enough, the stored texts stay unchanged.
  if (updated.size() > room) {
    const size_t over = updated.size() - room;
    const size_t len = std::strlen(LineBuffer);
    if (over > len) return;
    updated = texts.substr(0, from) + std::string(LineBuffer, len - over) + updated.substr(from + len);
  }
  panel.Texts = updated;
}

void TScrnWindow::DestroyIEPanel(int p) {
  SavePanel& panel = Session->Panels[p];
  if (!InUse(panel)) return;
  // Set before the redraw at the end, as DrawIEPanels skips slots that are not in use.
  panel.Free = 1;
  TIEButton* w = PanelWindows[p];
  if (w != nullptr && w->Captured) {
    platform::Window::ReleaseCapture();
    w->Captured = 0;
  }
  // The place is needed for the redraw, so it is copied before the struct is freed.
  const platform::Rect rect = PanelStructs[p] ? PanelStructs[p]->Rect : platform::Rect{};
  PanelStructs[p].reset();
  if (w == nullptr) return;
  // Without its panel the window no longer sees the mouse leave.
  w->CloseTooltip();
  w->Panel = nullptr;
  w->PanelStates = nullptr;
  w->DropPictures();
  w->Show(platform::ShowCommand::Hide);
  // The screen's picture where the panel was, without it.
  RedrawRect(rect, Session->ScreenOn == 1);
}

// Unlike DestroyIEPanel this also removes the window, and it does so even for a slot without a
// panel.
void TScrnWindow::CloseIEPanel(int p) {
  DestroyIEPanel(p);
  if (PanelWindows[p] == nullptr) return;
  PanelWindows[p]->CloseTooltip();
  PanelWindows[p]->Destroy();
  delete PanelWindows[p];
  PanelWindows[p] = nullptr;
}

void TScrnWindow::ShowSimWindows(int panel, bool show) {
  const SaveFile& s = *Session;
  // An index out of range, or one of a slot not in use, makes the call act on all panels in use.
  const bool one = panel >= 0 && panel < kPanels && InUse(s.Panels[panel]);
  for (int i = 0; i < kPanels; ++i) {
    if ((one && i != panel) || !InUse(s.Panels[i]) || PanelWindows[i] == nullptr) continue;
    if (show) {
      PanelWindows[i]->Show(platform::ShowCommand::ShowNoActivate);
    } else {
      PanelWindows[i]->Show(platform::ShowCommand::Hide);
      // The window is gone but the panel still counts as visible, so its picture is put into the
      // back buffer in its place.
      if (s.Panels[i].Visible == 1 && PanelStructs[i]) DrawIEPanels(*BackBuffer, PanelStructs[i]->Rect);
    }
  }
}

// A panel that the script hid stays hidden when the others come back.
void TScrnWindow::ShowSimWindows(bool show) {
  if (!show) {
    ShowSimWindows(-1, false);
    return;
  }
  // One call per panel, since a call with -1 would also show those whose Visible is 0.
  for (int i = 0; i < kPanels; ++i)
    if (InUse(Session->Panels[i]) && Session->Panels[i].Visible == 1) ShowSimWindows(i, true);
}

// A release on a panel: the button is the answer; the screen finishes the
// step on timer 601. A click while a finish is already on its way, or while
// the interpreter does not wait for the student, is not an answer.
void TScrnWindow::FinishPanelClick(platform::Point at, int button) {
  SaveFile& s = *Session;
  // Comes before the test below, so the pointer gets its usual limits back even when the click is
  // not taken as an answer.
  platform::ClipCursor(CursorClip);
  if (InputBlocked || DblClickTimer != 0) return;
  InputBlocked = 1;
  ClickPoint = at;
  FixedString<128>& menu = s.StrValues[kVarMenu];
  menu.Clear();
  // The answer has at least two digits: button 3 gives "03", button 12 gives "12".
  if (button < 10) menu.Append("0");
  menu.Append(std::to_string(button));
  ClickKind = 1;
  if (s.InputState == 1) NoEditField = 0;
  ArmTimer(601, 1);
  // A value other than 0 makes further clicks return early while the finish is on its way.
  DblClickTimer = 601;
}

// With no message it returns false and leaves box and style untouched.
bool TScrnWindow::MessageBoxRect(platform::Rect& box, char& style) const {
  if (Session->MessageName.empty()) return false;
  box = MessageState.Box;
  style = Session->MessageStyle;
  return true;
}

void TScrnWindow::InvalidateMessageBox(const platform::Rect& rect) {
  if (MessageWindow != nullptr) MessageWindow->InvalidateRect(rect, true);
}

// The resume: the panels in use are read and found again, shown when visible,
// with the stored texts in their text fields.
void TScrnWindow::RestorePanels() {
  SaveFile& s = *Session;
  if (s.IEPanelOption != 1) return;
  for (int p = 0; p < kPanels; ++p) {
    if (!InUse(s.Panels[p]) || PanelWindows[p] == nullptr) continue;
    PanelStructs[p] = std::make_unique<TIEPanelStruct>();
    // The section gives the pictures and tooltips again; the states stay as
    // the record has them, so a button that modify( changed keeps its state.
    const FixedString<30> states = s.Panels[p].States;
    LoadIEPanelMenu(p);
    s.Panels[p].States = states;
    FindIEButtons(p);
    if (s.Panels[p].Visible) PanelWindows[p]->Show(platform::ShowCommand::ShowNoActivate);
    // Copied after FindIEButtons, which adds the missing empty entries.
    const std::string texts(s.Panels[p].Texts.view());
    size_t at = 0;
    // Buttons that are not text fields use up no entry: with states "02" the first line belongs to
    // button 1. An empty entry is stepped over without drawing.
    for (int b = 0; b < PanelStructs[p]->ButtonCount && at < texts.size(); ++b) {
      if (static_cast<size_t>(b) >= s.Panels[p].States.size() || s.Panels[p].States[static_cast<size_t>(b)] != '2')
        continue;
      size_t end = texts.find('\n', at);
      if (end == std::string::npos) end = texts.size();
      const std::string text = texts.substr(at, end - at);
      at = end + 1;
      if (!text.empty()) DrawPanelText(p, b, text);
    }
  }
}
