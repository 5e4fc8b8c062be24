/*
 * Keeps the order of the top-level windows, routes input, focus and activation between windows,
 * and runs the loop that delivers messages and draws the screen. RunUntil calls ProcessOne until
 * nothing is pending, then composes the screen if it is dirty and waits on the driver until
 * NextDeadline. The order in top_levels_, bottom first, serves both hit testing and composing.
 * Window pointers are held here without ownership, so PurgeWindow has to run before a window's
 * memory goes away. Handlers called through Dispatch may change this state, which is why focus and
 * active are checked again between calls.
 */
#include "platform/window/window_system.h"

#include <algorithm>

#include "platform/driver/driver.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

namespace platform {

namespace {

bool IsInputMessage(MessageId id) {
  switch (id) {
    case MessageId::MouseMove:
    case MessageId::LButtonDown:
    case MessageId::LButtonUp:
    case MessageId::LButtonDblClk:
    case MessageId::RButtonDown:
    case MessageId::RButtonUp:
    case MessageId::RButtonDblClk:
    case MessageId::KeyDown:
    case MessageId::KeyUp:
    case MessageId::SysKeyDown:
    case MessageId::SysKeyUp:
    case MessageId::Char:
    case MessageId::SysChar:
      return true;
    default:
      return false;
  }
}

// The top-level window that owns a popup (its parent's top-level window).
Window* OwnerTopLevel(Window* w) {
  if (w->IsChild() || !w->Parent()) return nullptr;
  return w->Parent()->TopLevel();
}

}  // namespace

WindowSystem& WindowSystem::Get() {
  static WindowSystem system;
  return system;
}

void WindowSystem::AddTopLevel(Window* w) {
  top_levels_.push_back(w);
  Normalize();
  MarkDirty();
}

void WindowSystem::RemoveTopLevel(Window* w) {
  std::erase(top_levels_, w);
  MarkDirty();
}

// The back of the list is the top of the screen. Normalize then has the last word, so a plain
// window raised this way still ends up below the topmost band.
void WindowSystem::Raise(Window* w) {
  auto it = std::find(top_levels_.begin(), top_levels_.end(), w);
  if (it == top_levels_.end()) return;
  top_levels_.erase(it);
  top_levels_.push_back(w);
  Normalize();
  MarkDirty();
}

void WindowSystem::Lower(Window* w) {
  auto it = std::find(top_levels_.begin(), top_levels_.end(), w);
  if (it == top_levels_.end()) return;
  top_levels_.erase(it);
  top_levels_.insert(top_levels_.begin(), w);
  Normalize();
  MarkDirty();
}

void WindowSystem::Normalize() {
  // Owned popups right above their owner (keeping their own order), then the
  // topmost band above everything else.
  std::vector<Window*> order;
  order.reserve(top_levels_.size());
  // Places a window and then, recursively, the popups it owns. With P owned by A, raising A in [A,
  // P, B] gives [P, B, A]; B is placed, then A followed by P, so the result is [B, A, P].
  std::function<void(Window*)> place = [&](Window* w) {
    order.push_back(w);
    for (Window* p : top_levels_)
      if (OwnerTopLevel(p) == w) place(p);
  };
  // Only windows whose owner is not in the list start a group; the others are reached through
  // their owner.
  for (Window* w : top_levels_) {
    Window* owner = OwnerTopLevel(w);
    bool owner_listed = owner && std::find(top_levels_.begin(), top_levels_.end(), owner) != top_levels_.end();
    if (!owner_listed) place(w);
  }
  // Windows that no group reached are appended, so that reordering cannot drop one from the list.
  for (Window* w : top_levels_)
    if (std::find(order.begin(), order.end(), w) == order.end()) order.push_back(w);
  // A popup owned by a topmost window is in the band too, so that it stays
  // above its owner (a dialog of a topmost panel).
  auto topmost_band = [](Window* w) {
    for (Window* o = w; o != nullptr; o = OwnerTopLevel(o))
      if (o->IsTopmost()) return true;
    return false;
  };
  // The partition must be stable: it keeps the popup-above-owner order just built within each of
  // the two bands.
  std::stable_partition(order.begin(), order.end(), [&](Window* w) { return !topmost_band(w); });
  top_levels_ = std::move(order);
}

Window* WindowSystem::WindowAt(Point screen) const {
  for (auto it = top_levels_.rbegin(); it != top_levels_.rend(); ++it) {
    Window* w = *it;
    if (!w->IsVisible() || !w->GetWindowRect().Contains(screen)) continue;
    // Descend into the topmost child that holds the point.
    for (;;) {
      Window* hit = nullptr;
      const auto& kids = w->Children();
      for (auto c = kids.rbegin(); c != kids.rend(); ++c) {
        Window* k = *c;
        if (!k->IsChild() || !k->IsCreated() || !k->IsVisible()) continue;
        // The point must also lie in the parent's client area, because a child is drawn clipped to
        // it and its hidden part must not take the mouse.
        if (k->GetWindowRect().Contains(screen) &&
            w->ClientToScreen(w->GetClientRect()).Contains(screen)) {
          hit = k;
          break;
        }
      }
      if (!hit) return w;
      w = hit;
    }
  }
  return nullptr;
}

Window* WindowSystem::MouseTarget(Point screen) const {
  // Capture wins wherever the point is, without a look at whether the window is enabled.
  if (capture) return capture;
  Window* w = WindowAt(screen);
  while (w && !w->IsEnabled()) w = w->Parent();
  if (w && !w->IsCreated()) return nullptr;
  return w;
}

bool WindowSystem::InputAllowed(const Window* w) const {
  if (!w || !w->IsCreated()) return false;
  // Only the innermost modal window counts; the trees of outer modal windows are shut out until it
  // leaves the stack.
  if (modal.empty()) return true;
  return w->IsDescendantOf(modal.back());
}

void WindowSystem::ChangeFocus(Window* w) {
  // Without the program focus the request is only remembered, and no messages are sent.
  // ProgramFocus(true) carries it out later.
  if (!program_has_focus) {
    focus_before_loss = w;
    return;
  }
  Window* old = focus;
  if (old == w) return;
  // Set before any handler runs, so that a nested ChangeFocus shows up as focus != w in the checks
  // below.
  focus = w;
  if (w) {
    Window* top = w->TopLevel();
    if (top != active) Activate(top);
    if (focus != w) return;  // the activation moved it on
  }
  if (old && old->IsCreated()) {
    Message m{MessageId::KillFocus};
    m.other = w;
    old->Dispatch(m);
  }
  // The KillFocus handler may have moved the focus or destroyed w; SetFocus goes out only if w
  // still holds it.
  if (w && focus == w) {
    Message m{MessageId::SetFocus};
    m.other = old;
    w->Dispatch(m);
  }
}

void WindowSystem::Activate(Window* w) {
  if (w == active) return;
  if (w && (w->attributes.style & style::kNoActivate)) return;
  Window* old = active;
  active = w;
  if (w) Raise(w);
  // Both captions are redrawn after active has changed and before either window hears of it.
  for (Window* x : {old, w})
    if (x && x->IsCreated() && x->caption_) {
      x->PaintFrame();
      x->SurfaceChanged();
    }
  if (old && old->IsCreated()) {
    Message m{MessageId::Activate, 0};
    m.other = w;
    old->Dispatch(m);
  }
  if (w && w->IsCreated() && active == w) {
    Message m{MessageId::Activate, 1};
    m.other = old;
    w->Dispatch(m);
  }
}

void WindowSystem::ProgramFocus(bool has) {
  if (has == program_has_focus) return;
  // Focus and flag change before KillFocus is sent, so a handler that calls ChangeFocus only
  // replaces the remembered window.
  if (!has) {
    Window* old = focus;
    focus_before_loss = old;
    focus = nullptr;
    program_has_focus = false;
    if (old && old->IsCreated()) {
      Message m{MessageId::KillFocus};
      old->Dispatch(m);
    }
  } else {
    // Must come before ChangeFocus, which would otherwise just record the window again.
    program_has_focus = true;
    Window* back = focus_before_loss;
    focus_before_loss = nullptr;
    if (back && back->IsCreated()) ChangeFocus(back);
  }
}

void WindowSystem::PurgeWindow(Window* w) {
  // Messages that merely mention w in their other field go too, since that pointer would dangle.
  std::erase_if(posted_, [&](const Posted& p) { return p.window == w || p.message.other == w; });
  timers.KillAll(w);
  if (focus == w) focus = nullptr;
  if (focus_before_loss == w) focus_before_loss = nullptr;
  if (capture == w) capture = nullptr;
  if (active == w) active = nullptr;
  if (caret.owner == w) caret = Caret{};
  if (main_window == w) main_window = nullptr;
  std::erase(top_levels_, w);
  // Entries are blanked, not erased, so the dispatches still in progress keep their places in the
  // list.
  for (Handling& h : handling)
    if (h.window == w) h.window = nullptr;
}

namespace {

// Depth first, parent before children. A hidden window ends the search of its whole subtree.
Window* FindPaint(Window* w) {
  if (!w->IsCreated() || !w->IsVisible()) return nullptr;
  if (!w->InvalidArea().IsEmpty()) return w;
  for (Window* c : w->Children())
    if (c->IsChild())
      if (Window* p = FindPaint(c)) return p;
  return nullptr;
}

}  // namespace

bool WindowSystem::ProcessOne() {
  while (!posted_.empty()) {
    // Copied and popped before dispatch, because the handler may post or purge messages and change
    // the queue.
    Posted p = posted_.front();
    posted_.pop_front();
    if (!p.window || !p.window->IsCreated()) continue;
    if (IsInputMessage(p.message.id)) {
      if (!InputAllowed(p.window)) continue;
      // The look goes up to the parents and owners that may take input now:
      // under a modal loop its owner's filters (a frame's menu keys, a
      // dialog's mnemonics) do not see the keys of the modal window.
      bool kept = false;
      for (Window* a = p.window; a && !kept && InputAllowed(a); a = a->Parent())
        kept = a->PreProcessInput(p.message, p.window);
      if (kept) return true;
    }
    p.window->Dispatch(p.message);
    return true;
  }
  // Reached only with the posted queue empty, so messages already posted are still delivered
  // before the quit takes effect.
  if (quit_posted) return false;
  const uint64_t now = NowMs();
  for (auto& poll : pollers)
    if (poll(now)) return true;
  if (paint_pending_) {
    for (Window* w : top_levels_) {
      if (Window* p = FindPaint(w)) {
        // The area is taken before the handler runs, so a handler that does
        // not paint still leaves the window valid and the loop does not spin.
        p->BeginPaint();
        Message m{MessageId::Paint};
        p->Dispatch(m);
        return true;
      }
    }
    // Cleared only after a full scan found nothing to paint; each paint returns earlier and leaves
    // the flag set for the next window.
    paint_pending_ = false;
  }
  if (auto fired = timers.TakeDue(now)) {
    Message m{MessageId::Timer, fired->id};
    fired->window->Dispatch(m);
    return true;
  }
  return false;
}

uint64_t WindowSystem::NextDeadline() const {
  uint64_t d = timers.NextDue();
  for (const auto& f : deadlines) d = std::min(d, f());
  if (caret.owner && caret.hide_count == 0 && caret_blink_ms > 0) {
    const uint64_t now = NowMs();
    // Next caret flip: with epoch 1000, blink 530 and now 2100, phase is 1100 / 530 = 2 and the
    // deadline is 1000 + 3 * 530 = 2590.
    const uint64_t phase = (now - caret.epoch) / static_cast<uint64_t>(caret_blink_ms);
    d = std::min(d, caret.epoch + (phase + 1) * static_cast<uint64_t>(caret_blink_ms));
  }
  return d;
}

bool WindowSystem::RunUntil(const std::function<bool()>& done) {
  // No real phase has this value, so the first idle pass with a caret marks the screen dirty.
  uint64_t caret_phase = UINT64_MAX;
  while (!done()) {
    if (ProcessOne()) continue;
    if (quit_posted || input_exhausted) return false;
    if (caret.owner && caret_blink_ms > 0) {
      uint64_t phase = (NowMs() - caret.epoch) / static_cast<uint64_t>(caret_blink_ms);
      if (phase != caret_phase) {
        caret_phase = phase;
        MarkDirty();
      }
    }
    Driver& driver = CurrentDriver();
    // Frames are composed only once all pending work is done, so a burst of messages costs one
    // frame.
    if (dirty_ && driver.ShowsFrames()) driver.Present(Compose());
    if (!driver.WaitForInput(NextDeadline())) {
      // Remembered in the object, so that enclosing RunUntil calls end as well once they go idle.
      input_exhausted = true;
      return false;
    }
  }
  return true;
}

// ox and oy are where the parent's client corner falls in target, as rect_ is relative to it. A
// window at (10, 20) with client origin (3, 22) passes (13, 42) to its children.
void WindowSystem::ComposeWindow(Window* w, int ox, int oy, const Rect& clip, Surface& target) {
  const Rect r = w->rect_.Offset(ox, oy);
  const Rect area = r.Intersect(clip);
  const Surface& s = w->surface_;
  for (int y = area.top; y < area.bottom; ++y) {
    // The surface may be smaller than the rectangle; pixels it lacks leave the target as it was.
    const int sy = y - r.top;
    if (sy < 0 || sy >= s.height) continue;
    const uint32_t* src = s.Row(sy);
    uint32_t* dst = target.Row(y);
    for (int x = area.left; x < area.right; ++x) {
      const int sx = x - r.left;
      if (sx >= 0 && sx < s.width) dst[x] = src[sx];
    }
  }
  const Point co = w->ClientOrigin();
  const int cx = r.left + co.x;
  const int cy = r.top + co.y;
  const Rect client_clip = Rect{cx, cy, cx + w->GetClientRect().Width(), cy + w->GetClientRect().Height()}
                               .Intersect(clip);
  if (client_clip.IsEmpty()) return;
  for (Window* c : w->children_)
    if (c->IsChild() && c->created_ && c->shown_) ComposeWindow(c, cx, cy, client_clip, target);
}

Surface WindowSystem::ComposeTree(Window* w) {
  Surface out(w->rect_.Width(), w->rect_.Height(), 0);
  // The negated position cancels rect_'s own offset, so the window's corner lands on (0, 0) of the
  // new surface.
  ComposeWindow(w, -w->rect_.left, -w->rect_.top, {0, 0, out.width, out.height}, out);
  return out;
}

Surface& WindowSystem::Compose() {
  const Size size = GetScreenSize();
  if (screen_.width != size.cx || screen_.height != size.cy) {
    screen_ = Surface(size.cx, size.cy, desktop_color);
  } else {
    std::fill(screen_.pixels.begin(), screen_.pixels.end(), desktop_color);
  }
  const Rect all{0, 0, size.cx, size.cy};
  for (Window* w : top_levels_)
    if (w->IsVisible()) ComposeWindow(w, 0, 0, all, screen_);
  if (caret.owner && caret.hide_count == 0 && caret.owner->IsVisible()) {
    // Even phases show the caret and odd ones hide it: with 530 ms it is on for 0 to 529 and off
    // for 530 to 1059. A blink time of 0 or less keeps it on.
    bool on = true;
    if (caret_blink_ms > 0)
      on = ((NowMs() - caret.epoch) / static_cast<uint64_t>(caret_blink_ms)) % 2 == 0;
    if (on) {
      const Point p = caret.owner->ClientToScreen(caret.pos);
      const Rect cr = Rect{p.x, p.y, p.x + caret.width, p.y + caret.height}
                          .Intersect(caret.owner->ClientToScreen(caret.owner->GetClientRect()))
                          .Intersect(all);
      // Inverts the colour beneath, so the caret shows on most backgrounds: 0x008080 becomes
      // 0xFF7F7F.
      for (int y = cr.top; y < cr.bottom; ++y)
        for (int x = cr.left; x < cr.right; ++x) screen_.Row(y)[x] ^= 0xFFFFFF;
    }
  }
  dirty_ = false;
  return screen_;
}

// Windows are forgotten, not destroyed. The desktop colour and blink time keep their values.
void WindowSystem::Reset() {
  top_levels_.clear();
  posted_.clear();
  timers.Clear();
  handling.clear();
  modal.clear();
  focus = capture = active = focus_before_loss = main_window = nullptr;
  program_has_focus = true;
  quit_posted = false;
  quit_code = 0;
  input_exhausted = false;
  paint_pending_ = true;
  caret = Caret{};
  pollers.clear();
  deadlines.clear();
  dirty_ = true;
}

}  // namespace platform
