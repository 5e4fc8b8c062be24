#include "controls/task_window.h"

#include <algorithm>
#include <string_view>

#include "common/display_colors.h"
#include "common/draw_helpers.h"
#include "platform/font/font.h"
#include "platform/graphics/color.h"
#include "platform/text/text_out.h"

namespace {

// The pointer's pixels, from its top-left corner.
constexpr platform::Point kTickPixels[11] = {{7, 0}, {6, 1}, {5, 2}, {4, 3}, {3, 4}, {3, 5},
                                             {2, 6}, {1, 6}, {1, 5}, {1, 4}, {0, 4}};
constexpr platform::Point kTickLine[7] = {{7, 0}, {3, 4}, {3, 5}, {2, 6}, {1, 6}, {1, 4}, {-1, 4}};

}  // namespace

const platform::ResponseTable TTaskWind::Responses{
    &platform::TWindow::Responses,
    {
        platform::On<&TTaskWind::EvTimer>(platform::MessageId::Timer),
    }};

TTaskWind::TTaskWind(platform::Window* parent, ScreenHost& host) : platform::TWindow(parent), host_(host) {
  // Disabled, so that mouse and keys go on to the training screen.
  attributes.style = platform::style::kPopup | platform::style::kDisabled | platform::style::kThickFrame;
  attributes.x = attributes.y = attributes.width = attributes.height = 0;
  ListPicture = std::make_unique<platform::DeviceContext>(1, 1);
  // 9 points on a workplace with a 16-pixel screen font, smaller on larger ones.
  const int text_height = host_.TextHeight() > 0 ? host_.TextHeight() : 16;
  ListPicture->SelectFont(
      platform::Font::Create({"Arial Cyr", platform::HeightForPoints(144 / text_height), 400, false, false}));
}

TTaskWind::~TTaskWind() = default;

void TTaskWind::GetWindowClass(platform::WindowClass& wc) const {
  platform::TWindow::GetWindowClass(wc);
  wc.background = platform::Background::None;
}

void TTaskWind::SetupWindow() {
  platform::TWindow::SetupWindow();
  ListPicture->SetBackgroundMode(platform::BackgroundMode::Transparent);
  SetWindowPos(platform::ZOrder::NoChange, {0, 0, 0, 0}, platform::position::kHide | platform::position::kNoActivate);
  TextLeft = 8;
  TextTop = 20;
  ListRows = 0;
  RunIndex = 0;
  ListWidth = 26;
}

void TTaskWind::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *ListPicture, rect.left, rect.top);
}

SaveTask& TTaskWind::Task(int n) {
  if (n >= 0 && n < static_cast<int>(Record().Tasks.size())) return Record().Tasks[static_cast<size_t>(n)];
  return PendingTask;
}

int TTaskWind::Quota() const {
  // Below two the first task would slide itself; above ten the table is full.
  return std::clamp(static_cast<int>(Record().TaskQuota), 2, static_cast<int>(Record().Tasks.size()));
}

void TTaskWind::Arm(int timer) {
  working_ = true;
  SetTimer(timer, 1);
}

void TTaskWind::Resume() {
  working_ = false;
  host_.ArmScreenTimer(58, 1);
}

void TTaskWind::EvTimer(int id) {
  switch (id) {
    case kShowTimer: ShowList(); break;
    case kAddTimer: AddPendingTask(); break;
    case kTypeTimer: TypeTick(); break;
    case kSlideTimer: SlideTick(); break;
    case kGreyTimer: GreyTask(); break;
    default: break;
  }
}

platform::Rect TTaskWind::MeasureTask() {
  RowHeight = platform::text::TextExtent(*ListPicture, "F").cy - 1;
  ListPicture->SelectSurface(std::make_shared<platform::Surface>(kPictureWidth, kPictureRows * RowHeight));
  PointerShown = false;
  ListPicture->FillRect({0, 0, kPictureWidth, 18}, ColorBlack);
  DrawDottedRect(*ListPicture, {0, 0, kPictureWidth, 18}, ColorGray);
  ListPicture->FillRect({0, 18, kPictureWidth, kPictureRows * RowHeight}, ColorWhite);
  DrawDottedRect(*ListPicture, {0, 18, kPictureWidth, kPictureRows * RowHeight}, ColorYellow);
  ListPicture->SetTextColor(ColorYellow);
  platform::text::TextOut(*ListPicture, 3, 2, ListTitle.view());
  ListPicture->SetTextColor(ColorBlack);
  TickPoint = DrawFrame(*ListPicture, TextLeft, ListRows * RowHeight + TextTop + 3, ColorBlack);
  return {0, 0, ListWidth, (ListRows + NewTaskLines) * RowHeight + TextTop + 7};
}

bool TTaskWind::WrapTask(int32_t& p, int32_t& l, int t) {
  SaveFile& s = Record();
  const int runs = std::min<int>(s.ColourRunCount, static_cast<int>(s.ColourRuns.size()));
  // A text always ends in "\n"; its end stands in for one all the same.
  if (p >= static_cast<int>(ListText.size())) return true;
  if (ListText[p] == '\n') {
    if (p + 1 >= static_cast<int>(ListText.size())) return true;
    if (ListPicture->TextColor() != ColorBlack && Task(t).Open) {
      // A run still open at its line's end ends there.
      ListPicture->SetTextColor(ColorBlack);
      ++RunIndex;
    }
    // A run that never started on its line (it begins past the line's end)
    // would hold back every later run: it is passed over.
    while (RunIndex < runs && s.ColourRuns[RunIndex].Task == t && s.ColourRuns[RunIndex].Line <= l) ++RunIndex;
    ListText = ListText.view().substr(static_cast<size_t>(p) + 1);
    p = 0;
    ++ListRows;
    ++l;
  }
  const std::string_view line = ListText.view();
  RowWidth = p == 0 ? 0 : platform::text::TextExtent(*ListPicture, line.substr(0, static_cast<size_t>(p))).cx;
  RowHeight = platform::text::TextExtent(*ListPicture, line.substr(0, static_cast<size_t>(p))).cy - 1;
  // A run ends before the next one starts, so that a run may begin right
  // after the one before it.
  if (RunIndex < runs) {
    const SaveColourRun& r = s.ColourRuns[RunIndex];
    if (r.Last == p - 1 && r.Line == l && r.Task == t) {
      ListPicture->SetTextColor(ColorBlack);
      ++RunIndex;
    }
  }
  if (RunIndex < runs) {
    const SaveColourRun& r = s.ColourRuns[RunIndex];
    if (r.First == p && r.Line == l && r.Task == t) ListPicture->SetTextColor(platform::ColorFromBgr(r.Colour));
  }
  platform::text::TextOut(*ListPicture, TextLeft + RowWidth + 10, ListRows * RowHeight + TextTop,
                          line.substr(static_cast<size_t>(p), 1));
  ++p;
  return false;
}

platform::Point TTaskWind::DrawFrame(platform::DeviceContext& dc, int x, int y, uint32_t colour) {
  for (size_t i = 0; i < TickPixels.size(); ++i) TickPixels[i] = dc.GetPixel(x + kTickPixels[i].x, y + kTickPixels[i].y);
  platform::Point line[7];
  for (size_t i = 0; i < 7; ++i) line[i] = {x + kTickLine[i].x, y + kTickLine[i].y};
  const uint32_t pen = dc.PenColor();
  const int width = dc.PenWidth();
  dc.SetPen(colour, 1);
  dc.Polyline(line);
  dc.SetPen(pen, width);
  PointerShown = true;
  InvalidateRect({x, y, x + 8, y + 7}, true);
  return {x, y};
}

void TTaskWind::DrawShadow(platform::DeviceContext& dc, platform::Point p) {
  for (size_t i = 0; i < TickPixels.size(); ++i) {
    if (TickPixels[i] != platform::kInvalidColor) dc.SetPixel(p.x + kTickPixels[i].x, p.y + kTickPixels[i].y, TickPixels[i]);
  }
  PointerShown = false;
  InvalidateRect({p.x, p.y, p.x + 8, p.y + 7}, true);
}

void TTaskWind::RemovePointer() {
  // Put back only what a pointer covers, so that no stale pixels are laid twice.
  if (PointerShown) DrawShadow(*ListPicture, TickPoint);
}

void TTaskWind::PointerAt(int row) {
  RemovePointer();
  TickPoint = DrawFrame(*ListPicture, 8, row * RowHeight + TextTop + 3, ColorBlack);
}

int TTaskWind::TaskDepth(int n) const {
  const SaveFile& s = Record();
  if (n < 1) return 0;
  if (n == 1) return s.Tasks[0].Open ? 1 : s.Tasks[1].Number;
  int depth = s.Tasks[1].Number;
  for (int i = 1; i < n && i < static_cast<int>(s.Tasks.size()); ++i) depth += s.Tasks[static_cast<size_t>(i)].Open;
  return depth;
}

int TTaskWind::RemoveColourRuns(int task) {
  SaveFile& s = Record();
  const int runs = std::min<int>(s.ColourRunCount, static_cast<int>(s.ColourRuns.size()));
  int first = -1, count = 0;
  for (int i = 0; i < runs; ++i) {
    if (s.ColourRuns[static_cast<size_t>(i)].Task != task) continue;
    if (first < 0) first = i;
    ++count;
  }
  if (count == 0) return 0;
  // The runs after them move down whatever task they belong to: the pending
  // task of a slide has its runs there too.
  std::copy(s.ColourRuns.begin() + first + count, s.ColourRuns.begin() + runs, s.ColourRuns.begin() + first);
  RunIndex = static_cast<uint8_t>(std::max(0, RunIndex - count));
  s.ColourRunCount = static_cast<uint8_t>(runs - count);
  return count;
}

// Two pixels a tick, one at the last when the distance is odd: the rows move
// up by task 1's rows exactly, so that they stand where the list's layout
// (the greying, a resumed run) puts them.
bool TTaskWind::SlideUp() {
  const int target = Task(1).Lines * RowHeight;
  SlideStep = std::min(SlideStep, target - SlideDone);
  if (SlideStep > 0) {
    ListPicture->Blit(SlideRect.left, SlideRect.top, SlideRect.Width(), SlideRect.Height(), *ListPicture, 0,
                      SlideRect.top + SlideStep);
    InvalidateRect(SlideRect, true);
    SlideDone += SlideStep;
  }
  return SlideDone >= target;
}

int TTaskWind::RowOfTask(int n) const {
  int row = 0;
  for (int i = 0; i < n && i < static_cast<int>(Record().Tasks.size()); ++i) row += Record().Tasks[static_cast<size_t>(i)].Lines;
  return row;
}

void TTaskWind::ShowList() {
  KillTimer(kShowTimer);
  TextLeft = 8;
  TextTop = 20;
  ListWidth = 26;
  const platform::Rect size = MeasureTask();
  platform::Rect& list = Record().TaskListRect;
  list = size.Offset(list.left, list.top);
  SetWindowPos(platform::ZOrder::NoChange, list, platform::position::kShow | platform::position::kNoActivate);
  SetTimer(kAddTimer, 1);
}

void TTaskWind::AddPendingTask() {
  KillTimer(kAddTimer);
  SaveFile& s = Record();
  const int n = s.TaskCount;
  const platform::Rect window = GetWindowRect();
  if (n >= Quota()) {
    if (ListRows != 0) RemovePointer();
    const int top = Task(0).Lines * RowHeight + TextTop;
    SlideRect = {0, top, window.Width(), (window.Height() + Task(1).Lines * RowHeight) / 4 * 4};
    SlideDone = 0;
    SlideStep = 2;
    SetTimer(kSlideTimer, 1);
    return;
  }
  TextPos = 0;
  TextLine = 0;
  ListText = Task(n).Text.view();
  ListPicture->SetTextColor(ColorBlack);
  TextLeft = 8;
  if (ListRows != 0) PointerAt(ListRows);
  Task(n).Number = TaskDepth(n);
  TextLeft += 10 * Task(n).Number;
  ListWidth = std::max(ListWidth, s.TaskTextWidth + TextLeft + 26);
  SetWindowPos(platform::ZOrder::NoChange,
               {window.left, window.top, window.left + ListWidth,
                window.top + (ListRows + NewTaskLines) * RowHeight + TextTop + 7},
               platform::position::kNoActivate);
  Task(n).Open = 1;
  if (host_.RunSettings().size() > 3 && host_.RunSettings()[3] == '1') {
    SetTimer(kTypeTimer, 1);
    return;
  }
  while (!WrapTask(TextPos, TextLine, n)) InvalidateCell();
  TaskDrawn();
}

void TTaskWind::InvalidateCell() {
  const int x = TextLeft + RowWidth + 10;
  InvalidateRect({x, ListRows * RowHeight + TextTop, x + 16, (ListRows + 1) * RowHeight + TextTop}, false);
}

void TTaskWind::TaskDrawn() {
  SaveFile& s = Record();
  RunIndex = s.ColourRunCount;
  ++ListRows;
  Task(s.TaskCount).Lines = static_cast<uint8_t>(TextLine + 1);
  ++s.TaskCount;
  Resume();
}

void TTaskWind::TypeTick() {
  if (!WrapTask(TextPos, TextLine, Record().TaskCount)) {
    InvalidateCell();
    return;
  }
  KillTimer(kTypeTimer);
  TaskDrawn();
}

void TTaskWind::SlideTick() {
  if (!SlideUp()) return;
  KillTimer(kSlideTimer);
  SetTimer(kAddTimer, 1);
  SaveFile& s = Record();
  const int lines = Task(1).Lines;
  ListRows -= lines;
  TickPoint.y -= lines * RowHeight;
  for (int i = 2; i <= s.TaskCount; ++i) Task(i - 1) = Task(i);
  RemoveColourRuns(1);
  const int runs = std::min<int>(s.ColourRunCount, static_cast<int>(s.ColourRuns.size()));
  for (int i = 0; i < runs; ++i) {
    if (s.ColourRuns[static_cast<size_t>(i)].Task > 0) --s.ColourRuns[static_cast<size_t>(i)].Task;
  }
  --s.TaskCount;
  // The slid rows took their dotted ground along, a row out of step with the
  // ground below them when the distance is odd: the list is laid out again
  // as a resumed run lays it out. The pending task's runs stay next.
  const uint8_t pending_runs = RunIndex;
  DrawTasks();
  RunIndex = pending_runs;
  Invalidate(true);
}

void TTaskWind::GreyTask() {
  KillTimer(kGreyTimer);
  SaveFile& s = Record();
  int target = -1;
  for (int i = 0; i < s.TaskCount; ++i) {
    const SaveTask& t = s.Tasks[static_cast<size_t>(i)];
    if (!t.Open) continue;
    if (ListText == ":\n") target = i;  // no name: the last open task
    else if (t.Name.view() == ListText.view()) {
      target = i;
      break;
    }
  }
  if (target < 0) {
    Resume();
    return;
  }
  SaveTask& task = s.Tasks[static_cast<size_t>(target)];
  DisableIndex = target;
  ListPicture->SetTextColor(ColorLtGray);
  RemovePointer();
  TextLeft = 8 + 10 * task.Number;
  const int first_row = RowOfTask(target);
  const std::string_view text = task.Text.view();
  int row = first_row;
  for (size_t start = 0; start < text.size(); ++row) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    for (size_t j = 0; j < line.size(); ++j) {
      const int x = TextLeft + (j == 0 ? 0 : platform::text::TextExtent(*ListPicture, line.substr(0, j)).cx) + 10;
      platform::text::TextOut(*ListPicture, x, row * RowHeight + TextTop, line.substr(j, 1));
    }
    start = end + 1;
  }
  InvalidateRect({0, first_row * RowHeight + TextTop, GetWindowRect().Width(), row * RowHeight + TextTop}, true);
  task.Open = 0;
  ListPicture->SetTextColor(ColorBlack);
  // The pointer stands at the nearest open task before the finished one; with
  // none there, at the first open task after it, and with none left it goes.
  int open = -1;
  for (int i = target; i >= 0 && open < 0; --i) {
    if (s.Tasks[static_cast<size_t>(i)].Open) open = i;
  }
  for (int i = target + 1; i < s.TaskCount && open < 0; ++i) {
    if (s.Tasks[static_cast<size_t>(i)].Open) open = i;
  }
  if (open >= 0) PointerAt(RowOfTask(open));
  RemoveColourRuns(target);
  Resume();
}

void TTaskWind::Relayout() {
  SaveFile& s = Record();
  const platform::Rect list = s.TaskListRect;
  ListWidth = list.Width();
  NewTaskLines = 0;
  TextTop = 20;
  ListTitle = s.TaskTitle.view();
  s.TaskCount = std::min<uint8_t>(s.TaskCount, static_cast<uint8_t>(s.Tasks.size()));
  DrawTasks();
  SetWindowPos(platform::ZOrder::NoChange, list, platform::position::kShow | platform::position::kNoActivate);
  Invalidate(true);
}

void TTaskWind::DrawTasks() {
  SaveFile& s = Record();
  ListRows = 0;
  RunIndex = 0;
  TextLeft = 8;
  MeasureTask();
  RemovePointer();
  for (int i = 0; i < s.TaskCount; ++i) {
    const SaveTask& t = s.Tasks[static_cast<size_t>(i)];
    ListText = t.Text.view();
    TextPos = 0;
    TextLine = 0;
    TextLeft = 8 + 10 * t.Number;
    // A finished task's runs were removed when it was greyed.
    ListPicture->SetTextColor(t.Open ? ColorBlack : ColorLtGray);
    while (!WrapTask(TextPos, TextLine, i)) {
    }
    ++ListRows;
  }
  ListPicture->SetTextColor(ColorBlack);
  RunIndex = s.ColourRunCount;
  for (int i = s.TaskCount - 1; i >= 0; --i) {
    if (s.Tasks[static_cast<size_t>(i)].Open) {
      PointerAt(RowOfTask(i));
      break;
    }
  }
}

void TTaskWind::Clear() {
  Show(platform::ShowCommand::Hide);
  ListPicture->SelectSurface(std::make_shared<platform::Surface>(1, 1));
  PointerShown = false;
  RunIndex = 0;
  ListRows = 0;
  for (int id : {kShowTimer, kAddTimer, kTypeTimer, kSlideTimer, kGreyTimer}) KillTimer(id);
  working_ = false;
}
