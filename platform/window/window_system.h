#pragma once
// The state of the window system on the program's one thread: the window
// order, focus, capture, activation, the posted-message queue, timers, the
// modal stack and the composed screen. The message loop and the back ends
// use it; program code goes through Window, TApplication and the free calls.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/graphics/surface.h"
#include "platform/window/message.h"
#include "platform/window/timer_queue.h"

namespace platform {

class Window;

class WindowSystem {
 public:
  static WindowSystem& Get();

  // Top-level windows, bottom first.
  const std::vector<Window*>& TopLevels() const { return top_levels_; }
  void AddTopLevel(Window* w);
  void RemoveTopLevel(Window* w);
  void Raise(Window* w);
  void Lower(Window* w);
  void Normalize();  // topmost above the rest, owned popups above their owner

  // The deepest window under a screen point (visible, not minimised), before
  // the disabled-window rule.
  Window* WindowAt(Point screen) const;
  // Where mouse input at that point goes: disabled windows pass it to their
  // nearest enabled ancestor, or owner for a popup. Null when nobody takes it.
  Window* MouseTarget(Point screen) const;
  // Input may reach w now (a modal loop limits it to the modal window's tree).
  bool InputAllowed(const Window* w) const;

  Window* main_window = nullptr;  // its destruction ends the message loop
  Window* focus = nullptr;
  Window* capture = nullptr;
  Window* active = nullptr;
  Window* focus_before_loss = nullptr;  // kept while the program lacks the focus
  bool program_has_focus = true;
  void ChangeFocus(Window* w);
  void Activate(Window* w);
  // The host took the focus away or gave it back.
  void ProgramFocus(bool has);

  // Posted messages and input, first in first out.
  struct Posted {
    Window* window;
    Message message;
  };
  void Post(Window* w, const Message& m) { posted_.push_back({w, m}); }
  void PurgeWindow(Window* w);
  bool quit_posted = false;
  int quit_code = 0;

  TimerQueue timers;

  // Message dispatch bookkeeping: which message each window is handling now.
  struct Handling {
    Window* window;
    const Message* message;
  };
  std::vector<Handling> handling;

  // Modal loops, innermost last.
  std::vector<Window*> modal;

  // One unit of work: a posted message (or the quit), else a paint, else a
  // due timer. False when nothing was pending.
  bool ProcessOne();
  // Runs until done() holds, the quit is posted, or the input runs out.
  // Returns false when it ended because of the quit or the input's end.
  bool RunUntil(const std::function<bool()>& done);
  bool input_exhausted = false;
  // A window may have come to need painting: its area was invalidated, or it
  // was created, shown, restored or given a parent. Until then the loop need
  // not look through the windows for one to paint.
  void MarkPaintPending() { paint_pending_ = true; }

  // The composed screen.
  void MarkDirty() { dirty_ = true; }
  bool Dirty() const { return dirty_; }
  Surface& Compose();
  // One window with its shown children composed over it, at the window's size.
  Surface ComposeTree(Window* w);
  uint32_t desktop_color = 0x008080;

  // Caret (one per program, owned by a window).
  struct Caret {
    Window* owner = nullptr;
    int width = 0;
    int height = 0;
    Point pos;
    int hide_count = 1;  // shown when 0
    uint64_t epoch = 0;
  } caret;
  int caret_blink_ms = 530;

  // Extra work the loop polls (sound ends and the like); returns true when
  // it did something. deadline reports when it wants to run next (ms), or
  // UINT64_MAX.
  std::vector<std::function<bool(uint64_t now)>> pollers;
  std::vector<std::function<uint64_t()>> deadlines;

  uint64_t NextDeadline() const;
  // Forgets every window and queued message (tests).
  void Reset();

 private:
  void ComposeWindow(Window* w, int ox, int oy, const Rect& clip, Surface& target);
  std::vector<Window*> top_levels_;
  std::deque<Posted> posted_;
  Surface screen_;
  bool dirty_ = true;
  bool paint_pending_ = true;
};

}  // namespace platform
