// Rebuilding a saved run: the record read back, the screen redrawn from its
// matrix slots, then the panels, regions, boxes and the element that waited.
#include <cstring>
#include <string>

#include "controls/picture_window.h"
#include "engine/screen/scrn_window.h"
#include "platform/input/keyboard.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

using namespace platform::text::literals;

bool TScrnWindow::LoadSavedState() {
  if (!ReadSavedRecord()) {
    // Reported instead of a silent exit; the saved runs stay as they are.
    platform::ShowMessageBox(this, ResumeFault.view(), ResumeFaultTitle.view());
    return false;
  }
  SaveFile& s = *Session;
  platform::KeyboardState keys = platform::GetKeyboardState();
  keys[144] = static_cast<uint8_t>((keys[144] & 0x80) | (s.LockKeys[0] & 0x01));
  keys[20] = static_cast<uint8_t>((keys[20] & 0x80) | (s.LockKeys[1] & 0x01));
  platform::SetKeyboardState(keys);
  std::string layout = platform::ActiveLayoutName();
  if (layout == platform::kLayoutRussian && s.Layout == 1) platform::ActivateLayout(platform::kLayoutUs);
  else if (layout == platform::kLayoutUs && s.Layout == 0) platform::ActivateLayout(platform::kLayoutRussian);
  s.Layout = platform::ActiveLayoutName() == platform::kLayoutUs ? 1 : 0;
  if (s.WinKeyOption == 1) HideTaskBar();  // option(winkey,1) hid it before the interruption
  if (s.Exam == 1 && !s.AttestBarRect.IsEmpty()) {
    const platform::Rect place = s.AttestBarRect;
    ShowAttestBar(s.QuestionCount);
    s.AttestBarRect = place;
    PlaceAttestBar();
  }
  CurCadr = FindCadrByName(s.CadrName.view());  // the record's check found it
  bool pictures = RestoreSlotPictures();
  Statement = Cadrs[CurCadr].Lines[s.CurLine].Statement;
  ArgPos = 0;
  if (!pictures) {
    if (ResumeRefused) platform::ShowMessageBox(this, ResumeFault.view(), ResumeFaultTitle.view());
    return false;
  }
  if (!s.MessageName.empty() && !(s.MessageName == ":\n")) {
    LoadMessage();
    if (MessageWindow != nullptr) MessageWindow->Show(platform::ShowCommand::ShowNoActivate);
    MessageShown = 1;
  } else {
    s.MessageName.Clear();
  }
  if (!(s.TaskBoxName == ":\n") && !s.TaskBoxName.empty()) DrawTask(s.TaskBoxRect.left, s.TaskBoxRect.top);
  else s.TaskBoxName.Clear();
  if (s.OwlCorner != 'c') PlaceSova(s.OwlCorner);
  if (!s.MenuName.empty()) {
    // The loader puts the description's position back; a popup keeps its click.
    const int x = s.MenuX, y = s.MenuY;
    if (s.MenuName[0] == '^') LoadListMenu(s.MenuName.c_str());
    else LoadMenu(s.MenuName.c_str());
    if (s.InputState == 4 && Menu->PopupAtClick) {
      s.MenuX = x;
      s.MenuY = y;
    }
  }
  if (s.IEPanelOption == 1) MakePanelWindows();
  Invalidate(true);
  return true;
}

// The section of region.sit that a hot region was made from, without the
// script error that a missing one would raise in a running frame.
bool TScrnWindow::RegionSectionExists(const char* name) {
  int entry = -1;
  for (int i = 0; i < kToolFileCount; ++i) {
    if (ToolFiles[i].Name == "region.sit" && ToolFiles[i].Loaded) entry = i;
  }
  if (entry < 0) return false;
  char label[32] = {};
  FixedString<32> text = name;
  text.Append(":\n");
  std::memcpy(label, text.c_str(), text.size());
  UnscrambleLine(label);
  uint32_t start = ToolFiles[entry].Start;
  uint32_t end = ToolFiles[kToolFileCount].Start;
  for (int i = entry + 1; i <= kToolFileCount; ++i) {
    if (ToolFiles[i].Start > start) {
      end = ToolFiles[i].Start;
      break;
    }
  }
  int pos = static_cast<int>(start);
  int32_t keep_end = SitEnd;
  SitEnd = static_cast<int32_t>(end);
  bool found = false;
  while (pos < SitEnd) {
    int before = pos;
    if (std::string_view(ReadSitLine(ToolText.get(), pos)) == label) {
      found = true;
      break;
    }
    if (pos == before) break;
  }
  SitEnd = keep_end;
  return found;
}

void TScrnWindow::RestoreFrameState() {
  if (ResumeRefused || RunEnded) return;
  SaveFile& s = *Session;
  RestorePanels();
  // A hot region given by a literal shape has no section to come back from:
  // it is dropped rather than ending the resumed run with a script error.
  for (int i = 0; i < static_cast<int>(s.HotRegions.size()); ++i) {
    SaveHotRegion& h = s.HotRegions[i];
    if (h.Free) continue;
    if (RegionSectionExists(h.Name.c_str())) {
      RestoreHotRegion(i, LoadRegionSection(h.Name.c_str()));
    } else {
      h.Free = 1;
    }
  }
  for (int i = 0; i < static_cast<int>(s.Prompts.size()); ++i) {
    SavePrompt& p = s.Prompts[static_cast<size_t>(i)];
    if (p.Free) continue;
    if (RegionSectionExists(p.Name.c_str())) Regions[static_cast<size_t>(i)] = LoadRegionSection(p.Name.c_str());
    else p.Free = 1;
  }
  // Text blocks: the pixels under each kept again, then the block drawn anew.
  for (int i = 0; i < static_cast<int>(s.TextAreas.size()); ++i) {
    const SaveTextArea& t = s.TextAreas[static_cast<size_t>(i)];
    if (t.Free != 0 || t.Slot < 0) continue;
    SaveAreaBackground(SlotOfLevel(t.Slot), i);
    SetText(t.Name.view(), i, true);
  }
  if (!s.TaskListRect.IsEmpty()) RelayoutTasks();
  if (!s.MessageName.empty()) RedrawRect(MessageState.Box, true);
  // A new step: no key, no character, no click point (the menu's comes below).
  ClearStepInput();
  switch (s.InputState) {
    case 1:
      EditArea.Name = s.InputName;
      EditArea.Rect.left = s.InputX + PictureOrigin.x;
      EditArea.Rect.top = s.InputY + PictureOrigin.y;
      LoadTextArea(true);
      if (CreateEditField()) TrplClickOn = 1;
      break;
    case 2:
      if (LoadList(s.InputName.c_str())) {
        if (s.InputName[0] == '#') CreateListWindows();
        else CreatePictureList();
      }
      break;
    case 3:
      StartMoving();
      s.DragRect = {};
      s.DragX = s.DragY = -1;
      break;
    case 4:
      ClickPoint = {s.MenuX, s.MenuY};
      MousePoint = {s.MenuX + 4, s.MenuY + 4};
      OpenMenu(0);
      break;
    case 5:
    case 6:
      SetupRubber(s.InputName.c_str());
      s.DragRect = {};
      s.DragX = s.DragY = -1;
      if (s.InputState == 6) TrplClickOn = 1;
      break;
    case 9:
      ShowSimWindows(false);
      BuildButtonTable();
      break;
    case 0:
      if (Statement.view().substr(0, 9) == "t_readall") TrplClickOn = 1;
      break;
    default:
      break;
  }
  // When the wait ends the run goes on by the waiting line's own transition,
  // as it would have without the interruption; its random markers are drawn anew.
  const CadrLineStruct* line = LineAt(s.CurLine);
  Transition = SubstVars(line ? line->Transition.c_str() : "");
  Transition = SubstRnd(Transition.c_str());
  ClickCount = 0;
  ArmTimer(602, 200);
  ReopenTimer = 602;
  DblClickOn = 1;
  InputBlocked = 1;
  if (s.InputState != 1 && !ErrorReview) SetFocus();
  if (ErrorReview) ShowErrorCounter();
}
