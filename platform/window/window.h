#pragma once
// The window tree: top-level windows, owned popups (kept above their owner),
// child windows, topmost windows. Each window keeps its own picture (its
// surface); the screen is composed from them in window order.
//
// Coordinates: a top-level window's rectangle is in screen pixels, a child's
// in its parent's client area. Mouse messages carry client coordinates.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/graphics/surface.h"
#include "platform/input/cursor.h"
#include "platform/window/message.h"
#include "platform/window/response_table.h"

namespace platform {

class DeviceContext;
class Region;

namespace style {
inline constexpr uint32_t kChild = 0x0001;
inline constexpr uint32_t kPopup = 0x0002;
inline constexpr uint32_t kVisible = 0x0004;
inline constexpr uint32_t kDisabled = 0x0008;
inline constexpr uint32_t kCaption = 0x0010;     // a title bar (implies a border)
inline constexpr uint32_t kSysMenu = 0x0020;     // a close box on the title bar
inline constexpr uint32_t kThickFrame = 0x0040;  // a sizing frame, 4 pixels
inline constexpr uint32_t kBorder = 0x0080;      // a 1-pixel black line
inline constexpr uint32_t kDialogFrame = 0x0100; // a raised 3-pixel frame
inline constexpr uint32_t kTopmost = 0x0200;     // above every window that is not topmost
inline constexpr uint32_t kMinimized = 0x0400;   // start minimised
// Never the active window (menus, drop lists): showing it, clicking it or
// giving it the focus leaves the activation, and so the captions, as they are.
inline constexpr uint32_t kNoActivate = 0x0800;
}  // namespace style

struct WindowAttributes {
  uint32_t style = style::kChild | style::kVisible;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int id = 0;  // a child's id: the command id its notifications carry
};

enum class Background { None, Window, Solid, LightGrey };

// What GetWindowClass fills in.
struct WindowClass {
  Background background = Background::Window;  // Window = white
  uint32_t color = 0xFFFFFF;                   // for Background::Solid
  int icon = 0;                                // resource id, 0 none
  CursorShape cursor = CursorShape::Arrow;
};

enum class ShowCommand {
  Hide,
  Show,            // show and activate (a top-level window)
  ShowNoActivate,
  Normal,          // show, restore from minimised, activate
  Minimize,
  Restore,
};

enum class ZOrder { NoChange, Top, Bottom, Topmost, NoTopmost };

namespace position {
inline constexpr unsigned kNoMove = 0x01;
inline constexpr unsigned kNoSize = 0x02;
inline constexpr unsigned kNoRedraw = 0x04;
inline constexpr unsigned kNoActivate = 0x08;
inline constexpr unsigned kShow = 0x10;
inline constexpr unsigned kHide = 0x20;
}  // namespace position

class Window {
 public:
  // A popup's parent is its owner. The window exists on screen only after Create.
  explicit Window(Window* parent, std::string_view title = {});
  // Destroys the window if it still exists and deletes the child objects
  // that are still attached (a parent owns its children's objects).
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The operations a class may override.
  virtual void SetupWindow();  // the base set-up creates child objects not yet created
  virtual void Paint(DeviceContext& dc, bool erase, const Rect& rect);
  virtual const char* GetClassName() const;
  virtual void GetWindowClass(WindowClass& wc) const;
  virtual const ResponseTable& GetResponseTable() const;

  // Creation and end.
  bool Create();
  bool IsCreated() const { return created_; }
  // Its SetupWindow has begun and not yet come back.
  bool InSetup() const { return in_setup_; }
  void Destroy();
  // The close request: sends Close (a handler may refuse by not passing it on).
  void CloseWindow();
  // Called by the framework; the default handling of the message being handled.
  void DefaultHandling();
  void Dispatch(const Message& m);

  // Messages. Sending handles at once; posting queues behind earlier input.
  void SendMessage(MessageId id, int param = 0, int param2 = 0);
  void SendMessage(const Message& m) { Dispatch(m); }
  void PostMessage(MessageId id, int param = 0, int param2 = 0);
  void PostMessage(const Message& m);

  // Tree.
  Window* Parent() const { return parent_; }
  Window* TopLevel();
  bool IsChild() const { return (attributes.style & style::kChild) != 0; }
  const std::vector<Window*>& Children() const { return children_; }
  // Puts the children in this order (the z-order from the bottom, and a
  // dialog's Tab order); order must hold each child once.
  void SetChildOrder(const std::vector<Window*>& order);
  Window* ChildWithId(int id) const;
  bool IsDescendantOf(const Window* w) const;  // itself, a child's child or an owned popup
  int Id() const { return attributes.id; }

  // Geometry.
  Rect GetWindowRect() const;  // screen coordinates
  Rect GetClientRect() const;  // (0, 0, client width, client height)
  Point ClientToScreen(Point p) const;
  Point ScreenToClient(Point p) const;
  Rect ClientToScreen(const Rect& r) const;
  // r in the parent's client coordinates (screen for a top-level window).
  void MoveWindow(const Rect& r, bool repaint = true);
  void SetWindowPos(ZOrder z, const Rect& r, unsigned flags);
  void BringToTop() { SetWindowPos(ZOrder::Top, {}, position::kNoMove | position::kNoSize); }

  // State.
  void Show(ShowCommand cmd);
  bool IsVisible() const;  // this window and all its parents shown
  bool IsShown() const { return shown_; }
  bool IsIconic() const { return minimized_; }
  void EnableWindow(bool enable);
  bool IsEnabled() const { return enabled_; }
  bool IsTopmost() const { return topmost_; }
  void SetCaption(std::string_view title1251);
  const std::string& GetCaption() const { return title_; }

  // Painting.
  void Invalidate(bool erase = true);
  void InvalidateRect(const Rect& r, bool erase = true);
  // The invalid area is kept as one rectangle: a region adds its bounds.
  void InvalidateRegion(const Region& region, bool erase = true);
  void Validate();
  void ValidateRect(const Rect& r);
  void UpdateWindow();  // paints now when anything is invalid
  const Rect& InvalidArea() const { return invalid_; }
  // The window's picture: the whole window, frame included; the client area
  // lies at ClientOrigin(). Drawing outside Paint must call SurfaceChanged.
  Surface& WindowSurface() { return surface_; }
  const Surface& WindowSurface() const { return surface_; }
  Point ClientOrigin() const { return {frame_, frame_ + caption_}; }
  void SurfaceChanged();

  // Timers: per (window, id); re-arming restarts; periods below 10 ms run at 10.
  void SetTimer(int id, int period_ms);
  void KillTimer(int id);
  // Every timer of the window and of its children, as before a report that ends the program.
  void KillTimers();

  // Focus and capture.
  Window* SetFocus();  // returns the window that had it
  static Window* GetFocus();
  void SetCapture();
  static void ReleaseCapture();
  static Window* GetCapture();

  WindowAttributes attributes;

 protected:
  // A frame passes the commands it does not handle itself to its client.
  Window* command_client_ = nullptr;
  // Told when a child window has been destroyed (the frame closes with its client).
  virtual void ChildDestroyed(Window* child);
  // A look at input bound for this window or its descendants before it is
  // dispatched; true keeps it (dialogs turn Enter and Esc into commands).
  virtual bool PreProcessInput(const Message& m, Window* target);
  // Makes a parentless window object a child of this one.
  void AdoptChild(Window* child);
  // The area and erase flag of the paint being handled.
  const Rect& PaintArea() const { return paint_rect_; }

 private:
  friend class WindowSystem;
  void LayoutFrame();
  void PaintFrame();
  void DoPaint();
  void BeginPaint();

  Window* parent_ = nullptr;
  std::vector<Window*> children_;
  std::string title_;
  bool created_ = false;
  bool destroying_ = false;
  bool in_setup_ = false;
  bool shown_ = false;
  bool enabled_ = true;
  bool minimized_ = false;
  bool topmost_ = false;
  bool erase_pending_ = false;
  Rect rect_;     // window rectangle, parent client / screen coordinates
  Rect invalid_;  // client coordinates
  Rect paint_rect_;
  bool paint_erase_ = false;
  int frame_ = 0;
  int caption_ = 0;
  Surface surface_;
  WindowClass class_;
};

// The class the program's windows derive from.
class TWindow : public Window {
 public:
  explicit TWindow(Window* parent, std::string_view title = {}) : Window(parent, title) {}
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
};

}  // namespace platform

namespace platform {

// A device context over a window's client area for drawing outside Paint
// (the screen's direct updates); call SurfaceChanged on the window after.
std::unique_ptr<DeviceContext> ClientDeviceContext(Window& w);

}  // namespace platform
