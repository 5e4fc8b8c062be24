#pragma once
// Frame windows: a captioned top-level window whose client window fills its
// client area. Commands the frame does not handle go to the client; the
// frame closes when its client is destroyed.
#include <vector>

#include "platform/window/window.h"

namespace platform {

class TFrameWindow;

// Keys for a frame's menu bar (F10, Alt+letter) before they reach the window
// with the focus; the controls layer installs it.
using FrameInputFilter = bool (*)(TFrameWindow& frame, const Message& m, Window* target);
void SetFrameInputFilter(FrameInputFilter filter);

class TFrameWindow : public TWindow {
 public:
  TFrameWindow(Window* parent, std::string_view title, Window* client = nullptr);
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;

  Window* GetClientWindow() const { return client_; }
  void SetClientWindow(Window* client);

 protected:
  void ChildDestroyed(Window* child) override;
  bool PreProcessInput(const Message& m, Window* target) override;
  // The area left to the client (decorations take the rest).
  virtual Rect ClientArea() const;
  void LayoutClient();

 private:
  void EvSize();
  void EvSetFocus();
  void EvClose();
  Window* client_ = nullptr;
};

enum class DecorationPlace { Top, Bottom };

// A frame with bars above and below its client (a control bar, a status bar).
class TDecoratedFrame : public TFrameWindow {
 public:
  TDecoratedFrame(Window* parent, std::string_view title, Window* client = nullptr);
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }

  // The decoration keeps its height (attributes.height) and takes the full width.
  void Insert(Window& decoration, DecorationPlace place);

 protected:
  Rect ClientArea() const override;

 private:
  struct Decoration {
    Window* window;
    DecorationPlace place;
  };
  std::vector<Decoration> decorations_;
};

}  // namespace platform
