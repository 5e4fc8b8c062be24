#pragma once
// TTaskWind: the task list window beside the simulated screen. Made hidden by
// the screen's start-up and kept for the run; the task statements fill the
// session record's task table and arm the window's timers, and the window
// types the tasks out, slides the oldest away when the list is full, greys
// finished ones and hands the interpreter back through screen timer 58.
#include <array>
#include <cstdint>
#include <memory>

#include "common/fixed_string.h"
#include "common/save_file.h"
#include "controls/screen_host.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window.h"

class TTaskWind : public platform::TWindow {
 public:
  // The window's own timers (not the screen's of the same numbers).
  static constexpr int kShowTimer = 64;
  static constexpr int kAddTimer = 54;
  static constexpr int kTypeTimer = 58;
  static constexpr int kSlideTimer = 602;
  static constexpr int kGreyTimer = 605;
  // The list picture: 400 pixels wide, 15 rows high.
  static constexpr int kPictureWidth = 400;
  static constexpr int kPictureRows = 15;

  TTaskWind(platform::Window* parent, ScreenHost& host);
  ~TTaskWind() override;

  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "TTaskWind"; }
  void SetupWindow() override;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  static const platform::ResponseTable Responses;

  void EvTimer(int id);
  // Starts one of the window's timers; the window works until it hands the
  // interpreter back.
  void Arm(int timer);
  bool Working() const { return working_; }
  // A fresh list picture with its title strip and the pointer; the window's
  // size (0, 0, ListWidth, height for the rows so far and the new task).
  platform::Rect MeasureTask();
  // Draws character p of ListText for line l of task t; true once the text
  // is finished.
  bool WrapTask(int32_t& p, int32_t& l, int t);
  // The task pointer with its top-left at (x, y), keeping the pixels under it.
  platform::Point DrawFrame(platform::DeviceContext& dc, int x, int y, uint32_t colour);
  // Puts the pixels under the pointer back.
  void DrawShadow(platform::DeviceContext& dc, platform::Point p);
  int TaskDepth(int n) const;
  int RemoveColourRuns(int task);
  bool SlideUp();
  // The list drawn again from the session record (a resumed run).
  void Relayout();
  // A fresh list picture with the record's tasks drawn in it, the pointer at
  // the last open one.
  void DrawTasks();
  // The list's picture freed and the window hidden (the list is cleared).
  void Clear();

  // The record's task entry n; the one past the table holds the pending task
  // while a full list of ten slides.
  SaveTask& Task(int n);
  // How many tasks the list holds: the record's quota within 2 to 10.
  int Quota() const;

  int32_t ListWidth = 26;
  int32_t ListRows = 0;
  int32_t NewTaskLines = 0;
  uint8_t RunIndex = 0;
  int32_t DisableIndex = 0;
  std::unique_ptr<platform::DeviceContext> ListPicture;
  platform::Point TickPoint;
  FixedString<128> ListTitle;
  FixedString<128> ListText;
  int32_t TextLeft = 8;
  int32_t TextTop = 20;
  int32_t RowWidth = 0;
  int32_t RowHeight = 0;
  int32_t TextPos = 0;
  int32_t TextLine = 0;
  int32_t SlideDone = 0;
  int32_t SlideStep = 0;
  std::array<uint32_t, 11> TickPixels{};
  platform::Rect SlideRect;
  bool PointerShown = false;
  SaveTask PendingTask;

 private:
  void ShowList();
  void AddPendingTask();
  void TypeTick();
  void SlideTick();
  void GreyTask();
  // Typing done: the task counts, and the interpreter goes on.
  void TaskDrawn();
  // Screen timer 58: the interpreter goes on.
  void Resume();
  void RemovePointer();
  void PointerAt(int row);
  void InvalidateCell();
  int RowOfTask(int n) const;
  SaveFile& Record() { return host_.SessionRecord(); }
  const SaveFile& Record() const { return host_.SessionRecord(); }

  ScreenHost& host_;
  bool working_ = false;
};
