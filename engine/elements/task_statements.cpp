// task(, addtask(, disable and qtask(: the task( box drawn from its task.sit
// section, and the task list that the task window types out.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/display_colors.h"
#include "common/draw_helpers.h"
#include "common/string_helpers.h"
#include "common/workplace_counters.h"
#include "controls/picture_window.h"
#include "controls/task_window.h"
#include "engine/screen/screen_bitmap.h"
#include "engine/screen/scrn_window.h"
#include "platform/graphics/color.h"
#include "platform/text/cp1251.h"
#include "platform/text/text_out.h"

using namespace platform::text::literals;

namespace {

// A box has at most ten colour runs, the list twenty.
constexpr int kBoxRuns = 10;

bool ListOpen(const SaveFile& s) {
  const platform::Rect& r = s.TaskListRect;
  return r.left < r.right && r.top < r.bottom;
}

// After the text lines: the colour runs of the section up to "<stop>", at most
// max of them (the rest are passed over). None when the text already ended at
// "<stop>" (a section without colours).
int ReadColourRuns(TScrnWindow& w, SaveColourRun* runs, int max) {
  if (std::string_view(w.LineBuffer).substr(0, 6) == "<stop>") return 0;
  int count = 0;
  for (;;) {
    std::strncpy(w.LineBuffer, w.ReadSitLine(w.ToolText.get(), w.SitPos), sizeof w.LineBuffer - 1);
    w.UnscrambleCurLine();
    if (std::string_view(w.LineBuffer).substr(0, 6) == "<stop>") break;
    if (count >= max) continue;
    int v[6];
    for (int i = 0; i < 6; ++i) v[i] = Atoi(w.DescField(i, w.LineBuffer));
    SaveColourRun& r = runs[count++];
    r.Colour = static_cast<uint32_t>((v[0] & 0xFF) | (v[1] & 0xFF) << 8 | (v[2] & 0xFF) << 16);
    r.Line = v[3];
    r.First = v[4];
    r.Last = v[5];
  }
  return count;
}

// Finds the section of label (with ":\n") in task.sit, from where its lines are read.
void FindTaskSection(TScrnWindow& w, std::string_view label) {
  char buffer[32] = {};
  std::memcpy(buffer, label.data(), std::min(label.size(), sizeof buffer - 1));
  w.SitPos = w.FindSitSection("task", buffer);
}

}  // namespace

// task(name,x,y)
bool TScrnWindow::TaskCmd() {
  ArgPos = 5;
  const std::string name = StrArg(",");
  const int x = IntArg(",");
  const int y = IntArg(")");
  if (TaskBoxShown == 1) CloseTaskBox();
  Session->TaskBoxName = name + ":\n";
  Session->TaskBoxRect.left = x;
  Session->TaskBoxRect.top = y;
  DrawTask(x, y);
  Session->CurLine = NextLine();
  return true;
}

void TScrnWindow::DrawTask(int x, int y) {
  SaveFile& s = *Session;
  const std::string label(s.TaskBoxName.view());
  FindTaskSection(*this, label);
  s.TaskBoxName = label;
  platform::DeviceContext measure(1, 1);
  MakeFont(measure, "Arial Cyr", 10, false, false, false);
  const int n = ReadMessageLines("<color>");
  int width = 0;
  for (int i = 0; i < n; ++i) width = std::max(width, platform::text::TextExtent(measure, MessageLines[i].view()).cx);
  const int line_height = platform::text::TextExtent(measure, "").cy;
  SaveColourRun runs[kBoxRuns];
  const int run_count = ReadColourRuns(*this, runs, kBoxRuns);

  const int w = width + 20, h = n * line_height + 10;
  std::unique_ptr<platform::DeviceContext> box = CreateScreenBitmap(w, h);
  box->SelectFont(measure.CurrentFont());
  box->FillRect({0, 0, w, h}, ColorWhite);
  DrawDottedRect(*box, {0, 0, w, h}, platform::Rgb(255, 255, 0));
  Draw3DFrame(*box, 0, 0, w - 1, h - 1);
  box->FrameRect({2, 2, w - 2, h - 2}, ColorLtGray);
  box->SetBackgroundMode(platform::BackgroundMode::Transparent);
  box->SetTextColor(ColorBlack);
  // One current run at a time: it starts at its first character and ends after
  // its last or at its line's end, and the next one becomes current.
  int current = 0;
  for (int i = 0; i < n; ++i) {
    const std::string_view line = MessageLines[i].view();
    const std::vector<int> left = platform::text::PrefixWidths(measure, line);
    for (int j = 0; j < static_cast<int>(line.size()); ++j) {
      if (current < run_count && runs[current].Line == i) {
        if (runs[current].First == j) box->SetTextColor(platform::ColorFromBgr(runs[current].Colour));
        if (runs[current].Last + 1 == j) {
          box->SetTextColor(ColorBlack);
          ++current;
          if (current < run_count && runs[current].Line == i && runs[current].First == j)
            box->SetTextColor(platform::ColorFromBgr(runs[current].Colour));
        }
      }
      platform::text::TextOut(*box, 10 + left[static_cast<size_t>(j)], 5 + i * line_height,
                              line.substr(static_cast<size_t>(j), 1));
    }
    // A run still on this line ends with it; one that never started there is passed over.
    while (current < run_count && runs[current].Line <= i) {
      box->SetTextColor(ColorBlack);
      ++current;
    }
  }
  s.TaskBoxRect = platform::Rect{0, 0, w, h}.Offset(x, y);
  const platform::Rect& r = s.TaskBoxRect;
  TaskBoxWindow = new TMatrWind(*this, *box, nullptr, r.left + PictureOrigin.x, r.top + PictureOrigin.y,
                                r.right + PictureOrigin.x, r.bottom + PictureOrigin.y, false);
  if (IsCreated()) TaskBoxWindow->Create();
  TaskBoxShown = 1;
}

void TScrnWindow::CloseTaskBox() {
  Session->TaskBoxName.Clear();
  if (TaskBoxWindow == nullptr) return;
  delete TaskBoxWindow;
  TaskBoxWindow = nullptr;
}

// addtask(name), addtask(name,x,y) and addtask(name,x,y,"title")
bool TScrnWindow::AddTaskCmd() {
  SaveFile& s = *Session;
  ArgPos = 8;
  if (ListOpen(s)) {
    const std::string label = std::string(StrArg(")")) + ":\n";
    if (label == s.LastTaskName.view()) {
      s.CurLine = NextLine();
      return true;
    }
    ShowTaskText(label, nullptr);
    if (TaskWindow != nullptr) s.TaskListRect = TaskWindow->GetWindowRect();
  } else {
    s.TaskCount = 0;
    s.TaskTextWidth = 0;
    const std::string label = std::string(StrArg(",")) + ":\n";
    s.TaskListRect.left = Atoi(StrArg(","));
    std::string title = "Задание"_cp1251;
    const std::string_view rest = Statement.view().substr(static_cast<size_t>(std::min<int>(ArgPos, Statement.size())));
    const size_t comma = rest.find(',');
    if (comma != std::string_view::npos) {
      s.TaskListRect.top = Atoi(StrArg(","));
      // The title runs to the statement's last bracket, quotes taken off.
      std::string_view quoted = Statement.view().substr(static_cast<size_t>(std::min<int>(ArgPos, Statement.size())));
      const size_t close = quoted.rfind(')');
      if (close != std::string_view::npos) quoted = quoted.substr(0, close);
      quoted = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string_view();
      title = SubstVars(std::string(quoted).c_str());
    } else {
      s.TaskListRect.top = Atoi(StrArg(")"));
    }
    ShowTaskText(label, title.c_str());
  }
  InputBlocked = 1;
  UpdateRegionCursor(MousePoint.x, MousePoint.y, true);
  return false;
}

void TScrnWindow::ShowTaskText(std::string_view label, const char* title) {
  if (TaskWindow == nullptr) return;
  SaveFile& s = *Session;
  TTaskWind& w = *TaskWindow;
  const int n = s.TaskCount;
  if (title != nullptr) {
    s.TaskTitle = title;
    w.ListTitle = s.TaskTitle.view();
    w.RunIndex = 0;
    s.ColourRunCount = 0;
    w.Arm(TTaskWind::kShowTimer);
  } else {
    w.Arm(TTaskWind::kAddTimer);
  }
  SaveTask& task = w.Task(n);
  task.Name = label;
  s.LastTaskName = label;
  FindTaskSection(*this, label);
  const int lines = ReadMessageLines("<color>");
  // The task's own text only, whole lines with their line ends within the field.
  task.Text.Clear();
  int kept = 0;
  for (int i = 0; i < lines; ++i) {
    std::string_view line = MessageLines[i].view();
    const size_t room = task.Text.kCapacity - task.Text.size();
    if (room == 0) break;
    line = line.substr(0, std::min(line.size(), room - 1));
    task.Text.Append(line);
    task.Text.Append('\n');
    ++kept;
    s.TaskTextWidth = std::max(s.TaskTextWidth, platform::text::TextExtent(*w.ListPicture, line).cx);
  }
  w.NewTaskLines = kept;
  const int first = std::min<int>(w.RunIndex, static_cast<int>(s.ColourRuns.size()));
  const int count = ReadColourRuns(*this, s.ColourRuns.data() + first, static_cast<int>(s.ColourRuns.size()) - first);
  for (int k = 0; k < count; ++k) s.ColourRuns[static_cast<size_t>(first + k)].Task = n;
  s.ColourRunCount = static_cast<uint8_t>(first + count);
  CountTaskInJDat();
}

// disable(name) and disable()
bool TScrnWindow::DisableCmd() {
  ArgPos = 8;
  const std::string label = std::string(StrArg(")")) + ":\n";
  if (!ListOpen(*Session) || TaskWindow == nullptr) {
    Session->CurLine = NextLine();
    return true;
  }
  TaskWindow->ListText = label;
  TaskWindow->Arm(TTaskWind::kGreyTimer);
  InputBlocked = 1;
  return false;
}

// qtask(n)
bool TScrnWindow::QTaskCmd() {
  ArgPos = 6;
  Session->TaskQuota = Atoi(StrArg(")"));
  Session->CurLine = NextLine();
  return true;
}

void TScrnWindow::ClearTaskList() {
  SaveFile& s = *Session;
  const platform::Rect shown = s.TaskListRect;
  if (TaskWindow != nullptr) TaskWindow->Clear();
  s.LastTaskName.Clear();
  s.TaskListRect = {};
  s.ColourRunCount = 0;
  // The screen under the window is painted again.
  if (!shown.IsEmpty()) InvalidateRect(shown, true);
}

void TScrnWindow::RelayoutTasks() {
  if (TaskWindow == nullptr) return;
  TaskWindow->Relayout();
  TaskWindow->UpdateWindow();
}
