/*
 * Carries a window through creation, message dispatch, placement, painting and teardown. Create
 * builds the rectangle, frame and surface before it sends a message; Destroy takes them down and
 * hands on focus and activation. Painting is deferred: invalidation grows one rectangle, then
 * UpdateWindow sets it aside and sends Paint, whose default handling draws into the window's own
 * surface. Focus, activation, capture, timers and the stack of messages being handled are shared
 * through WindowSystem. Handlers may destroy the window they run for, so created_ is tested again
 * after several sends.
 */
#include "platform/window/window.h"

#include <algorithm>

#include "platform/driver/driver.h"
#include "platform/graphics/blit.h"
#include "platform/graphics/region.h"
#include "platform/input/keyboard.h"
#include "platform/window/screen.h"
#include "platform/window/window_system.h"

namespace platform {

const ResponseTable TWindow::Responses{nullptr, {}};

namespace {

const ResponseTable kNoResponses{nullptr, {}};

uint32_t BackgroundColor(const WindowClass& wc) {
  switch (wc.background) {
    case Background::Window:
      return 0xFFFFFF;
    case Background::Solid:
      return wc.color;
    case Background::LightGrey:
      return 0xC0C0C0;
    case Background::None:
      break;
  }
  // For Background::None black only fills a fresh surface; DoPaint does not erase such a window.
  return 0x000000;
}

// The last of these rows is a grey line under the bar, so the coloured part is 17 pixels high.
constexpr int kCaptionHeight = 18;

}  // namespace

// Paints through the drawing layer's device context (window_paint.cpp).
void CallPaint(Window& w, bool erase, const Rect& rect);
// Draws a caption's title text (window_frame.cpp).
void DrawCaption(Surface& s, const Rect& bar, std::string_view title1251, bool active);

// Only sets defaults in attributes, which Create reads later, so callers adjust them in between.
// Any parent gives the child style here: an owned popup must have its style replaced before
// Create.
Window::Window(Window* parent, std::string_view title) : parent_(parent), title_(title) {
  if (parent_) {
    parent_->children_.push_back(this);
    attributes.style = style::kChild | style::kVisible;
  } else {
    attributes.style = style::kPopup | style::kCaption | style::kSysMenu | style::kThickFrame |
                       style::kVisible;
    attributes.x = 100;
    attributes.y = 100;
    attributes.width = 400;
    attributes.height = 300;
  }
}

Window::~Window() {
  // In a destructor virtual calls reach only Window's own versions, so a derived class's Destroy
  // handler does not run from here. A class that needs it must have Destroy called before the
  // object is deleted.
  Destroy();
  while (!children_.empty()) delete children_.back();
  // This removal also ends the loop above when the parent is the one deleting: each deleted child
  // takes itself out of the parent's list.
  if (parent_) std::erase(parent_->children_, this);
  // Repeated here because Destroy returns early for a window that is not created, while SetTimer
  // and PostMessage pass such a window on to the window system all the same.
  WindowSystem::Get().PurgeWindow(this);
}

void Window::SetupWindow() {
  // Walks a copy, since creating a child runs its handlers and those may add or reorder children,
  // which would upset iteration over children_ itself.
  std::vector<Window*> kids = children_;
  for (Window* c : kids)
    if (!c->created_) c->Create();
}

void Window::Paint(DeviceContext&, bool, const Rect&) {}

const char* Window::GetClassName() const { return "Window"; }

void Window::GetWindowClass(WindowClass&) const {}

const ResponseTable& Window::GetResponseTable() const { return kNoResponses; }

// Stops at the first window without the child style, so an owned popup is its own top level
// although it has a parent.
Window* Window::TopLevel() {
  Window* w = this;
  while (w->IsChild() && w->parent_) w = w->parent_;
  return w;
}

// Searches direct children only. If two share an id, the one lower in the z-order is found, as
// children_ runs from the bottom up.
Window* Window::ChildWithId(int id) const {
  for (Window* c : children_)
    if (c->attributes.id == id) return c;
  return nullptr;
}

bool Window::IsDescendantOf(const Window* w) const {
  for (const Window* p = this; p; p = p->parent_)
    if (p == w) return true;
  return false;
}

void Window::LayoutFrame() {
  const uint32_t s = attributes.style;
  // The first matching style decides: a caption with a thick frame gives 4, a caption alone gives
  // 3. A caption therefore comes with a frame.
  frame_ = (s & style::kThickFrame) ? 4 : (s & (style::kCaption | style::kDialogFrame)) ? 3 : (s & style::kBorder) ? 1 : 0;
  caption_ = (s & style::kCaption) ? kCaptionHeight : 0;
}

// Draws into the surface only. Telling the screen about it is left to the caller, as SetCaption
// does with SurfaceChanged.
void Window::PaintFrame() {
  if (frame_ == 0 && caption_ == 0) return;
  Surface& sf = surface_;
  const int w = sf.width, h = sf.height;
  auto fill = [&](int l, int t, int r, int b, uint32_t c) { FillRect(sf, {l, t, r, b}, c); };
  if (frame_ == 1) {
    fill(0, 0, w, 1, 0);
    fill(0, h - 1, w, h, 0);
    fill(0, 0, 1, h, 0);
    fill(w - 1, 0, w, h, 0);
  } else if (frame_ > 1) {
    // A raised frame: light grey, white on the top-left, grey and black on
    // the bottom-right.
    fill(0, 0, w, frame_, 0xC0C0C0);
    fill(0, h - frame_, w, h, 0xC0C0C0);
    fill(0, 0, frame_, h, 0xC0C0C0);
    fill(w - frame_, 0, w, h, 0xC0C0C0);
    // The bevel lines overpaint the grey bands, so they have to come after them. Black and grey
    // follow white, which settles the colour of the shared corners.
    fill(0, 0, w, 1, 0xC0C0C0);
    fill(1, 1, w - 1, 2, 0xFFFFFF);
    fill(1, 1, 2, h - 1, 0xFFFFFF);
    fill(0, h - 1, w, h, 0x000000);
    fill(w - 1, 0, w, h, 0x000000);
    fill(1, h - 2, w - 1, h - 1, 0x808080);
    fill(w - 2, 1, w - 1, h - 1, 0x808080);
  }
  if (caption_) {
    const bool active = WindowSystem::Get().active == this;
    // With frame 4, caption 18 and width 400 the bar runs from (4, 4) to (396, 21), and the grey
    // line below fills row 21.
    const Rect bar{frame_, frame_, w - frame_, frame_ + caption_ - 1};
    fill(bar.left, bar.top, bar.right, bar.bottom, active ? 0x000080 : 0x808080);
    fill(frame_, frame_ + caption_ - 1, w - frame_, frame_ + caption_, 0xC0C0C0);
    DrawCaption(sf, bar, title_, active);
    if (attributes.style & style::kSysMenu) {
      // The close box: a raised square with a cross.
      const int sz = caption_ - 4;
      // In that 400-pixel window sz is 14, which puts the box at (380, 6) with two pixels free on
      // its right.
      const int l = bar.right - sz - 2, t = bar.top + 2;
      fill(l, t, l + sz, t + sz, 0xC0C0C0);
      fill(l, t, l + sz, t + 1, 0xFFFFFF);
      fill(l, t, l + 1, t + sz, 0xFFFFFF);
      fill(l, t + sz - 1, l + sz, t + sz, 0x000000);
      fill(l + sz - 1, t, l + sz, t + sz, 0x000000);
      // Each diagonal is two pixels wide. With sz 14, i runs from 3 to 10 and the cross covers
      // columns 3 to 11 of the box.
      for (int i = 3; i < sz - 3; ++i) {
        sf.SetPixel(l + i, t + i, 0);
        sf.SetPixel(l + i + 1, t + i, 0);
        sf.SetPixel(l + sz - 1 - i, t + i, 0);
        sf.SetPixel(l + sz - i, t + i, 0);
      }
    }
  }
}

bool Window::Create() {
  if (created_) return true;
  // Applies to owned popups as well as children. A child object made before its parent exists is
  // created later by the parent's base SetupWindow.
  if (parent_ && !parent_->created_) return false;
  WindowSystem& sys = WindowSystem::Get();
  class_ = WindowClass{};
  GetWindowClass(class_);
  const uint32_t s = attributes.style;
  topmost_ = (s & style::kTopmost) != 0;
  enabled_ = (s & style::kDisabled) == 0;
  minimized_ = (s & style::kMinimized) != 0;
  rect_ = {attributes.x, attributes.y, attributes.x + std::max(attributes.width, 0),
           attributes.y + std::max(attributes.height, 0)};
  LayoutFrame();
  surface_ = Surface(rect_.Width(), rect_.Height(), BackgroundColor(class_));
  PaintFrame();
  // Must be set before the Create message and SetupWindow: Dispatch drops messages to a window
  // that is not created, and children refuse to be created under one.
  created_ = true;
  sys.MarkPaintPending();
  if (!IsChild()) sys.AddTopLevel(this);
  SendMessage(MessageId::Create);
  // The Create handler may have destroyed the window; the check after SetupWindow is there for the
  // same reason.
  if (!created_) return false;
  in_setup_ = true;
  SetupWindow();
  in_setup_ = false;
  if (!created_) return false;
  if (s & style::kVisible) Show(IsChild() ? ShowCommand::ShowNoActivate : ShowCommand::Show);
  Invalidate(true);
  return true;
}

void Window::Destroy() {
  // destroying_ stops a second run when a Destroy handler, or a child going down, calls Destroy on
  // this window again.
  if (!created_ || destroying_) return;
  destroying_ = true;
  WindowSystem& sys = WindowSystem::Get();
  // Read now because IsVisible is false once created_ is cleared below.
  const bool was_visible = IsVisible();
  std::vector<Window*> kids = children_;
  // Children go first, while this window is still created, so a child that had the focus can pass
  // it up to this one.
  for (Window* c : kids) c->Destroy();
  SendMessage(MessageId::Destroy);
  // These three are noted before PurgeWindow, because the hand-over further down depends on what
  // the window held at this point.
  Window* had_focus = sys.focus == this ? this : nullptr;
  const bool was_active = sys.active == this;
  const bool was_main = sys.main_window == this;
  sys.PurgeWindow(this);
  // Only the on-screen window ends here. The object keeps its attributes and its place in the
  // tree, and Create may be called on it again.
  created_ = false;
  destroying_ = false;
  shown_ = false;
  surface_ = Surface();
  invalid_ = {};
  if (was_visible) sys.MarkDirty();
  // The focus and the activation go back to the parent or owner.
  if ((had_focus || was_active) && parent_ && parent_->created_) {
    if (was_active && !parent_->IsChild()) sys.Activate(parent_->TopLevel());
    if (had_focus) sys.ChangeFocus(parent_);
  } else if (was_active) {
    for (auto it = sys.TopLevels().rbegin(); it != sys.TopLevels().rend(); ++it)
      if ((*it)->IsVisible() && (*it)->IsEnabled()) {
        sys.Activate(*it);
        break;
      }
  }
  if (was_main) {
    sys.quit_posted = true;
    sys.quit_code = 0;
  }
  // Comes last, with this window's state already cleared, because an override may go on to close
  // the parent too.
  if (parent_) parent_->ChildDestroyed(this);
}

void Window::ChildDestroyed(Window*) {}

bool Window::PreProcessInput(const Message&, Window*) { return false; }

void Window::AdoptChild(Window* child) {
  // A child that already has a parent is left alone: in two lists it would be deleted twice.
  if (!child || child->parent_) return;
  child->parent_ = this;
  children_.push_back(child);
  WindowSystem::Get().MarkPaintPending();
}

void Window::CloseWindow() { SendMessage(MessageId::Close); }

void Window::Dispatch(const Message& m) {
  WindowSystem& sys = WindowSystem::Get();
  // Destroy is the one message let through to a window that is not created.
  if (!created_ && m.id != MessageId::Destroy) return;
  const ResponseEntry* e = GetResponseTable().Find(m);
  // An own entry takes precedence. The client gets the command only if its table has an entry for
  // it; otherwise the default handling runs here.
  if (!e && (m.id == MessageId::Command || m.id == MessageId::CommandEnable) && command_client_ &&
      command_client_->created_ && command_client_->GetResponseTable().Find(m)) {
    command_client_->Dispatch(m);
    return;
  }
  // Lets a handler call DefaultHandling without passing the message. Keeping a pointer to m is
  // enough, as the entry is popped before Dispatch returns.
  sys.handling.push_back({this, &m});
  if (e) {
    e->thunk(this, m);
  } else {
    DefaultHandling();
  }
  // The handler may have deleted this object; only the stack is touched.
  sys.handling.pop_back();
}

void Window::DefaultHandling() {
  WindowSystem& sys = WindowSystem::Get();
  const Message* m = nullptr;
  // Searches from the innermost message outwards for one of this window, so the right one is found
  // even while a message sent to another window is being handled on top of it.
  for (auto it = sys.handling.rbegin(); it != sys.handling.rend(); ++it)
    if (it->window == this) {
      m = it->message;
      break;
    }
  // Outside the handling of a message for this window the call does nothing.
  if (!m) return;
  switch (m->id) {
    case MessageId::Close:
      Destroy();
      break;
    case MessageId::Paint:
      DoPaint();
      break;
    case MessageId::SysKeyDown:
      // Posted and not sent, so the handling of this key is over before the window closes.
      if (m->param == 115 && (GetKeyState(18) < 0)) TopLevel()->PostMessage(MessageId::Close);
      break;
    case MessageId::Activate:
      // Leaves the focus where it is when this window, a child or an owned popup already has it.
      if (m->param && (!sys.focus || !sys.focus->IsDescendantOf(this))) sys.ChangeFocus(this);
      break;
    default:
      break;
  }
}

void Window::DoPaint() {
  if (!created_) return;
  // Copied because a nested UpdateWindow during Paint would overwrite both fields.
  const Rect rect = paint_rect_;
  const bool erase = paint_erase_;
  if (rect.IsEmpty()) return;
  if (erase && class_.background != Background::None) {
    const uint32_t c = BackgroundColor(class_);
    const Point o = ClientOrigin();
    // The paint area is in client coordinates, the surface holds the frame too. With frame 4 and
    // caption 18, (0, 0, 10, 10) becomes (4, 22, 14, 32). The clip keeps the row fill within the
    // surface.
    const Rect r = rect.Offset(o.x, o.y).Intersect({0, 0, surface_.width, surface_.height});
    for (int y = r.top; y < r.bottom; ++y) std::fill(surface_.Row(y) + r.left, surface_.Row(y) + r.right, c);
  }
  CallPaint(*this, erase, rect);
  SurfaceChanged();
}

// Clears the invalid area before the Paint message goes out, so that whatever a handler
// invalidates while painting is kept for the next paint.
void Window::BeginPaint() {
  paint_rect_ = invalid_;
  paint_erase_ = erase_pending_;
  invalid_ = {};
  erase_pending_ = false;
}

void Window::SendMessage(MessageId id, int param, int param2) {
  Message m{id, param, param2};
  Dispatch(m);
}

void Window::PostMessage(MessageId id, int param, int param2) {
  Message m{id, param, param2};
  PostMessage(m);
}

void Window::PostMessage(const Message& m) { WindowSystem::Get().Post(this, m); }

Rect Window::GetWindowRect() const {
  if (IsChild() && parent_) {
    // Climbs through ClientToScreen and back here until it meets a window that is not a child. A
    // child at (10, 20) in a window at (100, 100) with frame 4 and caption 18 lies at (114, 142).
    const Point o = parent_->ClientToScreen(Point{0, 0});
    return rect_.Offset(o.x, o.y);
  }
  return rect_;
}

Rect Window::GetClientRect() const {
  // A 400 by 300 window with frame 4 and caption 18 has a client area of 392 by 274. A window
  // smaller than its frame gets an empty one, not a negative size.
  return {0, 0, std::max(rect_.Width() - 2 * frame_, 0), std::max(rect_.Height() - 2 * frame_ - caption_, 0)};
}

Point Window::ClientToScreen(Point p) const {
  const Rect wr = GetWindowRect();
  const Point o = ClientOrigin();
  return {p.x + wr.left + o.x, p.y + wr.top + o.y};
}

Point Window::ScreenToClient(Point p) const {
  const Point o = ClientToScreen(Point{0, 0});
  return {p.x - o.x, p.y - o.y};
}

Rect Window::ClientToScreen(const Rect& r) const {
  const Point o = ClientToScreen(Point{0, 0});
  return r.Offset(o.x, o.y);
}

void Window::MoveWindow(const Rect& r, bool repaint) {
  SetWindowPos(ZOrder::NoChange, r, position::kNoActivate | (repaint ? 0u : position::kNoRedraw));
}

void Window::SetWindowPos(ZOrder z, const Rect& r, unsigned flags) {
  // Until Create the call only edits the attributes that Create will read.
  if (!created_) {
    if (!(flags & position::kNoMove)) {
      attributes.x = r.left;
      attributes.y = r.top;
    }
    if (!(flags & position::kNoSize)) {
      attributes.width = r.Width();
      attributes.height = r.Height();
    }
    if (z == ZOrder::Topmost) attributes.style |= style::kTopmost;
    if (z == ZOrder::NoTopmost) attributes.style &= ~style::kTopmost;
    return;
  }
  WindowSystem& sys = WindowSystem::Get();
  Rect nr = rect_;
  // Position and size are taken separately: moving keeps the old size, and sizing starts from the
  // corner just settled. BringToTop relies on this, passing an empty rectangle with both flags
  // set.
  if (!(flags & position::kNoMove)) nr = nr.Offset(r.left - nr.left, r.top - nr.top);
  if (!(flags & position::kNoSize)) {
    nr.right = nr.left + std::max(r.Width(), 0);
    nr.bottom = nr.top + std::max(r.Height(), 0);
  }
  const bool sized = nr.Width() != rect_.Width() || nr.Height() != rect_.Height();
  const bool moved = nr.left != rect_.left || nr.top != rect_.top;
  if (moved || sized) {
    if (IsVisible()) sys.MarkDirty();
    rect_ = nr;
    if (sized) {
      // A new size means a blank surface, so the frame is redrawn and the whole client area
      // becomes invalid even under kNoRedraw. That flag holds back only the repaint after a plain
      // move.
      surface_ = Surface(nr.Width(), nr.Height(), BackgroundColor(class_));
      PaintFrame();
      invalid_ = GetClientRect();
      erase_pending_ = true;
      sys.MarkPaintPending();
    }
    if (!(flags & position::kNoRedraw)) Invalidate(true);
    if (moved) {
      Message m{MessageId::Move};
      // Move carries the window's corner in parent or screen coordinates, while Size below carries
      // the client width and height.
      m.point = {nr.left, nr.top};
      Dispatch(m);
    }
    if (sized && created_) {
      Message m{MessageId::Size};
      m.point = {GetClientRect().Width(), GetClientRect().Height()};
      Dispatch(m);
    }
  }
  // The Move or Size handler may have destroyed the window.
  if (!created_) return;
  switch (z) {
    case ZOrder::NoChange:
      break;
    case ZOrder::Topmost:
      topmost_ = true;
      [[fallthrough]];
    case ZOrder::Top:
      if (IsChild()) {
        if (parent_) {
          // The end of children_ is the top of the z-order. A dialog's Tab order uses the same
          // list, so raising a child changes that as well.
          std::erase(parent_->children_, this);
          parent_->children_.push_back(this);
        }
        sys.MarkDirty();
      } else {
        sys.Raise(this);
      }
      break;
    case ZOrder::NoTopmost:
      topmost_ = false;
      if (!IsChild()) sys.Normalize();
      sys.MarkDirty();
      break;
    case ZOrder::Bottom:
      if (IsChild()) {
        if (parent_) {
          std::erase(parent_->children_, this);
          parent_->children_.insert(parent_->children_.begin(), this);
        }
        sys.MarkDirty();
      } else {
        // A topmost window sent to the bottom stops being topmost.
        topmost_ = false;
        sys.Lower(this);
      }
      break;
  }
  if (flags & position::kShow) Show((flags & position::kNoActivate) ? ShowCommand::ShowNoActivate : ShowCommand::Show);
  if (flags & position::kHide) Show(ShowCommand::Hide);
  // Activation is the default: BringToTop also activates a visible, enabled top-level window
  // unless it is called through SetWindowPos with kNoActivate.
  if (!(flags & (position::kNoActivate | position::kHide)) && !IsChild() && IsVisible() && enabled_ &&
      z != ZOrder::Bottom)
    sys.Activate(this);
}

void Window::Show(ShowCommand cmd) {
  if (!created_) {
    if (cmd == ShowCommand::Hide) attributes.style &= ~style::kVisible;
    else attributes.style |= style::kVisible;
    return;
  }
  WindowSystem& sys = WindowSystem::Get();
  const bool was_visible = IsVisible();
  switch (cmd) {
    case ShowCommand::Hide: {
      if (!shown_) return;
      // Cleared first, so handlers run by the focus and capture changes below already find the
      // window hidden.
      shown_ = false;
      if (sys.focus && sys.focus->IsDescendantOf(this)) {
        if (IsChild() && parent_) sys.ChangeFocus(parent_);
        else sys.ChangeFocus(nullptr);
      }
      if (sys.capture && sys.capture->IsDescendantOf(this)) ReleaseCapture();
      if (sys.active == this) {
        // Cleared before the message, so a handler that looks at the active window does not find
        // this one.
        sys.active = nullptr;
        Message m{MessageId::Activate, 0};
        Dispatch(m);
      }
      SendMessage(MessageId::Show, 0);
      // The parent paints again what the child covered: it may have drawn
      // there (or changed what it draws from) while the child lay over it.
      if (was_visible && IsChild() && parent_ != nullptr) parent_->InvalidateRect(rect_, true);
      break;
    }
    case ShowCommand::Minimize:
      // A minimised window counts as shown but not as visible, so UpdateWindow leaves it alone and
      // its invalid area waits.
      minimized_ = true;
      shown_ = true;
      if (sys.focus && sys.focus->TopLevel() == this) sys.ChangeFocus(nullptr);
      if (sys.active == this) {
        sys.active = nullptr;
        Message m{MessageId::Activate, 0};
        Dispatch(m);
      }
      break;
    case ShowCommand::Show:
    case ShowCommand::Normal:
    case ShowCommand::Restore:
    case ShowCommand::ShowNoActivate: {
      // Taken before minimized_ changes, since coming back from minimised counts as newly shown.
      // ShowNoActivate is the one command here that leaves minimized_ as it was.
      const bool newly = !shown_ || minimized_;
      if (cmd != ShowCommand::Show && cmd != ShowCommand::ShowNoActivate) minimized_ = false;
      if (cmd == ShowCommand::Show) minimized_ = false;
      shown_ = true;
      sys.MarkPaintPending();
      if (newly) {
        SendMessage(MessageId::Show, 1);
        Invalidate(true);
      }
      // The plain show of a window already on the screen changes nothing, as
      // on the host: it does not take the activation from an owned window.
      const bool activates = cmd != ShowCommand::ShowNoActivate && (cmd != ShowCommand::Show || newly);
      if (activates && !IsChild() && enabled_) sys.Activate(this);
      break;
    }
  }
  if (was_visible != IsVisible()) sys.MarkDirty();
}

bool Window::IsVisible() const {
  if (!created_ || !shown_ || minimized_) return false;
  // Only children depend on their parent; an owned popup can stay visible while its owner is
  // hidden.
  if (IsChild() && parent_) return parent_->IsVisible();
  return true;
}

void Window::EnableWindow(bool enable) {
  if (!created_) {
    if (enable) attributes.style &= ~style::kDisabled;
    else attributes.style |= style::kDisabled;
    return;
  }
  if (enabled_ == enable) return;
  enabled_ = enable;
  WindowSystem& sys = WindowSystem::Get();
  if (!enable) {
    // Only a child gives up the focus when disabled. A top-level window keeps it, as do the
    // children inside it.
    if (sys.focus && sys.focus->IsDescendantOf(this) && IsChild()) sys.ChangeFocus(nullptr);
    if (sys.capture == this) ReleaseCapture();
  }
  SendMessage(MessageId::Enable, enable ? 1 : 0);
}

void Window::SetChildOrder(const std::vector<Window*>& order) {
  // Only a permutation of the children is taken; anything else leaves them.
  if (order.size() != children_.size()) return;
  for (Window* c : order)
    if (std::find(children_.begin(), children_.end(), c) == children_.end()) return;
  children_ = order;
  if (created_) WindowSystem::Get().MarkDirty();
}

void Window::SetCaption(std::string_view title1251) {
  title_ = title1251;
  // Without a created window or a title bar the text is just stored; Create draws it later through
  // PaintFrame.
  if (created_ && caption_) {
    PaintFrame();
    SurfaceChanged();
  }
}

void Window::Invalidate(bool erase) { InvalidateRect(GetClientRect(), erase); }

void Window::InvalidateRect(const Rect& r, bool erase) {
  if (!created_) return;
  const Rect c = r.Intersect(GetClientRect());
  if (c.IsEmpty()) return;
  if (invalid_.IsEmpty()) {
    invalid_ = c;
  } else {
    // Grows to the bounding box: (0, 0, 10, 10) and (90, 90, 100, 100) together give (0, 0, 100,
    // 100), including the untouched middle.
    invalid_ = {std::min(invalid_.left, c.left), std::min(invalid_.top, c.top), std::max(invalid_.right, c.right),
                std::max(invalid_.bottom, c.bottom)};
  }
  // One request with erase makes the next paint erase the whole combined area.
  erase_pending_ = erase_pending_ || erase;
  WindowSystem::Get().MarkPaintPending();
}

void Window::InvalidateRegion(const Region& region, bool erase) { InvalidateRect(region.Bounds(), erase); }

void Window::Validate() {
  invalid_ = {};
  erase_pending_ = false;
}

void Window::ValidateRect(const Rect& r) {
  // The invalid area is kept as one rectangle: validating all of it clears it.
  const Rect c = r.Intersect(invalid_);
  // A partial cover changes nothing: with (0, 0, 100, 100) invalid, validating its left half
  // leaves all of it to be painted.
  if (c == invalid_) Validate();
}

void Window::UpdateWindow() {
  // A hidden window keeps its invalid area.
  if (!created_ || invalid_.IsEmpty() || !IsVisible()) return;
  // Has to precede the message, because DoPaint works from the rectangle and flag set aside here.
  BeginPaint();
  SendMessage(MessageId::Paint);
}

void Window::SurfaceChanged() {
  if (IsVisible()) WindowSystem::Get().MarkDirty();
}

void Window::SetTimer(int id, int period_ms) { WindowSystem::Get().timers.Set(this, id, period_ms, NowMs()); }

void Window::KillTimer(int id) { WindowSystem::Get().timers.Kill(this, id); }

void Window::KillTimers() {
  WindowSystem::Get().timers.KillAll(this);
  // Owned popups are in children_ too, so their timers stop as well.
  for (Window* child : children_) child->KillTimers();
}

Window* Window::SetFocus() {
  WindowSystem& sys = WindowSystem::Get();
  Window* old = sys.focus;
  // The current holder is returned even though nothing changes.
  if (!created_) return old;
  sys.ChangeFocus(this);
  return old;
}

Window* Window::GetFocus() { return WindowSystem::Get().focus; }

void Window::SetCapture() {
  WindowSystem& sys = WindowSystem::Get();
  if (!created_ || sys.capture == this) return;
  Window* old = sys.capture;
  // Stored before the old holder is told, so its handler already sees the new one.
  sys.capture = this;
  if (old && old->created_) old->SendMessage(MessageId::CaptureChanged);
}

void Window::ReleaseCapture() {
  WindowSystem& sys = WindowSystem::Get();
  Window* old = sys.capture;
  // Cleared before the message, so a handler that calls ReleaseCapture again finds no holder and
  // the calls do not go round in circles.
  sys.capture = nullptr;
  if (old && old->created_) old->SendMessage(MessageId::CaptureChanged);
}

Window* Window::GetCapture() { return WindowSystem::Get().capture; }

}  // namespace platform
