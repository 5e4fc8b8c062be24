// Hint regions: prompt( attaches a hint text to a region of the picture; when
// the mouse rests in it for the double-click time (timer 60) the hint window
// opens above or below the region, and it closes when the mouse leaves.
// delprompt( removes hints.
#include <string>

#include "controls/prompt_window.h"
#include "engine/screen/scrn_window.h"
#include "platform/input/input_router.h"

bool TScrnWindow::PromptCmd() {
  SaveFile& s = *Session;
  const char* text = Statement.c_str();
  int pos = 7;  // after "prompt("
  int name_end = pos;
  const std::string name = ReadToken(text, ",", name_end);
  platform::Region region = GetRegionArg(text, pos, ",", false);
  const std::string_view rest = Statement.view();
  std::string hint;
  char place = 'a';
  const size_t open = rest.find('"', static_cast<size_t>(pos));
  if (open != std::string_view::npos) {
    size_t close = rest.find('"', open + 1);
    if (close == std::string_view::npos) close = rest.size();
    hint = std::string(rest.substr(open + 1, close - open - 1));
    if (close + 2 < rest.size() && rest[close + 1] == ',') place = rest[close + 2];
  }
  for (size_t i = 0; i < s.Prompts.size(); ++i) {
    SavePrompt& p = s.Prompts[i];
    if (!p.Free) continue;
    p.Free = 0;
    p.Text = hint;  // cut to the field's 127 characters
    Regions[i] = region;
    p.Name = name;
    p.Place = place;
    break;
  }
  s.CurLine = NextLine();
  return true;
}

bool TScrnWindow::DelPromptCmd() {
  SaveFile& s = *Session;
  int pos = 10;  // after "delprompt("
  const std::string name = ReadToken(Statement.c_str(), ")", pos);
  const bool all = name == "0";
  for (int i = 0; i < static_cast<int>(s.Prompts.size()); ++i) {
    SavePrompt& p = s.Prompts[static_cast<size_t>(i)];
    if (p.Free || (!all && !(p.Name == name))) continue;
    p.Free = 1;
    p.Name.Clear();
    // The hint window is this slot's only when its hint is the one showing, so
    // it is closed once, however the regions overlap.
    if (HintIndex == i) CloseHintWindow();
    Regions[static_cast<size_t>(i)] = platform::Region();
    UpdateWindow();
    if (HintIndex == i) HintIndex = -1;
    if (HintTimer) {
      KillTimer(60);
      HintTimer = 0;
    }
    if (!all) break;
  }
  s.CurLine = NextLine();
  return true;
}

void TScrnWindow::CloseHintWindow() {
  if (HintWindow == nullptr) return;
  const platform::Point client = ScreenToClient(platform::Point{0, 0});
  InvalidateRect(HintWindow->GetWindowRect().Offset(client.x, client.y), false);
  delete HintWindow;
  HintWindow = nullptr;
}

void TScrnWindow::TrackRegions(int x, int y) {
  const SaveFile& s = *Session;
  const platform::Point point{x, y};
  if (HintIndex >= 0 && !Regions[static_cast<size_t>(HintIndex)].Contains(point)) {
    CloseHintWindow();
    HintIndex = -1;
  }
  if (HintTimer) return;
  for (int i = 0; i < static_cast<int>(s.Prompts.size()); ++i) {
    if (s.Prompts[static_cast<size_t>(i)].Free || i == HintIndex) continue;
    if (Regions[static_cast<size_t>(i)].Contains(point)) {
      SetTimer(60, platform::GetDoubleClickTime());
      HintTimer = 1;
      return;
    }
  }
}

void TScrnWindow::ShowRegionPrompt() {
  // One hint window at a time: overlapping regions hand it on.
  CloseHintWindow();
  const SavePrompt& p = Session->Prompts[static_cast<size_t>(HintIndex)];
  const platform::Rect box = Regions[static_cast<size_t>(HintIndex)].Bounds().Offset(PictureOrigin.x, PictureOrigin.y);
  int x = MousePoint.x + PictureOrigin.x;
  const int y = p.Place == 'b' ? box.bottom + 20 : box.top - 20;
  auto* hint = new TPrompt(this, p.Text.view(), x, y);
  if (x + hint->attributes.width > PictureOrigin.x + kScreenWidth) x = PictureOrigin.x + kScreenWidth - hint->attributes.width;
  hint->attributes.x = x;
  hint->Create();
  HintWindow = hint;
}
