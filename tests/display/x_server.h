#pragma once
// An X server of the test's own (Xvfb on a free display number), a window
// manager on it when asked, and what a person would see on it: the root
// window's pixels and where a program's window lies.
#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/graphics/surface.h"

namespace display_testing {

class XServer {
 public:
  XServer() = default;
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Starts Xvfb with one screen of the size; false with why set when no
  // server comes up.
  bool Start(platform::Size screen, std::string* why);
  // Starts a window manager (openbox) and waits until it has taken the display.
  bool StartWindowManager(std::string* why);
  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }

  // The root window's pixels, 0x00RRGGBB.
  std::optional<platform::Surface> CaptureRoot();
  // The client area, on the root, of the mapped window that a process of that
  // id made (its _NET_WM_PID); nullopt when it has none.
  std::optional<platform::Rect> WindowOfProcess(pid_t pid);

 private:
  bool Connect();
  void* display_ = nullptr;  // Display*
  pid_t server_ = -1;
  pid_t manager_ = -1;
  std::string name_;
};

// Ends a process the test started and reaps it.
void EndProcess(pid_t pid);

}  // namespace display_testing
