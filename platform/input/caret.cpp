/*
 * Keeps the one caret in WindowSystem; showing, hiding or moving it restarts the blink and
 * requests a redraw through Changed, and does nothing while the caret has no owner.
 */
#include "platform/input/caret.h"

#include "platform/driver/driver.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {
WindowSystem::Caret& C() { return WindowSystem::Get().caret; }
void Changed() {
  C().epoch = NowMs();  // a moved or shown caret starts its blink on
  WindowSystem::Get().MarkDirty();
}
}  // namespace

void CreateCaret(Window* owner, int width, int height) {
  if (!owner || !owner->IsCreated()) return;
  // Replaces an existing caret, even another window's. The hide count starts at 1, so one
  // ShowCaret reveals it.
  C() = WindowSystem::Caret{owner, width > 0 ? width : 1, height > 0 ? height : 1, {}, 1, NowMs()};
  Changed();
}

void DestroyCaret() {
  C() = WindowSystem::Caret{};
  WindowSystem::Get().MarkDirty();
}

void ShowCaret(Window* owner) {
  if (!C().owner || (owner && owner != C().owner)) return;
  // Stops at 0, so surplus shows do not offset a later hide.
  if (C().hide_count > 0) --C().hide_count;
  Changed();
}

void HideCaret(Window* owner) {
  if (!C().owner || (owner && owner != C().owner)) return;
  ++C().hide_count;
  Changed();
}

void SetCaretPos(Point client) {
  if (!C().owner) return;
  C().pos = client;
  Changed();
}

Point GetCaretPos() { return C().pos; }

int GetCaretBlinkTime() { return WindowSystem::Get().caret_blink_ms; }

void SetCaretBlinkTime(int ms) { WindowSystem::Get().caret_blink_ms = ms > 0 ? ms : 0; }

Window* CaretOwner() { return C().owner; }

}  // namespace platform
