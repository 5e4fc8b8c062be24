/*
 * Keeps a client window fitted into a frame and ties their ends together. A resize, a new client
 * or a new decoration leads to LayoutClient, which asks the virtual ClientArea for the free
 * rectangle; TDecoratedFrame's override also places its bars while working it out. A close request
 * passes from the frame to its client, and the client's destruction comes back through
 * ChildDestroyed, which posts the close again, now with no client left to ask.
 */
#include "platform/window/frame_window.h"

#include <algorithm>

namespace platform {

const ResponseTable TFrameWindow::Responses{&TWindow::Responses,
                                            {
                                                On<&TFrameWindow::EvSize>(MessageId::Size),
                                                On<&TFrameWindow::EvSetFocus>(MessageId::SetFocus),
                                                On<&TFrameWindow::EvClose>(MessageId::Close),
                                            }};

const ResponseTable TDecoratedFrame::Responses{&TFrameWindow::Responses, {}};

namespace {
FrameInputFilter g_frame_filter = nullptr;
}

void SetFrameInputFilter(FrameInputFilter filter) { g_frame_filter = filter; }

bool TFrameWindow::PreProcessInput(const Message& m, Window* target) {
  return g_frame_filter != nullptr && g_frame_filter(*this, m, target);
}

TFrameWindow::TFrameWindow(Window* parent, std::string_view title, Window* client) : TWindow(parent, title) {
  attributes.style = style::kPopup | style::kCaption | style::kSysMenu | style::kThickFrame | style::kVisible;
  attributes.x = 100;
  attributes.y = 100;
  attributes.width = 400;
  attributes.height = 300;
  if (client) SetClientWindow(client);
}

void TFrameWindow::SetClientWindow(Window* client) {
  client_ = client;
  command_client_ = client;
  if (!client) return;
  // The client becomes this frame's child.
  if (client->Parent() != this) {
    // Only parentless clients are adopted; a client built with this frame as
    // parent is already in place.
    if (!client->Parent()) AdoptChild(client);
  }
  // A window built as a top-level one gives up its caption and thick border here, which would
  // otherwise show inside the frame.
  client->attributes.style = (client->attributes.style & ~style::kPopup & ~style::kCaption & ~style::kThickFrame &
                              ~style::kSysMenu) |
                             style::kChild | style::kVisible;
  if (IsCreated()) {
    if (!client->IsCreated()) client->Create();
    LayoutClient();
  }
}

void TFrameWindow::SetupWindow() {
  // Laid out twice: a client not yet created gets its place through its attributes, and after the
  // base's set-up one that has a window is moved to fit.
  LayoutClient();
  TWindow::SetupWindow();
  LayoutClient();
}

Rect TFrameWindow::ClientArea() const { return GetClientRect(); }

void TFrameWindow::LayoutClient() {
  if (!client_) return;
  const Rect r = ClientArea();
  if (client_->IsCreated()) {
    client_->MoveWindow(r, true);
  } else {
    client_->attributes.x = r.left;
    client_->attributes.y = r.top;
    client_->attributes.width = r.Width();
    client_->attributes.height = r.Height();
  }
}

void TFrameWindow::EvSize() { LayoutClient(); }

void TFrameWindow::EvSetFocus() {
  if (client_ && client_->IsCreated() && client_->IsEnabled()) client_->SetFocus();
}

// Closing the frame is closing its client: the client's own way out (which
// may refuse, or end a run first) decides, and the frame follows it.
void TFrameWindow::EvClose() {
  if (client_ && client_->IsCreated()) client_->PostMessage(MessageId::Close);
  else DefaultHandling();
}

void TFrameWindow::ChildDestroyed(Window* child) {
  if (child != client_) return;
  // Cleared before the close is posted, so that EvClose finds no client and falls to
  // DefaultHandling instead of posting to a window that is gone.
  client_ = nullptr;
  if (command_client_ == child) command_client_ = nullptr;
  if (IsCreated()) PostMessage(MessageId::Close);
}

TDecoratedFrame::TDecoratedFrame(Window* parent, std::string_view title, Window* client)
    : TFrameWindow(parent, title, client) {}

void TDecoratedFrame::Insert(Window& decoration, DecorationPlace place) {
  if (!decoration.Parent()) AdoptChild(&decoration);
  decoration.attributes.style = (decoration.attributes.style & ~style::kPopup) | style::kChild | style::kVisible;
  decorations_.push_back({&decoration, place});
  if (IsCreated()) {
    if (!decoration.IsCreated()) decoration.Create();
    LayoutClient();
  }
}

Rect TDecoratedFrame::ClientArea() const {
  Rect r = GetClientRect();
  // Bars take their share in the order of insertion, the first lying outermost. In a client area
  // of 400 by 300, a top bar of 28 gets y 0 to 28, a bottom bar of 20 gets 280 to 300, and 28 to
  // 280 is left for the client.
  for (const Decoration& d : decorations_) {
    const int h = d.window->IsCreated() ? d.window->GetWindowRect().Height() : d.window->attributes.height;
    Rect dr;
    if (d.place == DecorationPlace::Top) {
      dr = {r.left, r.top, r.right, r.top + h};
      r.top += h;
    } else {
      dr = {r.left, r.bottom - h, r.right, r.bottom};
      r.bottom -= h;
    }
    Window* w = d.window;
    if (w->IsCreated()) {
      const Rect cur = w->GetWindowRect();
      const Point o = ClientToScreen(Point{0, 0});
      // GetWindowRect is in screen coordinates, so the client area's origin is taken off before
      // comparing; a bar already in place is not moved again.
      if (cur.Offset(-o.x, -o.y) != dr) w->MoveWindow(dr, true);
    } else {
      w->attributes.x = dr.left;
      w->attributes.y = dr.top;
      w->attributes.width = dr.Width();
    }
  }
  // Bars that together are taller than the frame would leave a negative height; the client gets an
  // empty area instead.
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

}  // namespace platform
